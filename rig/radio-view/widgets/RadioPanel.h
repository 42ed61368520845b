#pragma once

// The panel of a radio window: the model's buttons in their places, the dropdown buttons
// with their option menus, the side meters and status texts, the two frequency displays
// and the slider strip, laid out from a PanelPlan. Columns and rows that hold nothing are
// left out of the layout, so the used groups sit together. The panel only shows and
// reports: a press, a menu choice or a slider move becomes a signal for the radio window,
// which queues the radio request; results come back through the Set... calls.

#include "rig/radio-view/widgets/PanelPlan.h"
#include "rig/radio-view/widgets/MemoryChannelWindow.h"
#include "rig/radio-view/widgets/SelectToneWindow.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

class QGridLayout;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QSlider;
class CRadioView;
struct CControlSettings;

class CRadioPanel : public QWidget {
    Q_OBJECT
public:
    // Command id of the first option of a dropdown menu, and of its "Close" item.
    static constexpr int kFirstOptionCommand = 33544;
    static constexpr int kCloseCommand = 113;

    explicit CRadioPanel(QWidget* pParent = nullptr);

    // Builds the panel once for the plan; nSliderLayout is the layout to show first.
    void BuildPanel(const PanelPlan& plan, int nSliderLayout);
    const PanelPlan& Plan() const { return m_plan; }

    // Button by name (places and dropdowns); null when not on the panel.
    QPushButton* ButtonByName(const QString& strName) const;
    QPushButton* ButtonByLowerName(const QString& strLowerName) const;
    QSlider* SliderByName(const QString& strName) const;
    QPushButton* NextLayoutButton() const { return m_pNextLayout; }
    QLabel* MainDisplay() const { return m_pDispMain; }
    QLabel* SubDisplay() const { return m_pDispSub; }
    int SliderLayout() const { return m_nSliderLayout; }
    QStringList SideMeterLabels() const;
    QLabel* StatusTexts() const { return m_pStatusTexts; }
    // The second bar meter (hidden until the radio reports a second meter).
    QProgressBar* SubBarMeter() const { return m_pSubBarMeter; }
    void SetSubBarMeter(int nValue, int nMax, const QString& strText);
    // Point size of the panel's font for a display size: 8 Small (0), 9 Medium (1),
    // 10 Large (2), 12 X Large (3); any other size 8.
    static int PointSizeOfDisplaySize(int nDisplaySize);

    // Joins the panel to its radio view: presses by name from other windows and programs
    // run this panel's own button handler, a memory channel chosen in the memory-channel
    // window is selected through the view, and new settings recolour the panel.
    void AttachView(CRadioView* pView);

    // "RegisteredMessage::nMsgNewSettings": colours and font from the settings set.
    void ApplySettings(const CControlSettings& settings);
    // The layout exchange with the layout editor ("RegisteredMessage::nMsgSetLayout" and
    // "RegisteredMessage::nMsgGetLayout").
    void OnSetLayout(const LayoutRecord& record) const { WriteLayoutRecord(record); }
    void OnGetLayout(LayoutRecord& record) const { FillLayoutRecord(m_plan, record); }

    // Press by name (the panel's own handler); false when the panel has no such button.
    bool PressButtonByName(const QString& strName);
    // Feature windows kept by the panel (null before their first use).
    CMemoryChannelWindow* MemoryChannelWindow() const { return m_pMemoryChannelWnd; }
    CSelectToneWindow* ToneWindow(int nMode) const { return nMode == 0 ? m_pRxToneWnd : m_pTxToneWnd; }

    // State from the radio.
    bool IsButtonOn(const QString& strName) const;
    void SetButtonState(const QString& strName, bool bOn);
    void SetDropdownValue(const QString& strName, const QString& strValue);
    QString DropdownValue(const QString& strName) const { return m_mapDropdownValue.value(strName); }
    void SetFrequencyText(const QString& strMain, const QString& strSub = QString());
    void SetSliderValue(const QString& strName, int nValue);

    // The button's name is its caption up to the first line break (at most 1024 characters).
    static QString ButtonName(const QString& strCaption);
    // A dropdown button's caption may read "name: value"; the name is the part before ':'.
    static QString DropdownNameOfCaption(const QString& strCaption);

    // The user's actions.
    void PressButton(QPushButton* pButton);
    // Builds the dropdown's menu (title line, options with separators for empty labels,
    // "Select..." and "Close"); the caller shows it.
    QMenu* BuildDropdownMenu(const QString& strName);
    // Runs a command of the last dropdown menu (kFirstOptionCommand + i).
    void RunMenuCommand(int nCommand);
    void StepSliderLayout();
    void ApplySliderLayout(int nLayout);
    // "Slider &Controls": shows or hides the whole strip (and the next-layout button when
    // there are several layouts).
    void ShowSliders(bool bShow);
    bool SlidersShown() const { return m_bSlidersOn; }
    bool HasSliders() const { return m_plan.nSliderRowCount > 0; }

    // "name=On|Off,...,@dropdown=value,..."
    QString ButtonStatusList() const;

signals:
    // A button press: the name and the requested state (the opposite of the shown state
    // for a place button, off for others).
    void ButtonPressed(const QString& strName, bool bOn);
    void DropdownChosen(const QString& strName, int nIndex);
    // "Select..." of a dropdown menu.
    void DropdownSelectWindow(const QString& strName);
    void SliderMoved(const QString& strName, int nValue);
    void SliderLayoutChanged(int nLayout);
    // A mapped button whose target is a user CAT command or macro.
    void MappedCustomAction(const QString& strCategory, const QString& strTarget);
    // A memory channel chosen in the memory-channel window.
    void MemoryChannelChosen(int nChannel);
    // A tone chosen in a tone window (mode 0 receive, 1 transmit, 2 the FT-847 family's
    // CTCSS dialog) with its index in the model's tone list.
    void ToneChosen(int nMode, int nIndex);
    // "Menu" on the K3, KX3 and KX2: the Elecraft extended-menu dialog instead of a press.
    void ElecraftMenuRequested();

private:
    QPushButton* MakeButton(const QString& strName, int nStyle, const QString& strTooltip);
    void PaintButton(QPushButton* pButton, bool bOn);
    void OnDropdownButton(QPushButton* pButton);
    bool OpenFeatureWindow(const QString& strName);
    QFont ButtonFont() const;

    PanelPlan m_plan;
    QHash<QString, QPushButton*> m_mapButtonCtrl;
    QHash<QString, QPushButton*> m_mapLowerNames;
    QHash<QString, QPushButton*> m_mapPlaceButtons;
    QHash<QString, QPushButton*> m_mapDropdownButton;
    QHash<QString, bool> m_mapButtonState;
    QHash<QString, QString> m_mapDropdownValue;
    QHash<QString, QSlider*> m_mapSlider;
    QList<QSlider*> m_lstSliders;
    QList<QLabel*> m_lstSliderLabels;
    QList<QLabel*> m_lstMeterLabels;
    QList<QProgressBar*> m_lstSideMeters;
    QLabel* m_pStatusTexts = nullptr;
    QLabel* m_pDispMain = nullptr;
    QLabel* m_pDispSub = nullptr;
    QPushButton* m_pNextLayout = nullptr;
    QProgressBar* m_pSubBarMeter = nullptr;
    CMemoryChannelWindow* m_pMemoryChannelWnd = nullptr;
    CSelectToneWindow* m_pRxToneWnd = nullptr;
    CSelectToneWindow* m_pTxToneWnd = nullptr;
    QString m_strButtonFont;
    QString m_strMenuText;
    int m_nMenuCommandCount = 0;
    int m_nSliderLayout = 0;
    bool m_bBuilt = false;
    bool m_bSlidersOn = true;
};
