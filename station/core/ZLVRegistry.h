#pragma once

// Typed read access to one registry key at a time (the registry of this platform is
// described in platform/RegistryStore.h).

#include "platform/RegistryKey.h"
#include "station/core/ZLVObject.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace ifc {

class CStrings;

// The kind of a registry value, numbered as the registry numbers it; every other kind
// reads as Unknown.
enum class RegistryValueType : uint32_t {
    Unknown = 0,
    String = 1,        // text
    ExpandString = 2,  // expandable text, returned unexpanded
    Binary = 3,        // raw bytes
    Integer = 4,       // 32-bit number
};

class CZLVRegistry : public CZLVObject {
public:
    // No key is open after construction. The defaults are the user's settings, read
    // access (KEY_READ) and read-only (no flush when the key is closed).
    explicit CZLVRegistry(platform::RegistryRoot hRootKey = platform::RegistryRoot::CurrentUser,
                          uint32_t samAccess = platform::RegAccess::Read, bool bReadOnly = true);
    ~CZLVRegistry() override;
    CZLVRegistry(const CZLVRegistry&) = delete;
    CZLVRegistry& operator=(const CZLVRegistry&) = delete;

    // Opens (with bCreate: opens or creates) a key with the current access mask. A path
    // that begins with a backslash starts at the root; any other path is taken below the
    // open key when one is open, else below the root. On success the previous key is
    // closed and the new key and its path are kept; on failure nothing changes.
    bool OpenKey(const QString& strKeyPath, bool bCreate);
    // Closes the open key, flushing it first unless the object is read-only.
    void CloseKey();

    // The value as text: empty when it is missing or empty. Throws CIfcRegistryException
    // "Failed to get data for \"%s\"." when it cannot be read and "Invalid data type for
    // \"%s\"." when it is neither text nor expandable text.
    QString ReadString(const QString& strName);
    // Reads the value's data into the buffer of nBufferSize bytes and returns the number
    // of bytes read (with no buffer, only the size). Throws "Failed to get data for
    // \"%s\"." when the value is missing, no key is open or the buffer is too small.
    uint32_t ReadValue(const QString& strName, void* pBuffer, uint32_t nBufferSize, RegistryValueType& eType);
    // Kind and size in bytes of the value, without reading it; false when it does not exist.
    bool GetValueInfo(const QString& strName, RegistryValueType& eType, uint32_t& nSize);
    bool ValueExists(const QString& strName);
    // Empties the list and fills it with the names of the open key's sub-keys.
    void GetSubKeyNames(CStrings& list);
    // The access mask of every later open or create.
    void SetAccess(uint32_t samAccess) { m_samAccess = samAccess; }

    platform::RegistryRoot GetRootKey() const { return m_hRootKey; }
    bool IsKeyOpen() const { return m_hKey != nullptr; }
    const QString& GetKeyPath() const { return m_strKeyPath; }
    bool IsReadOnly() const { return m_bReadOnly; }
    uint32_t GetAccess() const { return m_samAccess; }

private:
    platform::RegistryRoot m_hRootKey;
    std::unique_ptr<platform::CRegistryKey> m_hKey;  // none while no key is open
    QString m_strKeyPath;
    bool m_bReadOnly;
    uint32_t m_samAccess;
};

}  // namespace ifc
