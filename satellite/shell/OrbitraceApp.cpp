#include "satellite/shell/OrbitraceApp.h"

#include "platform/StationBus.h"
#include "satellite/orbit/ZLVSats.h"
#include "satellite/satdata/OrbitraceFolders.h"
#include "satellite/satdata/WarningBox.h"
#include "satellite/shell/MainFrame.h"
#include "station/profile/SharedStationBlock.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QMessageBox>
#include <QThread>

namespace {
COrbitraceApp* g_pApp = nullptr;
const QString kWindowClass = QStringLiteral("Orbitrace-Application");
}  // namespace

COrbitraceApp::COrbitraceApp()
{
    if (!g_pApp)
        g_pApp = this;
    m_fnAskStartAnother = [] {
        return QMessageBox::question(nullptr, QStringLiteral("ZLVOrbitrace"),
                                     QStringLiteral("This program is already running.\n \nStart another instance ?"),
                                     QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
}

COrbitraceApp::~COrbitraceApp()
{
    m_bRunning = false;
    if (qApp)
        qApp->removeEventFilter(this);
    m_pMainFrame.reset();
    if (g_pApp == this)
        g_pApp = nullptr;
}

COrbitraceApp* COrbitraceApp::Instance()
{
    return g_pApp;
}

bool COrbitraceApp::InitInstance(const QString& strCommandLine)
{
    // Single instance: the first program holds the window class on the station bus.
    const bool bMultiOk = strCommandLine.contains(QLatin1String(" -MultiOK"));
    m_pBus = std::make_unique<platform::CStationBus>();
    if (!m_pBus->RegisterWindowClass(kWindowClass)) {
        if (!bMultiOk && !(m_fnAskStartAnother && m_fnAskStartAnother())) {
            platform::CStationBus::BringToFront(kWindowClass);
            return false;
        }
    }

    satdata::SetWarningHandler([](const QString& text) {
        QMessageBox::warning(QApplication::activeWindow(), QStringLiteral("ZLVOrbitrace"), text);
    });
    MapSharedStationBlock();

    // Settings, the orbit engine's observer and the world picture.
    m_Settings.Load();
    ZLVSatsSetObsHeightMeters(m_Settings.GetNumber(QStringLiteral("TrackingHeightMetres")));
    ZLVSatsSetObsLatDegrees(GetHomeLatitude());
    ZLVSatsSetObsLonDegrees(GetHomeLongitude());
    m_TrackImage.m_pSettings = &m_Settings;
    m_TrackImage.m_fnLog = [this](const QString& src, const QString& text) { WriteLog(src, text); };
    m_TrackImage.LoadForOption(m_Settings.GetNumber(QStringLiteral("TrackingImageOption")),
                               m_Settings.GetString(QStringLiteral("TrackingImageName")));

    if (QFile::exists(DefaultEarthImagePath()))
        WriteLog(QStringLiteral("Image"), QStringLiteral("World map: NASA Visible Earth imagery (NASA Goddard Space Flight Center)"));

    m_ObserverDefns.Load();
    m_SatelliteDefns.Load();

    m_pMainFrame = std::make_unique<CMainFrame>(*this);
    connect(m_pBus.get(), &platform::CStationBus::activateRequested, m_pMainFrame.get(), [this] {
        m_pMainFrame->showNormal();
        m_pMainFrame->raise();
        m_pMainFrame->activateWindow();
    });
    m_astrTrackingSatellites = m_Settings.GetSatelliteNames();
    m_pMainFrame->RefillSatelliteBox();
    m_pMainFrame->OpenLogWindow();
    m_pMainFrame->OpenTrackingWindow(m_astrTrackingSatellites.value(0));
    m_pMainFrame->show();
    m_pMainFrame->m_bReady = true;

    qApp->installEventFilter(this);
    m_bInitialised = true;
    m_bRunning = true;
    WriteLog(QStringLiteral("General"), QStringLiteral("Ready"));
    WriteLog(QString(), QString());
    CopyFirstRunFiles();
    return true;
}

void COrbitraceApp::CopyFirstRunFiles()
{
    // The program folder's "Orbitrace*.XML" files that the data folder lacks; files already
    // in the data folder are never overwritten.
    const QDir program(OrbitraceProgramFolder());
    const QString data = OrbitraceDataFolder();
    const QStringList files = program.entryList({QStringLiteral("Orbitrace*.XML"), QStringLiteral("Orbitrace*.xml")},
                                                QDir::Files);
    for (const QString& f : files)
        if (!QFile::exists(data + f))
            QFile::copy(program.filePath(f), data + f);
}

void COrbitraceApp::AttachLogModel(CLogfileModel* pModel)
{
    m_pLogModel = pModel;
}

void COrbitraceApp::WriteLog(const QString& strSource, const QString& strText)
{
    if (m_bClosing)
        return;
    if (QThread::currentThread() != thread()) {
        // Workers wait until the user-interface thread has taken the line.
        QMetaObject::invokeMethod(this, [this, strSource, strText] { WriteLog(strSource, strText); },
                                  Qt::BlockingQueuedConnection);
        return;
    }
    if (m_bRunning && m_pLogModel) {
        QStringList times, classes, texts;
        {
            QMutexLocker lock(&m_csLog);
            times.swap(m_astrLogTime);
            classes.swap(m_astrLogClass);
            texts.swap(m_astrLogText);
        }
        for (qsizetype i = 0; i < times.size(); ++i)
            m_pLogModel->AddLine(times[i] + QLatin1Char('|') + classes[i], texts[i]);
        m_pLogModel->AddLine(strSource, strText);
        return;
    }
    QMutexLocker lock(&m_csLog);
    m_astrLogTime.append(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    m_astrLogClass.append(strSource);
    m_astrLogText.append(strText);
}

bool COrbitraceApp::eventFilter(QObject* pObject, QEvent* pEvent)
{
    switch (pEvent->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        m_nLastInputMs = QDateTime::currentMSecsSinceEpoch();
        break;
    default:
        break;
    }
    return QObject::eventFilter(pObject, pEvent);
}
