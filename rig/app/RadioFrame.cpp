#include "rig/app/RadioFrame.h"

#include "rig/app/PaneWindows.h"
#include "rig/cat/Connection.h"
#include "rig/controls/RigOptionStore.h"
#include "rig/requests/RadioTableRows.h"
#include "rig/requests/SliderTables.h"
#include "rig/radio-view/widgets/ExMenuElecraft.h"
#include "rig/shell/FrameTexts.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

CRadioFrame::CRadioFrame(std::unique_ptr<CConnection> pConnection, const QString& strModel, const QString& strTitle,
                         IRadioRequestQueue* pQueue, IRadioViewHost* pHost, QWidget* pParent)
    : QWidget(pParent), m_strModel(strModel), m_strTitle(strTitle)
{
    setObjectName("RadioFrame");
    setWindowTitle(strTitle);
    m_pView = std::make_unique<CRadioView>(pQueue, pHost);
    m_pView->SetWindow(this);
    m_pView->TakeConnection(std::move(pConnection), strModel);
    m_pLink = std::make_unique<CRadioViewLink>(*m_pView);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    auto* pStrip = new QHBoxLayout;
    m_pMode = new QLabel(this);
    m_pMode->setObjectName("ModeText");
    m_pSMeter = new QProgressBar(this);
    m_pSMeter->setObjectName("SMeter");
    m_pSMeter->setFormat("S9+60   ");
    m_pSMeter->setMaximumHeight(14);
    pStrip->addWidget(m_pMode);
    pStrip->addWidget(m_pSMeter, 1);
    pLayout->addLayout(pStrip);

    // The panel: built once from the model's tables and the user's layout options.
    m_pPanel = new CRadioPanel(this);
    std::array<QStringList, 6> aLayouts;
    for (int n = 0; n < 6; ++n)
        aLayouts[n] = ReadSliderLayout(strModel, n);
    const PanelPlan plan = BuildPanelPlan(strModel, PanelLayoutOptions::Read(strModel), {}, {}, aLayouts);
    m_pPanel->BuildPanel(plan, RigOptions::ReadInt("CRadioView::m_nSliderLayout", 0));
    pLayout->addWidget(m_pPanel, 1);
    RegisterPanel();
    // Presses by name from other windows and programs run the panel's own handler.
    m_pPanel->AttachView(m_pView.get());

    connect(m_pPanel, &CRadioPanel::ButtonPressed, this, [this](const QString& strName, bool bOn) {
        m_pView->QueueRequest(CRadioView::ReqPressButton, strName, bOn ? 1 : 0);
    });
    connect(m_pPanel, &CRadioPanel::DropdownChosen, this, [this](const QString& strName, int nIndex) {
        m_pView->MenuButton(strName, nIndex);
        m_pView->QueueModeRead();
    });
    connect(m_pPanel, &CRadioPanel::SliderMoved, this, [this](const QString& strName, int nValue) {
        const int nIndex = m_mapSliderIndex.value(strName, -1);
        if (nIndex < 0)
            return;
        m_pView->SetSliderUserChanged(nIndex, true);
        m_pView->UpdateAdv(nValue, m_pView->Sliders()[nIndex].nDefinition);
    });
    connect(m_pPanel, &CRadioPanel::SliderLayoutChanged, this, [this](int nLayout) {
        RigOptions::WriteInt("CRadioView::m_nSliderLayout", nLayout);
        RegisterPanel();
    });
    connect(m_pPanel, &CRadioPanel::ElecraftMenuRequested, this, &CRadioFrame::OpenElecraftMenu,
            Qt::QueuedConnection);
    // The strip is shown unless the model's stored choice says otherwise.
    m_pPanel->ShowSliders(RigOptions::ReadInt("CRadioView::m_bSlidersOn " + strModel, 1) == 1);

    m_pView->OnInitialUpdate();
    // The first read of the frequencies (the panel build's last step).
    m_pView->ReadFrequencies(true);
}

CRadioFrame::~CRadioFrame()
{
    // The view goes first (its connection with it); the panel is a child and goes after.
    m_pLink.reset();
    m_pView.reset();
}

void CRadioFrame::RegisterPanel()
{
    // Buttons and dropdowns by name; every slider of the strip's current layout.
    const PanelPlan& plan = m_pPanel->Plan();
    if (m_lstSliderNames.isEmpty()) {
        for (const PanelButtonPlace& place : plan.aPlaces) {
            if (!place.strName.isEmpty())
                m_pView->AddPanelButton(place.strName);
        }
        for (const PanelButtonPlace& place : plan.aDropdowns) {
            if (!place.strName.isEmpty())
                m_pView->AddDropdownButton(place.strName);
        }
    }
    // The view keeps one entry per slider name; names of a newly shown layout are added.
    QSet<QString> setShown;
    for (int n = 0; n < 6; ++n) {
        for (const QString& strName : plan.aSliderLayouts[n]) {
            if (strName.isEmpty() || m_mapSliderIndex.contains(strName))
                continue;
            const int nRow = FindSliderDefinition(m_strModel, strName);
            const SliderDefinition* pDefinition = nRow >= 0 ? GetSliderDefinition(nRow) : nullptr;
            if (!pDefinition)
                continue;
            RadioViewSlider slider;
            slider.strName = strName;
            slider.nDefinition = nRow;
            slider.nMin = pDefinition->minimum;
            slider.nMax = std::max(pDefinition->minimum, pDefinition->maximum);
            slider.nPosition = slider.nMin;
            const int nIndex = m_pView->AddSlider(slider);
            m_mapSliderIndex.insert(strName, nIndex);
            while (m_lstSliderNames.size() <= nIndex)
                m_lstSliderNames << QString();
            m_lstSliderNames[nIndex] = strName;
        }
    }
}

void CRadioFrame::ToggleSliders()
{
    if (!m_pPanel->HasSliders())
        return;
    m_pPanel->ShowSliders(!m_pPanel->SlidersShown());
    RigOptions::WriteInt("CRadioView::m_bSlidersOn " + m_strModel, m_pPanel->SlidersShown() ? 1 : 0);
}

void CRadioFrame::NextSliderLayout()
{
    if (m_pPanel->Plan().bSeveralSliderLayouts && m_pPanel->SlidersShown())
        m_pPanel->StepSliderLayout();
}

void CRadioFrame::OpenElecraftMenu()
{
    CConnection* pConnection = m_pView->Connection();
    if (!pConnection || m_bClosed || m_pView->IsClosing())
        return;
    // The window may close under the dialog (its radio closed by another program): the
    // dialog then goes with it.
    QPointer<CExMenuElecraft> pDialog = new CExMenuElecraft(*pConnection, m_strModel, this);
    pDialog->exec();
    delete pDialog.data();
}

const QList<int>& CRadioFrame::ContextMenuCommands()
{
    // "&Transverter", "Satellite Trac&ker", "Short&wave Database", "&Show Favorites
    // Markers", "&Show Quick Save Markers", "Layout Size" (four sizes), "&Customize
    // Layout", "Program &Options".
    static const QList<int> s_lst = {33186, 33268, 33284, 0,     33063, 33281, 0,
                                     -1,    33291, 33292, 33293, 33613, -2,    0,     33290, 33079};
    return s_lst;
}

QMenu* CRadioFrame::BuildContextMenu()
{
    static const QHash<int, QString> s_mapTexts = {
        {33186, "&Transverter"},           {33268, "Satellite Trac&ker"},
        {33284, "Short&wave Database"},    {33063, "&Show Favorites Markers"},
        {33281, "&Show Quick Save Markers"}, {33291, "Small"},
        {33292, "Medium"},                 {33293, "Large"},
        {33613, "X Large"},                {33290, "&Customize Layout"},
        {33079, "Program &Options"},
    };
    auto* pMenu = new QMenu(this);
    pMenu->setObjectName("RadioContextMenu");
    connect(pMenu, &QMenu::aboutToHide, pMenu, &QObject::deleteLater);
    QMenu* pTarget = pMenu;
    QWidget* pTop = window();
    for (int nCommand : ContextMenuCommands()) {
        if (nCommand == 0) {
            pTarget->addSeparator();
        } else if (nCommand == -1) {
            pTarget = pMenu->addMenu("Layout Size");
            pTarget->setObjectName("LayoutSize");
        } else if (nCommand == -2) {
            pTarget = pMenu;
        } else if (QAction* pAction = pTop->findChild<QAction*>(QStringLiteral("cmd%1").arg(nCommand))) {
            // The frame's own action: its state, check mark and handler are the frame's. Where
            // the frame's menu names it otherwise ("&Show Markers" of the Favourites menu),
            // this menu's item carries its own text and passes the click on.
            const QString strText = s_mapTexts.value(nCommand);
            if (pAction->text() == strText) {
                pTarget->addAction(pAction);
            } else {
                QAction* pItem = pTarget->addAction(strText);
                pItem->setObjectName(QStringLiteral("Menu%1").arg(nCommand));
                pItem->setEnabled(pAction->isEnabled());
                pItem->setCheckable(pAction->isCheckable());
                pItem->setChecked(pAction->isChecked());
                connect(pItem, &QAction::triggered, pAction, [pAction = QPointer<QAction>(pAction)] {
                    if (pAction)
                        pAction->trigger();
                });
            }
        } else {
            QAction* pMissing = pTarget->addAction(s_mapTexts.value(nCommand));
            pMissing->setObjectName(QStringLiteral("Unavailable%1").arg(nCommand));
            pMissing->setEnabled(false);
        }
    }
    return pMenu;
}

void CRadioFrame::contextMenuEvent(QContextMenuEvent* pEvent)
{
    BuildContextMenu()->popup(pEvent->globalPos());
    pEvent->accept();
}

void CRadioFrame::RequestClose()
{
    if (m_bClosed)
        return;
    m_pView->RequestClose(false);
}

void CRadioFrame::ShowDisplayText(bool bMain, const QString& strText)
{
    if (bMain)
        m_pPanel->MainDisplay()->setText(strText);
    else
        m_pPanel->SubDisplay()->setText(strText);
}

void CRadioFrame::ShowDisplayMode(const QString& strMode)
{
    m_pMode->setText(strMode);
}

void CRadioFrame::ShowDisplayDropdown(const QString& strName, const QString& strValue)
{
    m_pPanel->SetDropdownValue(strName, strValue);
}

void CRadioFrame::PaintButton(const QString& strName, bool bOn)
{
    m_pPanel->SetButtonState(strName, bOn);
}

void CRadioFrame::SetDropdownCaption(const QString& strName, const QString& strCaption, const QString& strToolTip)
{
    if (QPushButton* pButton = m_pPanel->ButtonByName(strName)) {
        pButton->setText(strCaption);
        if (!strToolTip.isEmpty())
            pButton->setToolTip(strToolTip);
    }
}

void CRadioFrame::SetBarMeter(bool bSMeter, int nValue, int nMax, const QString& strText)
{
    if (!bSMeter) {
        m_pPanel->SetSubBarMeter(nValue, nMax, strText);
        return;
    }
    m_pSMeter->setRange(0, std::max(1, nMax));
    m_pSMeter->setValue(std::clamp(nValue, 0, std::max(1, nMax)));
    m_pSMeter->setFormat(strText);
}

void CRadioFrame::SetSideMeter(const QString& strName, int nValue, int nMax)
{
    if (auto* pMeter = m_pPanel->findChild<QProgressBar*>("SideMeter:" + strName)) {
        pMeter->setRange(0, std::max(1, nMax));
        pMeter->setValue(std::clamp(nValue, 0, std::max(1, nMax)));
    }
}

void CRadioFrame::SetSliderPosition(int nSliderIndex, int nValue)
{
    m_pPanel->SetSliderValue(m_lstSliderNames.value(nSliderIndex), nValue);
}

void CRadioFrame::EnableView(bool bEnable)
{
    m_pPanel->setEnabled(bEnable);
}

void CRadioFrame::SetCaption(const QString& strTitle)
{
    Q_UNUSED(strTitle);
    setWindowTitle(m_strTitle);
}

void CRadioFrame::CloseFrame()
{
    if (m_bClosed)
        return;
    m_bClosed = true;
    emit Closed(this);
}

int CRadioFrame::RadioNumber() const
{
    return static_cast<int>(m_pView->OwnerContext());
}

QString CRadioFrame::RadioName() const
{
    return m_strTitle;
}

void CRadioFrame::OnListenerCommand(TextCommandRequest& request)
{
    request.m_strReply = m_pView->OnListenerCommand(request.m_strCommand);
}

void CRadioFrame::OnSetSplit(bool bSplitOn)
{
    m_pView->SetSplit(bSplitOn ? 1 : 0);
}

bool CRadioFrame::OnFrameCommand(int nCommand)
{
    if (nCommand != FrameCommand::kCopy || m_bClosed)
        return false;
    QApplication::clipboard()->setText(FrameTexts::DottedFrequency(m_pView->Frequency()));
    return true;
}
