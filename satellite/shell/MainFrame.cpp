#include "satellite/shell/MainFrame.h"

#include "satellite/satdata/OrbitraceFolders.h"
#include "satellite/satdata/SatelliteDefns.h"
#include "satellite/shell/OrbitraceApp.h"
#include "satellite/tracking/OrbitraceView.h"
#include "satellite/tracking/UserSettings.h"

#include "ZLVBuildVersion.h"

#include <QAction>
#include <QLabel>
#include <QStatusBar>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTableView>
#include <QToolBar>

#include <functional>
#include <vector>

CMainFrame::CMainFrame(COrbitraceApp& app) : m_app(app)
{
    setWindowTitle(QStringLiteral("ZLVOrbitrace"));
    const QString program = QStringLiteral("Program");
    m_app.WriteLog(program, QStringLiteral("Name ...........: ZLVOrbitrace"));
    m_app.WriteLog(program, QStringLiteral("Copyright ......: Zelvane"));
    m_app.WriteLog(program, QStringLiteral("Version ........: ") + QStringLiteral(ZLV_VERSION_TEXT));
    m_app.WriteLog(program, QStringLiteral("Special build ..: %1").arg(ZLV_VERSION_BUILD));
    m_app.WriteLog(QString(), QString());

    // Status bar: CPU, map quality and DDE server panes.
    auto* cpu = new QLabel(QStringLiteral("CPU: 100%"));
    cpu->setToolTip(QStringLiteral("CPU used by this program"));
    auto* quality = new QLabel(m_app.m_Settings.GetNumber(QStringLiteral("TrackingImageHighQuality")) != 0
                                   ? QStringLiteral("High")
                                   : QStringLiteral("Default"));
    quality->setToolTip(QStringLiteral("World map image quality, either High or Default"));
    auto* dde = new QLabel(QStringLiteral("DDE Server"));
    dde->setToolTip(QStringLiteral("DDE server is started"));
    statusBar()->addPermanentWidget(cpu);
    statusBar()->addPermanentWidget(quality);
    statusBar()->addPermanentWidget(dde);
    m_pMdi = new QMdiArea(this);
    m_pMdi->setViewMode(QMdiArea::TabbedView);
    setCentralWidget(m_pMdi);

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Open Element File..."), this, &CMainFrame::OnOpenElementFile);
    file->addAction(QStringLiteral("New &Tracking Window"), this, [this] {
        OpenTrackingWindow(m_pSatBox->currentText());
    });
    file->addAction(QStringLiteral("Program &Log"), this, [this] { OpenLogWindow(); });
    file->addSeparator();
    file->addAction(QStringLiteral("E&xit"), this, &QWidget::close);

    // The tracking view's commands, for the active tracking window.
    QMenu* sat = menuBar()->addMenu(QStringLiteral("&Satellite"));
    struct Toggle {
        const char* text;
        std::function<void(COrbitraceView&)> run;
        std::function<bool(COrbitraceView&)> ticked;
        std::function<bool(COrbitraceView&)> enabled;
    };
    auto settingOn = [this](const char* key) {
        return m_app.m_Settings.GetNumber(QString::fromLatin1(key)) != 0;
    };
    const Toggle toggles[] = {
        {"Footprints", [](COrbitraceView& v) { v.OnFootprints(); },
         [](COrbitraceView& v) { return v.m_bFootprints && v.m_nTracks == 0; },
         [](COrbitraceView& v) { return v.m_nTracks == 0; }},
        {"Sunlight", [](COrbitraceView& v) { v.OnSunlight(); }, [](COrbitraceView& v) { return v.m_bSunlight != 0; },
         nullptr},
        {"Sun position", [](COrbitraceView& v) { v.OnSunPosition(); },
         [settingOn](COrbitraceView&) { return settingOn("TrackingShowSun"); }, nullptr},
        {"Moon position", [](COrbitraceView& v) { v.OnMoonPosition(); },
         [settingOn](COrbitraceView&) { return settingOn("TrackingShowMoon"); }, nullptr},
        {"High (more CPU)", [this](COrbitraceView&) {
             m_app.m_Settings.SetNumber(QStringLiteral("TrackingImageHighQuality"), 1);
             m_app.m_Settings.Save();
         },
         [settingOn](COrbitraceView&) { return settingOn("TrackingImageHighQuality"); }, nullptr},
        {"Default", [this](COrbitraceView&) {
             m_app.m_Settings.SetNumber(QStringLiteral("TrackingImageHighQuality"), 0);
             m_app.m_Settings.Save();
         },
         [settingOn](COrbitraceView&) { return !settingOn("TrackingImageHighQuality"); }, nullptr},
    };
    std::vector<std::pair<QAction*, Toggle>> actions;
    for (const Toggle& t : toggles) {
        QAction* a = sat->addAction(QString::fromLatin1(t.text));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, t] {
            if (COrbitraceView* v = ActiveView())
                t.run(*v);
        });
        actions.push_back({a, t});
    }
    connect(sat, &QMenu::aboutToShow, this, [this, actions] {
        COrbitraceView* v = ActiveView();
        for (const auto& [a, t] : actions) {
            a->setEnabled(v && (!t.enabled || t.enabled(*v)));
            a->setChecked(v && t.ticked(*v));
        }
    });

    QToolBar* bar = addToolBar(QStringLiteral("Main"));
    m_pSatBox = new QComboBox(bar);
    m_pSatBox->setMinimumContentsLength(20);
    bar->addWidget(m_pSatBox);
    connect(m_pSatBox, &QComboBox::textActivated, this, &CMainFrame::SelectSatellite);
    RefillSatelliteBox();
    resize(1100, 700);
}

CMainFrame::~CMainFrame()
{
    // The log window dies with the frame's children, after this frame is no longer a
    // CMainFrame: let go of it here so its destroyed() handler never runs on a half-gone frame.
    if (m_pLogWindow) {
        disconnect(m_pLogWindow, nullptr, this, nullptr);
        m_app.AttachLogModel(nullptr);
    }
}

void CMainFrame::RefillSatelliteBox()
{
    const QString current = m_pSatBox->currentText();
    m_pSatBox->clear();
    m_pSatBox->addItems(m_app.m_astrTrackingSatellites);
    const int i = m_pSatBox->findText(current);
    if (i >= 0)
        m_pSatBox->setCurrentIndex(i);
}

COrbitraceView* CMainFrame::ActiveView() const
{
    QMdiSubWindow* sub = m_pMdi->activeSubWindow();
    if (!sub) {
        const auto list = m_pMdi->subWindowList();
        for (QMdiSubWindow* s : list)
            if (auto* v = qobject_cast<COrbitraceView*>(s->widget()))
                return v;
        return nullptr;
    }
    return qobject_cast<COrbitraceView*>(sub->widget());
}

COrbitraceView* CMainFrame::OpenTrackingWindow(const QString& strSatellite)
{
    TrackingContext ctx;
    ctx.pSettings = &m_app.m_Settings;
    ctx.pSatellites = &m_app.m_SatelliteDefns;
    ctx.pObservers = &m_app.m_ObserverDefns;
    ctx.pImage = &m_app.m_TrackImage;
    ctx.pCache = &m_app.m_GetTrack;
    ctx.pDisplaySelection = &m_app.m_astrDisplaySelection;
    ctx.fnReady = [this] { return m_app.m_bRunning && !m_app.m_bClosing; };
    ctx.fnLastInputMs = [this] { return m_app.m_nLastInputMs.load(); };
    ctx.fnLog = [this](const QString& s, const QString& t) { m_app.WriteLog(s, t); };
    ctx.fnHomeLatitude = [] { return GetHomeLatitude(); };
    ctx.fnHomeLongitude = [] { return GetHomeLongitude(); };
    auto* view = new COrbitraceView(ctx);
    view->SetSatellite(strSatellite);
    QMdiSubWindow* sub = m_pMdi->addSubWindow(view);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->resize(900, 500);
    sub->show();
    view->OnInitialUpdate();
    return view;
}

QTableView* CMainFrame::OpenLogWindow()
{
    if (m_pLogWindow) {
        m_pMdi->setActiveSubWindow(m_pLogWindow);
        return m_pLogWindow->widget()->findChild<QTableView*>();
    }
    auto* model = new CLogfileModel(this);
    auto* frame = new QMainWindow;
    frame->setWindowTitle(QStringLiteral("Logfile"));
    auto* table = new QTableView(frame);
    table->setModel(model);
    table->horizontalHeader()->setStretchLastSection(true);
    frame->setCentralWidget(table);
    // Toolbar: trace, erase, save, load.
    QToolBar* tools = frame->addToolBar(QStringLiteral("Logfile"));
    QAction* trace = tools->addAction(QStringLiteral("Trace ZLV Comms"));
    trace->setToolTip(QStringLiteral("Trace ZLV communications"));
    trace->setCheckable(true);
    connect(trace, &QAction::triggered, this, [this, trace] {
        m_app.m_nTraceComms = m_app.m_nTraceComms == 0 ? 100 : 0;
        trace->setChecked(m_app.m_nTraceComms != 0);
    });
    QAction* erase = tools->addAction(QStringLiteral("Erase"), model, &CLogfileModel::Erase);
    erase->setToolTip(QStringLiteral("Erase the logfile window"));
    tools->addSeparator();
    const QString defaultPath = OrbitraceDataFolder() + QStringLiteral("OrbitraceLogfile.xml");
    QAction* save = tools->addAction(QStringLiteral("Save"), this, [this, model, defaultPath] {
        const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save As"), defaultPath,
                                                          QStringLiteral("XML files (*.XML)"));
        if (!path.isEmpty())
            model->WriteXml(path);
    });
    save->setToolTip(QStringLiteral("Save logfile to a file"));
    QAction* load = tools->addAction(QStringLiteral("Load"), this, [this, model, defaultPath] {
        const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Select Logfile..."), defaultPath,
                                                          QStringLiteral("XML files (*.XML)"));
        if (!path.isEmpty())
            model->LoadXml(path);
    });
    load->setToolTip(QStringLiteral("Load an existing logfile"));
    auto enable = [model, erase, save] {
        erase->setEnabled(model->rowCount() > 0);
        save->setEnabled(model->rowCount() > 0);
    };
    connect(model, &QAbstractItemModel::rowsInserted, this, enable);
    connect(model, &QAbstractItemModel::modelReset, this, enable);
    enable();
    m_pLogWindow = m_pMdi->addSubWindow(frame);
    connect(m_pLogWindow, &QObject::destroyed, this, [this] {
        m_pLogWindow = nullptr;
        m_app.AttachLogModel(nullptr);
    });
    m_pLogWindow->setAttribute(Qt::WA_DeleteOnClose);
    m_pLogWindow->show();
    m_app.AttachLogModel(model);
    return table;
}

int CMainFrame::ImportElementFile(const QString& strPath)
{
    CSatelliteDefns imported;
    QStringList messages;
    imported.ImportElementFile(strPath, strPath, messages);
    for (const QString& m : messages)
        m_app.WriteLog(QStringLiteral("Kepler Data"), m);
    m_app.m_SatelliteDefns.Merge(imported);
    for (const auto& d : imported.m_aDefns)
        if (!m_app.m_astrTrackingSatellites.contains(d->m_strName))
            m_app.m_astrTrackingSatellites.append(d->m_strName);
    m_app.m_Settings.SetString(QStringLiteral("SatelliteNames"), m_app.m_astrTrackingSatellites.join(QLatin1Char('\n')));
    m_app.m_Settings.Save();
    RefillSatelliteBox();
    for (QMdiSubWindow* s : m_pMdi->subWindowList())
        if (auto* v = qobject_cast<COrbitraceView*>(s->widget()))
            v->OnInitialUpdate();
    return imported.GetCount();
}

void CMainFrame::SelectSatellite(const QString& strName)
{
    if (COrbitraceView* v = ActiveView()) {
        v->SetSatellite(strName);
        v->RestartTick();
    }
}

void CMainFrame::OnOpenElementFile()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Open Element File"), QString(),
                                                      QStringLiteral("Element files (*.txt *.tle);;All files (*)"));
    if (!path.isEmpty())
        ImportElementFile(path);
}

void CMainFrame::closeEvent(QCloseEvent* pEvent)
{
    m_app.m_bClosing = true;
    m_app.m_bRunning = false;
    pEvent->accept();
}
