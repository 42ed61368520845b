#pragma once

// Where the registry lives on this platform.
//
// The programs address their settings as Windows registry keys ("Software\Amateur
// Radio\<program>\..."). Each key "Software\<Org>\<App>" is one INI file of QSettings,
// exactly the file that QSettings("<Org>", "<App>") uses for the user's settings:
//
//   HKEY_CURRENT_USER   $XDG_CONFIG_HOME/<Org>/<App>.conf   (default ~/.config)
//   HKEY_LOCAL_MACHINE  $ZLV_SYSCONF_DIR/<Org>/<App>.conf   (default /etc/zelvane)
//
// Deeper keys are QSettings groups inside that file. The levels above the file map onto
// the file system: "Software" is the root folder, "Software\<Org>" its sub-folder.
// Other top-level keys than "Software" do not exist here.
//
// Names inside the store: key and value names are escaped before they reach QSettings
// or the file system ("%" -> "%25", "/" -> "%2F", "\" -> "%5C", and in file names a
// leading "." -> "%2E"), so callsigns such as "VP2E/K1ABC" stay one name. Two stored
// names are reserved and never produced by the escaping: "%key" marks a key that exists
// (so empty keys survive) and "%default" holds the key's unnamed default value.
// Key and value names compare case-insensitively, as on Windows; the spelling of the
// first creation is kept.
//
// Values keep their Windows kind. The stored text is "<kind>:<payload>":
//   "sz:<text>"          REG_SZ (1)          data: UTF-16LE text + terminating zero
//   "expand_sz:<text>"   REG_EXPAND_SZ (2)   as REG_SZ, returned unexpanded
//   "binary:<hex>"       REG_BINARY (3)      data: the bytes
//   "dword:<decimal>"    REG_DWORD (4)       data: 4 bytes little-endian
//   "hex(<n>):<hex>"     any kind n whose data has no cleaner form (e.g. a REG_SZ
//                        without its terminating zero, REG_MULTI_SZ 7)
// A stored text without a known prefix (written by hand) reads as REG_SZ.

#include <QString>
#include <QStringList>
#include <cstdint>

namespace platform {

enum class RegistryRoot {
    CurrentUser,   // HKEY_CURRENT_USER
    LocalMachine,  // HKEY_LOCAL_MACHINE
};

// Value kinds, numbered as Windows numbers them.
namespace RegType {
constexpr uint32_t None = 0;
constexpr uint32_t Sz = 1;
constexpr uint32_t ExpandSz = 2;
constexpr uint32_t Binary = 3;
constexpr uint32_t DWord = 4;
constexpr uint32_t MultiSz = 7;
}  // namespace RegType

// Access masks, numbered as Windows numbers them. Reads need QueryValue, enumeration of
// sub-keys needs EnumerateSubKeys, value writes need SetValue, creating sub-keys needs
// CreateSubKey.
namespace RegAccess {
constexpr uint32_t QueryValue = 0x0001;
constexpr uint32_t SetValue = 0x0002;
constexpr uint32_t CreateSubKey = 0x0004;
constexpr uint32_t EnumerateSubKeys = 0x0008;
constexpr uint32_t Notify = 0x0010;
constexpr uint32_t Delete = 0x00010000;
constexpr uint32_t Read = 0x00020019;       // KEY_READ
constexpr uint32_t Write = 0x00020006;      // KEY_WRITE
constexpr uint32_t AllAccess = 0x000F003F;  // KEY_ALL_ACCESS
}  // namespace RegAccess

class CRegistryStore {
public:
    // The folder that stands for the root's "Software" key.
    static QString RootFolder(RegistryRoot eRoot);

    // The settings file of "Software\<Org>\<App>" (whether or not it exists yet; the
    // spelling is taken as given).
    static QString SettingsFile(RegistryRoot eRoot, const QString& strOrg, const QString& strApp);

    // Splits a key path at backslashes; empty parts (leading, trailing or doubled
    // backslashes) are dropped.
    static QStringList SplitPath(const QString& strPath);

    // The escaping of names described above. bFileName also escapes a leading ".".
    static QString EncodeName(const QString& strName, bool bFileName = false);
    static QString DecodeName(const QString& strEncoded);
};

}  // namespace platform
