#pragma once

// The panel of a radio window: the model's buttons in their places, the dropdown buttons
// with their option menus, the side meters and status texts, the two frequency displays
// and the slider strip, laid out from a PanelPlan. Columns and rows that hold nothing are
// left out of the layout, so the used groups sit together. The panel only shows and
// reports: a press, a menu choice or a slider move becomes a signal for the radio window,
// which queues the radio request; results come back through the Set... calls.

#include "rig/radio-view/widgets/PanelPlan.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

class QGridLayout;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QSlider;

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

private:
    QPushButton* MakeButton(const QString& strName, int nStyle, const QString& strTooltip);
    void PaintButton(QPushButton* pButton, bool bOn);
    void OnDropdownButton(QPushButton* pButton);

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
    QString m_strMenuText;
    int m_nMenuCommandCount = 0;
    int m_nSliderLayout = 0;
    bool m_bBuilt = false;
    bool m_bSlidersOn = true;
};
