#pragma once

// The on/off buttons of the radios that speak Kenwood-style text CAT (Kenwood, the Yaesu text
// models and the SDR programs): per model and button, the command that switches it on, the
// one that switches it off, the query that reads its state and the rule that turns the
// query's answer into on or off. Built once at start-up, read-only afterwards.
//
// Commands: with an empty off command every press sends the on command. A '*' at position i
// (i >= 2) of the chosen command is replaced by character i - 2 of the get command's answer
// (positions beyond the answer keep their '*').
// On-state rules, in order: empty get command -> off, nothing sent; "a|b" -> on when the
// answer equals one alternative; "-*-" on "TS-2000" / "TS-990" -> the receiver rule (see
// IsOnState); "value-start-length" -> on when that part of the answer equals the value;
// otherwise on when the answer equals the on-state text itself.

#include "rig/cat/RadioItemGroup.h"

#include <QString>

class CConnection;

class CKenwoodOnOffButton {
public:
    CKenwoodOnOffButton(const char16_t* pszName, const char16_t* pszOn, const char16_t* pszOff, const char16_t* pszGet,
                        const char16_t* pszOnState)
        : m_pszName(pszName), m_pszOn(pszOn), m_pszOff(pszOff), m_pszGet(pszGet), m_pszOnState(pszOnState)
    {
    }

    const char16_t* m_pszName;
    const char16_t* m_pszOn;
    const char16_t* m_pszOff;
    const char16_t* m_pszGet;
    const char16_t* m_pszOnState;

    QString Name() const { return QString::fromUtf16(m_pszName); }
    QString On() const { return QString::fromUtf16(m_pszOn); }
    QString Off() const { return QString::fromUtf16(m_pszOff); }
    QString Get() const { return QString::fromUtf16(m_pszGet); }
    QString OnState() const { return QString::fromUtf16(m_pszOnState); }

    // The command a press sends for the wanted state (before placeholders are filled).
    QString ChooseCommand(bool bOn) const;
    // Replaces the '*' placeholders from the state answer.
    static QString FillPlaceholders(const QString& strCommand, const QString& strAnswer);
    // Rules 2 to 5 on a state answer; the receiver rule reads the connection's remembered
    // states of "Main" and "Sub" (none: both off).
    bool IsOnState(const QString& strAnswer, const QString& strModel, const CConnection* pConnection) const;

    // Reads the state (1 on, 0 off): off without a query when the get command is empty.
    int ReadState(CConnection& connection, const QString& strModel) const;
    // Switches the button: chooses the command, fills placeholders from the get command's
    // answer, sends it. The send's result.
    bool Press(CConnection& connection, bool bOn) const;

    // "On = %s,Off = %s,Get = %s,On = %s,Tooltip = %s".
    QString Describe(const QString& strTooltip) const;
};

using OnOffButtonMap = RadioItemMap<CKenwoodOnOffButton>;
using OnOffButtonGroup = RadioItemGroup<CKenwoodOnOffButton>;

// The table, built during start-up (30 models, 747 buttons).
const OnOffButtonMap& KenwoodOnOffButtonTable();
extern const OnOffButtonMap& g_mapKenwoodOnOffButtons;

// The model's buttons, or none.
const OnOffButtonGroup* FindKenwoodOnOffModel(const QString& strModel);
// The button, or none when the model or the name is unknown (exact comparison).
std::shared_ptr<const CKenwoodOnOffButton> FindKenwoodOnOffButton(const QString& strModel, const QString& strName);
