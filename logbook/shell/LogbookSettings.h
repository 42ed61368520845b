#pragma once

// The logbook's key and value settings files in the product folder:
//
//   <?xml version="1.0"?>
//   <!-- do-not-edit banner naming SettingsBase -->
//   <ZLV xml:lang="EN" Description="User settings" Created="07-Mar-2024 18:05">
//     <ListenerDatabase>My Logbook</ListenerDatabase>
//     <SMTPServerPassword protected="Yes">9f3a...</SMTPServerPassword>
//     ...
//   </ZLV>
//
// One child per key; protected keys hold their value encrypted for the user (hex text).
// Values are texts: integers "%d", reals "%.20f", lists joined by a line feed.

#include <QHash>
#include <QString>
#include <QStringList>

struct SettingsDefault {
    const char16_t* pszKey;
    const char16_t* pszText;  // null: the number is the default
    int nValue;
};
extern const SettingsDefault g_aSettingsDefaults[];
extern const int g_nSettingsDefaults;

class CSettingsBase {
public:
    explicit CSettingsBase(const QString& strFileName) : m_strFileName(strFileName) {}
    virtual ~CSettingsBase() = default;

    virtual void SetDefaults() = 0;
    virtual void GetProtectedKeys(QStringList& astrKeys) const = 0;

    void Load();
    void Save();
    QString GetFilePath() const;

    QString GetText(const QString& strKey) const { return m_map.value(strKey); }
    QString GetString(const QString& strKey) const { return GetText(strKey); }
    int GetInt(const QString& strKey) const;
    double GetDouble(const QString& strKey) const;
    const QStringList& GetArray(const QString& strKey);
    QString ReadValue(const QString& strKey);
    bool Contains(const QString& strKey) const { return m_map.contains(strKey) || m_protected.contains(strKey); }

    void SetString(const QString& strKey, const QString& strText) { m_map.insert(strKey, strText.isNull() ? QString(QLatin1String("")) : strText); }
    void SetInt(const QString& strKey, int nValue) { m_map.insert(strKey, QString::number(nValue)); }
    void SetDouble(const QString& strKey, double dValue) { m_map.insert(strKey, QString::number(dValue, 'f', 20)); }
    void SetArray(const QString& strKey, const QStringList& astrValues) { m_map.insert(strKey, astrValues.join(QLatin1Char('\n'))); }
    void SetProtected(const QString& strKey, const QString& strPlain);

    // Renames the keys whose value names a logbook database from the old to the new name.
    void RenameDatabase(const QString& strOld, const QString& strNew);

private:
    QString m_strFileName;
    QHash<QString, QString> m_map;
    QHash<QString, QString> m_protected;
    QStringList m_astrArray;
};

class CSettings : public CSettingsBase {
public:
    CSettings() : CSettingsBase(QStringLiteral("LogbookUserSettings.xml")) {}
    void SetDefaults() override;
    void GetProtectedKeys(QStringList& astrKeys) const override;
    void LoadAndCache();
    void SaveAndCache();
    void ResetToDefault(const QString& strKey);
    static int GetSlashedZero();
};

// The backup settings ("LogbookBackupSettings.xml").
class CBackupSettings : public CSettingsBase {
public:
    CBackupSettings() : CSettingsBase(QStringLiteral("LogbookBackupSettings.xml")) {}
    void SetDefaults() override;
    void GetProtectedKeys(QStringList&) const override {}
};
