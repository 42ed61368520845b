#include "rig/controls/RigOptionStore.h"

#include "platform/RegistryKey.h"
#include "station/core/IfcException.h"
#include "station/core/ZLVRegistry.h"

#include <QtEndian>

namespace RigOptions {
namespace {

// Reads one value with its kind through the station library's registry reader; nothing
// when the section or the value does not exist.
std::optional<QByteArray> ReadRaw(const QString& strName, ifc::RegistryValueType& eType)
{
    ifc::CZLVRegistry reg;
    if (!reg.OpenKey(OptionKeyPath(), false))
        return std::nullopt;
    uint32_t nSize = 0;
    if (!reg.GetValueInfo(strName, eType, nSize))
        return std::nullopt;
    QByteArray abyData(static_cast<qsizetype>(nSize), '\0');
    try {
        const uint32_t nRead = reg.ReadValue(strName, abyData.data(), nSize, eType);
        abyData.truncate(static_cast<qsizetype>(nRead));
    } catch (const ifc::CIfcException&) {
        return std::nullopt;
    }
    return abyData;
}

QString TextOf(const QByteArray& abyData)
{
    QString strText;
    const qsizetype nChars = abyData.size() / 2;
    for (qsizetype i = 0; i < nChars; ++i) {
        const char16_t ch = qFromLittleEndian<char16_t>(abyData.constData() + 2 * i);
        if (ch == u'\0')
            break;
        strText.append(QChar(ch));
    }
    return strText;
}

void WriteValue(const QString& strName, uint32_t nType, const QByteArray& abyData)
{
    platform::CRegistryKey key;
    if (key.Create(platform::RegistryRoot::CurrentUser, OptionKeyPath()) != 0)
        return;
    key.SetValue(strName, nType, abyData);
}

}  // namespace

QString OptionKeyPath()
{
    return QStringLiteral("Software\\Amateur Radio\\ZelvaneRig\\Options");
}

int ReadInt(const QString& strName, int nDefault)
{
    ifc::RegistryValueType eType = ifc::RegistryValueType::Unknown;
    const std::optional<QByteArray> abyData = ReadRaw(strName, eType);
    if (!abyData)
        return nDefault;
    if (eType == ifc::RegistryValueType::Integer && abyData->size() == 4)
        return static_cast<int>(qFromLittleEndian<uint32_t>(abyData->constData()));
    if (eType == ifc::RegistryValueType::String || eType == ifc::RegistryValueType::ExpandString) {
        bool bOk = false;
        const int n = TextOf(*abyData).trimmed().toInt(&bOk);
        return bOk ? n : nDefault;
    }
    return nDefault;
}

void WriteInt(const QString& strName, int nValue)
{
    QByteArray abyData(4, '\0');
    qToLittleEndian<uint32_t>(static_cast<uint32_t>(nValue), abyData.data());
    WriteValue(strName, platform::RegType::DWord, abyData);
}

QString ReadString(const QString& strName, const QString& strDefault)
{
    ifc::RegistryValueType eType = ifc::RegistryValueType::Unknown;
    const std::optional<QByteArray> abyData = ReadRaw(strName, eType);
    if (!abyData)
        return strDefault;
    if (eType == ifc::RegistryValueType::String || eType == ifc::RegistryValueType::ExpandString)
        return TextOf(*abyData);
    return strDefault;
}

void WriteString(const QString& strName, const QString& strValue)
{
    platform::CRegistryKey key;
    if (key.Create(platform::RegistryRoot::CurrentUser, OptionKeyPath()) != 0)
        return;
    key.SetString(strName, strValue);
}

std::optional<QByteArray> ReadBytes(const QString& strName)
{
    ifc::RegistryValueType eType = ifc::RegistryValueType::Unknown;
    return ReadRaw(strName, eType);
}

void WriteBytes(const QString& strName, const QByteArray& abyValue)
{
    WriteValue(strName, platform::RegType::Binary, abyValue);
}

bool Exists(const QString& strName)
{
    ifc::CZLVRegistry reg;
    return reg.OpenKey(OptionKeyPath(), false) && reg.ValueExists(strName);
}

void Remove(const QString& strName)
{
    platform::CRegistryKey key;
    if (key.Open(platform::RegistryRoot::CurrentUser, OptionKeyPath(), platform::RegAccess::AllAccess) == 0)
        key.DeleteValue(strName);
}

QString SettingsValueName(const QString& strMember)
{
    QString strLabel = strMember + u' ';
    while (strLabel.size() < 30)
        strLabel += u'.';
    return QStringLiteral("Settings ") + strLabel + u':';
}

}  // namespace RigOptions
