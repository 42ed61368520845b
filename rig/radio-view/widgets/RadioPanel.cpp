#include "rig/radio-view/widgets/RadioPanel.h"

#include "rig/controls/ControlSettings.h"
#include "rig/radio-view/RadioView.h"
#include "rig/requests/ButtonTables.h"
#include "rig/requests/DropdownTables.h"
#include "rig/requests/PanelTables.h"
#include "rig/requests/RadioTableRows.h"
#include "rig/requests/SliderTables.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace {

// Off and on face and text colours of the seven button styles (style 0 and the six
// alternative sets); any other style number colours as style 0.
struct StyleColours {
    const char* pszOffFace;
    const char* pszOffText;
    const char* pszOnFace;
    const char* pszOnText;
};
const StyleColours kStyles[7] = {
    {"#d4d0c8", "#000000", "#ffd700", "#000000"}, {"#b0c4de", "#000000", "#4169e1", "#ffffff"},
    {"#c1e1c1", "#000000", "#228b22", "#ffffff"}, {"#f4c2c2", "#000000", "#c41e3a", "#ffffff"},
    {"#e6e6fa", "#000000", "#7b68ee", "#ffffff"}, {"#ffe4b5", "#000000", "#ff8c00", "#000000"},
    {"#e0ffff", "#000000", "#008b8b", "#ffffff"},
};

// Face and text colours of a style, off or on: style 0 is the settings set's button
// colours, styles 1 to 4 its alternative sets 0 to 3; styles 5 and 6, for which the
// settings set keeps no colours, use the fixed colours above.
void StyleColoursOf(const CControlSettings& settings, int nStyle, bool bOn, QColor& colFace, QColor& colText)
{
    if (nStyle < 0 || nStyle > 6)
        nStyle = 0;
    if (nStyle == 0) {
        colFace = ToQColor(bOn ? settings.m_colButtonSelFace : settings.m_colButtonFace);
        colText = ToQColor(bOn ? settings.m_colButtonSelText : settings.m_colButtonText);
    } else if (nStyle - 1 < CControlSettings::kAltButtonSets) {
        const int n = nStyle - 1;
        colFace = ToQColor(bOn ? settings.m_colButtonAltSelFace[n] : settings.m_colButtonAltNorFace[n]);
        colText = ToQColor(bOn ? settings.m_colButtonAltSelText[n] : settings.m_colButtonAltNorText[n]);
    } else {
        colFace = QColor(bOn ? kStyles[nStyle].pszOnFace : kStyles[nStyle].pszOffFace);
        colText = QColor(bOn ? kStyles[nStyle].pszOnText : kStyles[nStyle].pszOffText);
    }
}

// The models whose panel buttons named "Menu" open the Elecraft extended-menu dialog.
bool IsElecraftMenuModel(const QString& strModel)
{
    return strModel == QLatin1String("K3") || strModel == QLatin1String("KX3") || strModel == QLatin1String("KX2");
}

// The models whose "CTCSS" button opens the FT-847 family's CTCSS dialog.
bool IsFt847Family(const QString& strModel)
{
    static const QStringList kModels = {"FT-857", "FT-857D", "FT-897", "FT-847", "FT-817", "FT-100"};
    return kModels.contains(strModel);
}

// The model's memory-channel range from the memory-channel table (unchanged when absent).
void GetMemoryChannelRange(const QString& strModel, int& nFirst, int& nLast)
{
    for (const MemoryChannelRow& row : MemoryChannelTable()) {
        if (QString::fromUtf16(row.pszModel) == strModel) {
            nFirst = row.nLowest;
            nLast = row.nHighest;
            return;
        }
    }
}

const char* kStyleProperty = "zlvStyle";
const char* kNameProperty = "zlvName";

}  // namespace

CRadioPanel::CRadioPanel(QWidget* pParent) : QWidget(pParent)
{
    setObjectName("RadioPanel");
}

QString CRadioPanel::ButtonName(const QString& strCaption)
{
    const QString strText = strCaption.left(1024);
    const int nBreak = strText.indexOf('\n');
    return nBreak < 0 ? strText : strText.left(nBreak);
}

QString CRadioPanel::DropdownNameOfCaption(const QString& strCaption)
{
    const QString strName = ButtonName(strCaption);
    const int nColon = strName.indexOf(':');
    return nColon < 0 ? strName : strName.left(nColon);
}

QPushButton* CRadioPanel::MakeButton(const QString& strName, int nStyle, const QString& strTooltip)
{
    auto* pButton = new QPushButton(strName, this);
    pButton->setProperty(kStyleProperty, nStyle);
    pButton->setProperty(kNameProperty, strName);
    pButton->setFocusPolicy(Qt::NoFocus);
    pButton->setMinimumWidth(56);
    QString strTip = strTooltip;
    if (strTip.isEmpty() && m_plan.mapMappings.contains(strName))
        strTip = m_plan.mapMappings.value(strName).strTooltip;
    if (strTip.isEmpty())
        strTip = GetControlDescription(m_plan.strModel, strName);
    pButton->setToolTip(strTip);
    PaintButton(pButton, false);
    return pButton;
}

void CRadioPanel::PaintButton(QPushButton* pButton, bool bOn)
{
    QColor colFace;
    QColor colText;
    StyleColoursOf(ControlSettings(), pButton->property(kStyleProperty).toInt(), bOn, colFace, colText);
    pButton->setStyleSheet(QString("QPushButton { background-color: %1; color: %2; border: 1px solid #808080; "
                                   "border-radius: 6px; padding: 2px 6px; }")
                               .arg(colFace.name(), colText.name()));
    pButton->setFont(ButtonFont());
    m_mapButtonState.insert(pButton->property(kNameProperty).toString(), bOn);
}

void CRadioPanel::BuildPanel(const PanelPlan& plan, int nSliderLayout)
{
    if (m_bBuilt)
        return;
    m_bBuilt = true;
    m_plan = plan;
    m_strButtonFont = ControlSettings().m_strButtonFont;
    // The whole panel's font follows the display size (a change restarts the window).
    QFont font = this->font();
    font.setPointSize(PointSizeOfDisplaySize(CRadioView::DisplaySize()));
    setFont(font);

    auto* pOuter = new QVBoxLayout(this);
    pOuter->setContentsMargins(4, 4, 4, 4);
    auto* pGrid = new QGridLayout;
    pGrid->setHorizontalSpacing(4);
    pGrid->setVerticalSpacing(3);
    pOuter->addLayout(pGrid);
    int nColumn = 0;

    // Meter block: labels with side meters, then the status texts.
    if (!plan.bHideMeters && (!plan.lstMeterNames.isEmpty() || !plan.lstStatusLabels.isEmpty())) {
        auto* pBlock = new QVBoxLayout;
        for (const QString& strMeter : plan.lstMeterNames) {
            auto* pRow = new QHBoxLayout;
            auto* pLabel = new QLabel(strMeter, this);
            auto* pMeter = new QProgressBar(this);
            pMeter->setObjectName("SideMeter:" + strMeter);
            pMeter->setTextVisible(false);
            pMeter->setMaximumHeight(12);
            pRow->addWidget(pLabel);
            pRow->addWidget(pMeter, 1);
            pBlock->addLayout(pRow);
            m_lstMeterLabels << pLabel;
            m_lstSideMeters << pMeter;
        }
        if (!plan.lstStatusLabels.isEmpty()) {
            m_pStatusTexts = new QLabel(plan.lstStatusLabels.join('\n'), this);
            m_pStatusTexts->setObjectName("StatusTexts");
            m_pStatusTexts->setFrameShape(QFrame::StyledPanel);
            m_pStatusTexts->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            if (plan.strModel == QLatin1String("K3")) {
                // The K3's many status texts get their own 10-point font.
                QFont fontStatus = m_pStatusTexts->font();
                fontStatus.setPointSize(10);
                m_pStatusTexts->setFont(fontStatus);
            }
            pBlock->addWidget(m_pStatusTexts, 1);
        }
        pBlock->addStretch();
        pGrid->addLayout(pBlock, 0, nColumn++, 6, 1);
    }

    // A column of six places; only placed when one of them shows a button.
    const auto AddColumn = [&](int nFirstPlace) {
        bool bAny = false;
        for (int nRow = 0; nRow < 6; ++nRow)
            bAny = bAny || plan.IsPlaceShown(nFirstPlace + nRow);
        if (!bAny)
            return;
        for (int nRow = 0; nRow < 6; ++nRow) {
            const PanelButtonPlace& place = plan.aPlaces[nFirstPlace + nRow];
            if (place.strName.isEmpty())
                continue;
            QPushButton* pButton = MakeButton(place.strName, place.nStyle, {});
            pButton->setObjectName(QString("Place%1").arg(nFirstPlace + nRow));
            connect(pButton, &QPushButton::clicked, this, [this, pButton] { PressButton(pButton); });
            m_mapButtonCtrl.insert(place.strName, pButton);
            m_mapPlaceButtons.insert(place.strName, pButton);
            m_mapLowerNames.insert(place.strName.toLower(), pButton);
            pGrid->addWidget(pButton, nRow, nColumn);
        }
        ++nColumn;
    };

    // Extra columns A and B (main places 42-53) in place of the meter block.
    if (plan.bHideMeters) {
        AddColumn(12 + 42);
        AddColumn(12 + 48);
    }
    AddColumn(0);  // VFO column
    AddColumn(6);  // memory column

    // Frequency displays.
    m_pDispMain = new QLabel(this);
    m_pDispMain->setObjectName("MainDisplay");
    m_pDispMain->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_pDispMain->setMinimumWidth(220);
    m_pDispMain->setStyleSheet("QLabel { background: #101820; color: #7fff7f; font-size: 26px; padding: 4px; }");
    m_pDispSub = new QLabel(this);
    m_pDispSub->setObjectName("SubDisplay");
    m_pDispSub->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_pDispSub->setStyleSheet("QLabel { background: #101820; color: #ffd27f; font-size: 16px; padding: 2px; }");
    // The second bar meter; the SDR programs' meter carries no label, so its bar takes
    // the whole width.
    m_pSubBarMeter = new QProgressBar(this);
    m_pSubBarMeter->setObjectName("SubBarMeter");
    m_pSubBarMeter->setMaximumHeight(14);
    const bool bSdr = plan.strModel == QLatin1String("PowerSDR") || plan.strModel == QLatin1String("SMART SDR");
    m_pSubBarMeter->setFormat(bSdr ? QString() : QStringLiteral("S9+60   "));
    m_pSubBarMeter->setTextVisible(!bSdr);
    m_pSubBarMeter->hide();
    if (plan.bDualVfo) {
        pGrid->addWidget(m_pDispMain, 0, nColumn, 4, 1);
        pGrid->addWidget(m_pDispSub, 4, nColumn, 1, 1);
        pGrid->addWidget(m_pSubBarMeter, 5, nColumn, 1, 1);
    } else {
        pGrid->addWidget(m_pDispMain, 0, nColumn, 5, 1);
        pGrid->addWidget(m_pSubBarMeter, 5, nColumn, 1, 1);
        m_pDispSub->hide();
    }
    pGrid->setColumnStretch(nColumn, 1);
    ++nColumn;

    // Main columns 0-4, and 5-6 when the dropdown column is hidden.
    const int nMainColumns = plan.bHideDropdowns ? 7 : 5;
    for (int nMain = 0; nMain < nMainColumns; ++nMain)
        AddColumn(12 + nMain * 6);

    // Dropdown column: the buttons exist (and are found by name) even while hidden.
    bool bAnyDropdown = false;
    for (int j = 0; j < PanelPlan::kDropdownPlaces; ++j) {
        const PanelButtonPlace& place = plan.aDropdowns[j];
        if (place.strName.isEmpty())
            continue;
        bAnyDropdown = true;
        QPushButton* pButton = MakeButton(place.strName, place.nStyle, {});
        pButton->setObjectName(QString("Dropdown%1").arg(j));
        pButton->setMinimumWidth(110);
        connect(pButton, &QPushButton::clicked, this, [this, pButton] { OnDropdownButton(pButton); });
        m_mapButtonCtrl.insert(place.strName, pButton);
        m_mapDropdownButton.insert(place.strName, pButton);
        m_mapLowerNames.insert(place.strName.toLower(), pButton);
        pGrid->addWidget(pButton, j, nColumn);
        pButton->setVisible(!plan.bHideDropdowns);
    }
    if (bAnyDropdown)
        ++nColumn;

    // Slider strip: six rows of four, the used rows at the bottom.
    auto* pStrip = new QGridLayout;
    pStrip->setHorizontalSpacing(8);
    pStrip->setVerticalSpacing(2);
    pOuter->addStretch();
    pOuter->addLayout(pStrip);
    m_pNextLayout = new QPushButton(">", this);
    m_pNextLayout->setObjectName("NextSliderLayout");
    m_pNextLayout->setToolTip("Next slider layout");
    m_pNextLayout->setFixedWidth(24);
    connect(m_pNextLayout, &QPushButton::clicked, this, &CRadioPanel::StepSliderLayout);
    for (int nSlot = 0; nSlot < PanelPlan::kSliders; ++nSlot) {
        auto* pLabel = new QLabel(this);
        auto* pSlider = new QSlider(Qt::Horizontal, this);
        pSlider->setObjectName(QString("Slider%1").arg(nSlot));
        pSlider->setMinimumWidth(90);
        const int nRow = nSlot / 4;
        const int nCol = nSlot % 4;
        auto* pCell = new QHBoxLayout;
        if (nSlot == 20)
            pCell->addWidget(m_pNextLayout);
        pCell->addWidget(pLabel);
        pCell->addWidget(pSlider, 1);
        pStrip->addLayout(pCell, nRow, nCol);
        pLabel->hide();
        pSlider->hide();
        connect(pSlider, &QSlider::sliderReleased, this, [this, pSlider] {
            emit SliderMoved(pSlider->property(kNameProperty).toString(), pSlider->value());
        });
        connect(pSlider, &QSlider::actionTriggered, this, [this, pSlider](int nAction) {
            if (nAction != QAbstractSlider::SliderMove)
                QMetaObject::invokeMethod(this, [this, pSlider] {
                    emit SliderMoved(pSlider->property(kNameProperty).toString(), pSlider->value());
                }, Qt::QueuedConnection);
        });
        m_lstSliders << pSlider;
        m_lstSliderLabels << pLabel;
    }
    m_pNextLayout->setVisible(plan.bSeveralSliderLayouts);
    if (plan.nSliderRowCount > 0) {
        int nLayout = nSliderLayout;
        if (nLayout < 0 || nLayout > 5 || !IsSliderLayoutDefined(plan.aSliderLayouts[nLayout]))
            nLayout = 0;
        ApplySliderLayout(nLayout);
    }
    SetFrequencyText("--.---.---");
}

QStringList CRadioPanel::SideMeterLabels() const
{
    QStringList lstLabels;
    for (const QLabel* pLabel : m_lstMeterLabels)
        lstLabels << pLabel->text();
    return lstLabels;
}

QPushButton* CRadioPanel::ButtonByName(const QString& strName) const
{
    return m_mapButtonCtrl.value(strName);
}

QPushButton* CRadioPanel::ButtonByLowerName(const QString& strLowerName) const
{
    return m_mapLowerNames.value(strLowerName.toLower());
}

QSlider* CRadioPanel::SliderByName(const QString& strName) const
{
    return m_mapSlider.value(strName);
}

bool CRadioPanel::IsButtonOn(const QString& strName) const
{
    return m_mapButtonState.value(strName, false);
}

void CRadioPanel::SetButtonState(const QString& strName, bool bOn)
{
    if (QPushButton* pButton = m_mapButtonCtrl.value(strName))
        PaintButton(pButton, bOn);
}

void CRadioPanel::SetDropdownValue(const QString& strName, const QString& strValue)
{
    m_mapDropdownValue.insert(strName, strValue);
    if (QPushButton* pButton = m_mapDropdownButton.value(strName))
        pButton->setText(strValue.isEmpty() ? strName : strName + ": " + strValue);
}

void CRadioPanel::SetFrequencyText(const QString& strMain, const QString& strSub)
{
    m_pDispMain->setText(strMain);
    m_pDispSub->setText(strSub);
}

void CRadioPanel::SetSliderValue(const QString& strName, int nValue)
{
    if (QSlider* pSlider = m_mapSlider.value(strName); pSlider && !pSlider->isSliderDown())
        pSlider->setValue(nValue);
}

void CRadioPanel::PressButton(QPushButton* pButton)
{
    const QString strName = ButtonName(pButton->text());
    // A mapped button runs its target first, then is pressed like any button.
    if (const auto it = m_plan.mapMappings.constFind(strName); it != m_plan.mapMappings.constEnd()) {
        if (it->strCategory == "CAT Commands" || it->strCategory == "Macros") {
            emit MappedCustomAction(it->strCategory, it->strTarget);
        } else {
            QStringList lstOptions;
            GetDropdownOptions(m_plan.strModel, it->strCategory, lstOptions);
            const int nIndex = static_cast<int>(lstOptions.indexOf(it->strTarget));
            if (nIndex >= 0)
                emit DropdownChosen(it->strCategory, nIndex);
        }
    }
    if (OpenFeatureWindow(strName))
        return;
    if (strName == QLatin1String("Menu") && IsElecraftMenuModel(m_plan.strModel)) {
        emit ElecraftMenuRequested();
        return;
    }
    const bool bOn = m_mapPlaceButtons.contains(strName) ? !IsButtonOn(strName) : false;
    emit ButtonPressed(strName, bOn);
}

bool CRadioPanel::OpenFeatureWindow(const QString& strName)
{
    const auto Raise = [](QWidget* pWindow) {
        pWindow->showNormal();
        pWindow->raise();
        pWindow->activateWindow();
    };
    if (!m_plan.strMemChannelButton.isEmpty() && strName == m_plan.strMemChannelButton) {
        if (!m_pMemoryChannelWnd) {
            int nFirst = 1;
            int nLast = 99;
            GetMemoryChannelRange(m_plan.strModel, nFirst, nLast);
            m_pMemoryChannelWnd = new CMemoryChannelWindow(nFirst, nLast, this);
            m_pMemoryChannelWnd->setWindowFlag(Qt::Window);
            connect(m_pMemoryChannelWnd, &CMemoryChannelWindow::ChannelChosen, this, &CRadioPanel::MemoryChannelChosen);
        }
        Raise(m_pMemoryChannelWnd);
        return true;
    }
    if (strName == QLatin1String("RX tone") || strName == QLatin1String("TX tone")) {
        const int nMode = strName.startsWith('R') ? CSelectToneWindow::Receive : CSelectToneWindow::Transmit;
        CSelectToneWindow*& pWindow = nMode == CSelectToneWindow::Receive ? m_pRxToneWnd : m_pTxToneWnd;
        if (!pWindow) {
            pWindow = new CSelectToneWindow(nMode, m_plan.strModel, this);
            pWindow->setWindowFlag(Qt::Window);
            connect(pWindow, &CSelectToneWindow::ToneChosen, this, &CRadioPanel::ToneChosen);
        }
        Raise(pWindow);
        return true;
    }
    if (strName == QLatin1String("CTCSS") && IsFt847Family(m_plan.strModel)) {
        // Modal, for one use: it deletes itself when it closes.
        auto* pDialog = new CSelectToneWindow(CSelectToneWindow::Ft847Family, m_plan.strModel, this);
        connect(pDialog, &CSelectToneWindow::ToneChosen, this, &CRadioPanel::ToneChosen);
        pDialog->open();
        return true;
    }
    return false;
}

bool CRadioPanel::PressButtonByName(const QString& strName)
{
    QPushButton* pButton = m_mapLowerNames.value(strName.toLower());
    if (!pButton)
        return false;
    PressButton(pButton);
    return true;
}

void CRadioPanel::AttachView(CRadioView* pView)
{
    pView->SetPanelButtonHandler([this](const QString& strName) { PressButtonByName(strName); });
    connect(this, &CRadioPanel::MemoryChannelChosen, pView, &CRadioView::MemChannel);
    // The receive and transmit tone windows post their choice to the view, which sends the
    // model's tone command (the FT-847 family's dialog has its own five-byte command).
    connect(
        this, &CRadioPanel::ToneChosen, pView,
        [pView](int nMode, int nIndex) {
            if (nMode == CSelectToneWindow::Receive || nMode == CSelectToneWindow::Transmit)
                pView->SetTone(nMode == CSelectToneWindow::Transmit ? 1 : 0, nIndex);
        },
        Qt::QueuedConnection);
    connect(pView, &CRadioView::SettingsChanged, this, [this] { ApplySettings(ControlSettings()); });
    connect(this, &QObject::destroyed, pView, [pView] { pView->SetPanelButtonHandler({}); });
}

int CRadioPanel::PointSizeOfDisplaySize(int nDisplaySize)
{
    switch (nDisplaySize) {
    case 1:
        return 9;
    case 2:
        return 10;
    case 3:
        return 12;
    default:
        return 8;
    }
}

QFont CRadioPanel::ButtonFont() const
{
    const FontSpec spec = ParseFontSpec(m_strButtonFont.isEmpty() ? ControlSettings().m_strButtonFont : m_strButtonFont);
    QFont font(spec.strFace);
    font.setPointSize(spec.nSize > 0 ? spec.nSize : 8);
    font.setBold(spec.bBold);
    font.setItalic(spec.bItalic);
    return font;
}

void CRadioPanel::ApplySettings(const CControlSettings& settings)
{
    m_strButtonFont = settings.m_strButtonFont;
    const QString strBackground = ToQColor(settings.m_colDspBackground).name();
    setStyleSheet(QString("CRadioPanel { background-color: %1; }").arg(strBackground));
    setAttribute(Qt::WA_StyledBackground, true);
    for (auto it = m_mapButtonCtrl.constBegin(); it != m_mapButtonCtrl.constEnd(); ++it)
        PaintButton(it.value(), m_mapButtonState.value(it.key(), false));
    QColor colFace;
    QColor colText;
    StyleColoursOf(settings, 0, false, colFace, colText);
    m_pNextLayout->setStyleSheet(QString("QPushButton { background-color: %1; color: %2; }")
                                     .arg(colFace.name(), colText.name()));
    m_pNextLayout->setFont(ButtonFont());
    const QString strLabels = QString("QLabel { background-color: %1; color: %2; }")
                                  .arg(strBackground, ToQColor(settings.m_colBarMeterText).name());
    if (m_pStatusTexts)
        m_pStatusTexts->setStyleSheet(strLabels);
    for (QLabel* pLabel : std::as_const(m_lstMeterLabels))
        pLabel->setStyleSheet(strLabels);
    for (QLabel* pLabel : std::as_const(m_lstSliderLabels))
        pLabel->setStyleSheet(QString("QLabel { color: %1; }").arg(ToQColor(settings.m_colSliderLeftText).name()));
    update();
}

void CRadioPanel::SetSubBarMeter(int nValue, int nMax, const QString& strText)
{
    m_pSubBarMeter->setRange(0, std::max(1, nMax));
    m_pSubBarMeter->setValue(std::clamp(nValue, 0, std::max(1, nMax)));
    if (m_pSubBarMeter->isTextVisible())
        m_pSubBarMeter->setFormat(strText);
    m_pSubBarMeter->show();
}

QMenu* CRadioPanel::BuildDropdownMenu(const QString& strName)
{
    m_strMenuText = strName;
    QStringList lstOptions;
    GetDropdownOptions(m_plan.strModel, strName, lstOptions);
    auto* pMenu = new QMenu(this);
    pMenu->setObjectName("DropdownMenu");
    pMenu->setAttribute(Qt::WA_DeleteOnClose);
    pMenu->addSection(strName);
    const int nCount = static_cast<int>(lstOptions.size());
    for (int i = 0; i < nCount; ++i) {
        if (lstOptions[i].isEmpty()) {
            pMenu->addSeparator();
            continue;
        }
        QAction* pAction = pMenu->addAction(lstOptions[i]);
        pAction->setData(kFirstOptionCommand + i);
    }
    pMenu->addSeparator();
    pMenu->addAction("Select...")->setData(kFirstOptionCommand + 1 + nCount);
    pMenu->addAction("Close")->setData(kCloseCommand);
    m_nMenuCommandCount = nCount + 2;
    connect(pMenu, &QMenu::triggered, this, [this](QAction* pAction) { RunMenuCommand(pAction->data().toInt()); });
    return pMenu;
}

void CRadioPanel::RunMenuCommand(int nCommand)
{
    if (nCommand == kCloseCommand)
        return;
    if (nCommand == kFirstOptionCommand - 1 + m_nMenuCommandCount) {
        emit DropdownSelectWindow(m_strMenuText);
        return;
    }
    const int nIndex = nCommand - kFirstOptionCommand;
    if (nIndex >= 0 && nIndex < m_nMenuCommandCount - 2)
        emit DropdownChosen(m_strMenuText, nIndex);
}

void CRadioPanel::OnDropdownButton(QPushButton* pButton)
{
    QMenu* pMenu = BuildDropdownMenu(DropdownNameOfCaption(pButton->text()));
    pMenu->popup(pButton->mapToGlobal(QPoint(0, pButton->height())));
}

void CRadioPanel::StepSliderLayout()
{
    ApplySliderLayout(NextSliderLayout(m_plan.aSliderLayouts, m_nSliderLayout));
}

void CRadioPanel::ApplySliderLayout(int nLayout)
{
    m_nSliderLayout = nLayout;
    const QStringList lstSlots = StripSlotsOfLayout(m_plan.aSliderLayouts[nLayout]);
    m_mapSlider.clear();
    for (int nSlot = 0; nSlot < PanelPlan::kSliders; ++nSlot) {
        QSlider* pSlider = m_lstSliders[nSlot];
        QLabel* pLabel = m_lstSliderLabels[nSlot];
        const QString strName = nSlot < lstSlots.size() ? lstSlots[nSlot] : QString();
        const int nRow = strName.isEmpty() ? -1 : FindSliderDefinition(m_plan.strModel, strName);
        const SliderDefinition* pDefinition = nRow >= 0 ? GetSliderDefinition(nRow) : nullptr;
        if (!pDefinition) {
            pSlider->hide();
            pLabel->hide();
            continue;
        }
        pSlider->setProperty(kNameProperty, strName);
        const QSignalBlocker blocker(pSlider);
        pSlider->setRange(pDefinition->minimum, std::max(pDefinition->minimum, pDefinition->maximum));
        pSlider->setValue(pDefinition->minimum);
        pSlider->setToolTip(strName);
        pSlider->setEnabled(QString::fromUtf16(pDefinition->command).size() > 0);
        pLabel->setText(strName);
        pSlider->setVisible(m_bSlidersOn);
        pLabel->setVisible(m_bSlidersOn);
        m_mapSlider.insert(strName, pSlider);
    }
    emit SliderLayoutChanged(nLayout);
}

void CRadioPanel::ShowSliders(bool bShow)
{
    m_bSlidersOn = bShow;
    for (auto it = m_mapSlider.constBegin(); it != m_mapSlider.constEnd(); ++it) {
        it.value()->setVisible(bShow);
        const int nSlot = static_cast<int>(m_lstSliders.indexOf(it.value()));
        if (nSlot >= 0)
            m_lstSliderLabels[nSlot]->setVisible(bShow);
    }
    if (m_plan.bSeveralSliderLayouts)
        m_pNextLayout->setVisible(bShow);
}

QString CRadioPanel::ButtonStatusList() const
{
    QStringList lstEntries;
    for (auto it = m_mapPlaceButtons.constBegin(); it != m_mapPlaceButtons.constEnd(); ++it)
        lstEntries << QString("%1=%2").arg(it.key(), IsButtonOn(it.key()) ? "On" : "Off");
    for (auto it = m_mapDropdownButton.constBegin(); it != m_mapDropdownButton.constEnd(); ++it)
        lstEntries << QString("@%1=%2").arg(it.key(), m_mapDropdownValue.value(it.key()));
    return lstEntries.join(',');
}
