#pragma once

// The program's preferences: a modal sheet of pages, each known by its number: 1 radio
// options (the serial read time-out, the power-off question and its answer, "Display
// timeout warnings"), 7 out-of-band warnings, 8 mouse wheel (the four tuning steps),
// 10 theme and toolbars (theme style, colour scheme, toolbar text). Page -1 opens the
// first page. OK saves every value and sends "RegisteredMessage::nMsgNewSettings" to the
// window given for it; Cancel changes nothing.

#include "rig/favourites/PrefsValues.h"

#include <QDialog>
#include <QMap>

class QCheckBox;
class QComboBox;
class QSpinBox;
class QTabWidget;

class CPrefsSheet : public QDialog {
    Q_OBJECT
public:
    enum Page { kDefaultPage = -1, kRadioOptions = 1, kOutOfBand = 7, kMouseWheel = 8, kTheme = 10 };

    // pSettingsTarget receives "RegisteredMessage::nMsgNewSettings" after OK (may be null).
    CPrefsSheet(QWidget* pOwner, int nPage, QObject* pSettingsTarget);

    int CurrentPage() const;
    void SetPage(int nPage);
    // The values the pages show now.
    CPrefsValues Values() const;

    QSpinBox* RxTimeout() const { return m_pRxTimeout; }
    QCheckBox* PowerOffPrompt() const { return m_pPowerOffPrompt; }
    QCheckBox* PowerOff() const { return m_pPowerOff; }
    QCheckBox* TimeoutWarnings() const { return m_pTimeoutMsg; }
    QCheckBox* OutOfBand() const { return m_pOOB; }
    QSpinBox* WheelStep(int i) const { return m_apWheel[i]; }
    QComboBox* ThemeStyle() const { return m_pTheme; }
    QComboBox* ColourScheme() const { return m_pScheme; }
    QCheckBox* ToolbarText() const { return m_pToolbarText; }

    void accept() override;

private:
    void Show(const CPrefsValues& values);

    QObject* m_pSettingsTarget;
    QTabWidget* m_pTabs = nullptr;
    QSpinBox* m_pRxTimeout = nullptr;
    QCheckBox* m_pPowerOffPrompt = nullptr;
    QCheckBox* m_pPowerOff = nullptr;
    QCheckBox* m_pTimeoutMsg = nullptr;
    QCheckBox* m_pOOB = nullptr;
    QSpinBox* m_apWheel[4] = {};
    QComboBox* m_pTheme = nullptr;
    QComboBox* m_pScheme = nullptr;
    QCheckBox* m_pToolbarText = nullptr;
};
