#pragma once

// The rig program's option store (section "Options" of its settings) as far as the CAT engine
// reads it, and the user settings the engine depends on.

#include <QObject>
#include <QString>
#include <functional>

// Integer option from section "Options" ("CRemoteInit::mb_icom_use" ...); the default when
// the value is missing or not a number.
int ReadRigOptionInt(const QString& strName, int nDefault);
void WriteRigOptionInt(const QString& strName, int nValue);
// Text option from section "Options"; the default when the value is missing.
QString ReadRigOptionString(const QString& strName, const QString& strDefault = QString());
void WriteRigOptionString(const QString& strName, const QString& strValue);

// The user settings that the engine uses. One program-wide set.
struct CCommsSettings {
    int m_nCommsRxTimeout = 500;  // serial read-interval time-out in ms
    bool m_bPowerOffPrompt = true;  // ask before switching a radio off
    bool m_bPowerOff = true;        // the remembered answer
};
CCommsSettings& CommsSettings();

// Saves the settings set after the engine changed it (the settings layer installs this).
void SetCommsSettingsSaver(std::function<void()> fnSave);
void SaveCommsSettings();

// Asks whether to switch a radio off: parent window, content text; returns true for Yes and
// sets bDoNotAskAgain when the user ticked "Do not prompt again". The program's windows
// install it; without one the engine does not ask.
using PowerOffPrompt = std::function<bool(QObject* pParent, const QString& strContent, bool& bDoNotAskAgain)>;
void SetPowerOffPrompt(PowerOffPrompt fnPrompt);
PowerOffPrompt GetPowerOffPrompt();
