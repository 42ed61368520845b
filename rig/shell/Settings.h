#pragma once

// The rig program's user settings set: the flags and values the main frame, its commands,
// the text-command server and the sound parts read. The application loads it once at
// start; whoever changes a member saves the whole set.
//
// Each member is kept in section "Options" of the program's key
// ("Software\Amateur Radio\ZelvaneRig\Options") under "Settings " and the member's label
// ("Settings m_wListenerPort ..............:"): integers as REG_DWORD, texts as REG_SZ.
// A missing value, or one of another kind, reads as the default.

#include <QString>
#include <QStringList>
#include <cstdint>

class CSettings {
public:
    static constexpr uint16_t kDefaultListenerPort = 7809;

    enum class ExchangeKind { Defaults, Load, Save, List };

    CSettings() { Exchange(ExchangeKind::Defaults); }

    // One pass over the member table: every member to its default, read from or written to
    // the store, or one line per member into *pLines ("<label> <value>").
    //
    // Other parts of the program also store some members directly (the radio view its
    // layout size, the preferences their options). So that a copy read earlier does not
    // put back an old value, a save writes the members that differ from the values this
    // set last loaded or saved; a set never loaded or saved writes every member.
    void Exchange(ExchangeKind eKind, QStringList* pLines = nullptr);
    void Load() { Exchange(ExchangeKind::Load); }
    void Save() { Exchange(ExchangeKind::Save); }
    QStringList Lines()
    {
        QStringList lstLines;
        Exchange(ExchangeKind::List, &lstLines);
        return lstLines;
    }

    // The member's label: its name and one blank padded with "." to 30 characters, then ":".
    static QString Label(const QString& strMember);
    // The store's value name of a member ("Settings " and its label).
    static QString ValueName(const QString& strMember);
    // The store's key path of the settings.
    static QString KeyPath();

    int m_bEnableVoice = 0;
    int m_bToolbarText = 1;
    int m_bTabsShowTabs = 1;
    int m_bEnableIPLog = 0;
    int m_bCommsTimeoutMsg = 1;
    int m_bSpeakTooltips = 0;
    int m_bOOB = 0;
    int m_bFaveMarkers = 1;
    int m_bQuickMarkers = 1;
    int m_bAutoCenterFine = 0;
    uint16_t m_wListenerPort = kDefaultListenerPort;
    int m_bListenerStart = 1;
    int m_bListenerAny = 0;
    // The theme style and colour scheme, the same values the display settings keep.
    int m_nPaintTheme = 3;
    int m_nSystemTheme = 7;
    // The sound card's input (line-in and microphone levels) and output (volume) names;
    // empty: the system's default device.
    QString m_strSoundcardInput;
    QString m_strSoundcardOutput;
    // The radio view's "Layout Size".
    int m_nDisplaySize = 0;

private:
    // The member lines as last loaded or saved; empty before the first load or save.
    QStringList m_lstStored;
};
