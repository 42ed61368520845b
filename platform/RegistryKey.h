#pragma once

// One open registry key, as a Windows registry key handle is (see RegistryStore.h for
// where keys and values are kept). Every operation returns a Windows error number:
// 0 success, 2 not found (ERROR_FILE_NOT_FOUND), 5 access denied, 6 no key open,
// 87 bad argument, 1018 the key was deleted while open, 1630 a typed read of a value
// of another kind. Writes land on disk before they return, so other processes see them.
//
// An object is used on one thread at a time; several objects (in one or several
// processes) may work on the same keys. Each read first re-reads the settings file when
// another process changed it (QSettings notices a change by the file's size and its
// modification time in milliseconds). Values live three levels down or deeper
// ("Software\<Org>\<App>\..."); the two levels above hold only keys.

#include "platform/RegistryStore.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

class QSettings;

namespace platform {

class CRegistryKey {
public:
    CRegistryKey();
    ~CRegistryKey();
    CRegistryKey(CRegistryKey&& other) noexcept;
    CRegistryKey& operator=(CRegistryKey&& other) noexcept;
    CRegistryKey(const CRegistryKey&) = delete;
    CRegistryKey& operator=(const CRegistryKey&) = delete;

    // Opens an existing key: a backslash path below the root, or below an open key.
    // An empty path opens the root (or the same key again). On failure the object is
    // left as it was.
    uint32_t Open(RegistryRoot eRoot, const QString& strPath, uint32_t nAccess = RegAccess::Read);
    uint32_t Open(const CRegistryKey& parent, const QString& strSubKey, uint32_t nAccess = RegAccess::Read);

    // Opens the key, creating it and any missing keys above it. *pbCreated tells
    // whether the key itself was new.
    uint32_t Create(RegistryRoot eRoot, const QString& strPath, uint32_t nAccess = RegAccess::AllAccess,
                    bool* pbCreated = nullptr);
    uint32_t Create(const CRegistryKey& parent, const QString& strSubKey, uint32_t nAccess = RegAccess::AllAccess,
                    bool* pbCreated = nullptr);

    void Close();
    bool IsOpen() const { return m_bOpen; }
    RegistryRoot Root() const { return m_eRoot; }
    // The key's path below the root in its stored spelling ("Software\Amateur Radio\...").
    QString Path() const;
    uint32_t Access() const { return m_nAccess; }

    // The value's kind and its data as Windows holds it (REG_SZ as UTF-16LE with its
    // terminating zero, REG_DWORD as 4 little-endian bytes). Either output may be null,
    // so a null data pointer asks only for kind and size. The name "" is the default value.
    uint32_t QueryValue(const QString& strName, uint32_t* pnType, QByteArray* pabyData, uint32_t* pnSize = nullptr) const;
    bool ValueExists(const QString& strName) const;

    // Typed reads: 1630 (ERROR_UNSUPPORTED_TYPE) when the value has another kind.
    // QueryString accepts REG_SZ and REG_EXPAND_SZ (returned unexpanded); the text ends
    // at its first zero character.
    uint32_t QueryString(const QString& strName, QString& strValue) const;
    uint32_t QueryDWord(const QString& strName, uint32_t& nValue) const;
    uint32_t QueryBinary(const QString& strName, QByteArray& abyValue) const;

    // Writes a value of any kind from its Windows data; replaces a value of the same
    // name (compared case-insensitively) whatever its kind was.
    uint32_t SetValue(const QString& strName, uint32_t nType, const QByteArray& abyData);
    uint32_t SetString(const QString& strName, const QString& strValue);
    uint32_t SetExpandString(const QString& strName, const QString& strValue);
    uint32_t SetDWord(const QString& strName, uint32_t nValue);
    uint32_t SetBinary(const QString& strName, const QByteArray& abyValue);

    // Names of the sub-keys and of the values, sorted case-insensitively.
    uint32_t EnumKeys(QStringList& astrNames) const;
    uint32_t EnumValues(QStringList& astrNames) const;

    uint32_t DeleteValue(const QString& strName);
    // Deletes a sub-key with all its sub-keys and values (as RegDeleteTree does).
    uint32_t DeleteKey(const QString& strSubKey);

    // Writes pending changes and re-reads what other processes wrote.
    uint32_t Flush();

private:
    uint32_t OpenOrCreate(RegistryRoot eRoot, const QStringList& astrPath, uint32_t nAccess, bool bCreate,
                          bool* pbCreated);
    uint32_t CheckWritable() const;
    bool KeyStillExists() const;
    // The stored (escaped) key of a value in the settings file; empty when absent.
    QString FindStoredValue(const QString& strName) const;
    QString ValueKeyFor(const QString& strStored) const;

    RegistryRoot m_eRoot = RegistryRoot::CurrentUser;
    QStringList m_astrPath;  // decoded names, stored spelling; empty = the root
    QString m_strFolder;     // folder of "Software\<Org>" and deeper keys
    QString m_strFile;       // settings file of keys three levels deep or more
    QString m_strGroup;      // escaped QSettings group inside it ("" = the file's top)
    uint32_t m_nAccess = 0;
    bool m_bOpen = false;
    std::unique_ptr<QSettings> m_pSettings;
};

}  // namespace platform
