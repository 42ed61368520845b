#pragma once

// How the last radio was connected, the start-up options of the connect dialog and the
// saved connections ("presets"), kept in "ZLVConnectSettings.xml" in the program's data
// folder.
//
// File layout (UTF-8 XML):
//     <ZLV Description="User settings" Created="18-Dec-2026 01:37">
//       <Address>94</Address>
//       <Company>ICOM</Company>
//       ...one element per key, named after the key, its text the value...
//     </ZLV>
// The children's order carries no meaning. Every value is text, numbers as decimal text.
// "Presets" holds the preset lines joined with line feeds.
//
// Preset line: fields joined by "," without blanks:
//     <radio>,<port>,<speed>[,Addr:<CI-V address>][,CTS][,DTR][,RTS]
// "Addr:" only for an Icom (family 1) radio; a demonstration radio (family 6) is stored
// with port "None" and speed "0". Example: IC-7300,COM4,115200,Addr:94,DTR

#include <QMap>
#include <QString>
#include <QStringList>

// Key-value settings kept in an XML file in a folder.
class CSettingsBase {
public:
    CSettingsBase(const QString& strFolder, const QString& strFileName);
    virtual ~CSettingsBase() = default;

    virtual void SetDefaults() = 0;

    // Reads the file into the key map; keys absent from the file keep their values. A
    // missing, unreadable or malformed file, or a root other than "ZLV", changes nothing
    // (false). Unknown keys are kept and written back by the next Save.
    bool Load();
    // Writes the whole key map (false when the file cannot be written; the previous file
    // then stays as it was).
    bool Save() const;

    QString GetString(const QString& strKey) const { return m_mapValues.value(strKey); }
    // The value as a number; a text that does not begin with digits reads as 0.
    unsigned GetInt(const QString& strKey) const;
    void SetString(const QString& strKey, const QString& strValue) { m_mapValues.insert(strKey, strValue); }
    void SetInt(const QString& strKey, unsigned nValue) { m_mapValues.insert(strKey, QString::number(nValue)); }
    QString FilePath() const;
    bool FileExists() const;

    QMap<QString, QString> m_mapValues;
    QString m_strFolder;
    QString m_strFileName;
};

// One connection as the connect dialog stores it after it succeeded.
struct SConnectChoice {
    QString strCompany;
    QString strRadio;
    QString strPort;
    QString strSpeed;
    QString strAddress;
    bool bCTS = false;
    bool bDTR = false;
    bool bRTS = false;
};

class CConnectSettings : public CSettingsBase {
public:
    static constexpr const char* kFileName = "ZLVConnectSettings.xml";
    // The demonstration radio a new installation starts with.
    static constexpr const char16_t* kDemoRadio = u"TS-2000: Demo";

    explicit CConnectSettings(const QString& strFolder);

    void SetDefaults() override;

    // "Presets" split at line feeds (an empty value gives no lines), and stored back.
    QStringList GetPresets() const;
    void SetPresets(const QStringList& astrPresets);

    // After a successful connection: stores the choices, appends the connection's preset
    // line (sorted, without duplicates) and saves the file.
    bool StoreConnection(const SConnectChoice& choice);

    // First run (no settings file yet): the program connects to the demonstration radio
    // "TS-2000: Demo" on its own, and the demonstration preset is listed. Settings already
    // on disk are never touched. True when the demonstration radio was seeded and saved.
    bool SeedDemoConnection();
};

// The preset line of a connection (format above).
QString MakePresetLine(const SConnectChoice& choice);

// One row of the Preset page: the columns shown for a preset line.
struct SPresetRow {
    QString strCompany = QStringLiteral("- unknown -");
    QString strRadio;
    QString strPort;
    QString strSpeed;
    QString strAddress = QStringLiteral("-");
    QString strCTS = QStringLiteral("-");
    QString strDTR = QStringLiteral("-");
    QString strRTS = QStringLiteral("-");
    QString strLine;  // the preset line the row shows
};

// The row of a preset line; false for a line of fewer than three fields (not shown).
bool ParsePresetLine(const QString& strLine, SPresetRow& row);

// The string sort of the station library: ordinal, with "[" compared as a blank.
int CompareStringItems(const QString& a, const QString& b);
void SortStringItems(QStringList& astr);
