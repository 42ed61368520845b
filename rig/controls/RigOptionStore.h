#pragma once

// The rig program's option store: section "Options" of its registry key
// ("Software\Amateur Radio\ZelvaneRig\Options" of the current user). Values keep their
// registry kind: texts are REG_SZ, integers REG_DWORD, raw bytes REG_BINARY. A missing
// value reads as the default; reads and writes report nothing, as the program's own
// option calls do.

#include <QByteArray>
#include <QString>
#include <optional>

namespace RigOptions {

// The registry key of the option section ("Software\Amateur Radio\ZelvaneRig\Options").
QString OptionKeyPath();

// Integer: a REG_DWORD, or a text holding a decimal number (hand-edited or older values);
// anything else reads as the default.
int ReadInt(const QString& strName, int nDefault);
void WriteInt(const QString& strName, int nValue);

// Text: a REG_SZ (or REG_EXPAND_SZ, unexpanded); any other kind reads as the default.
QString ReadString(const QString& strName, const QString& strDefault = QString());
void WriteString(const QString& strName, const QString& strValue);

// Raw bytes of any kind; nothing when the value is missing.
std::optional<QByteArray> ReadBytes(const QString& strName);
void WriteBytes(const QString& strName, const QByteArray& abyValue);

bool Exists(const QString& strName);

// The value name under which a member of the program's settings set is kept: "Settings "
// and the member's name padded with " ...." to 30 characters, then ":"
// ("Settings m_wListenerPort ..............:").
QString SettingsValueName(const QString& strMember);
void Remove(const QString& strName);

}  // namespace RigOptions
