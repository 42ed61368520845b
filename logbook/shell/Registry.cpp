#include "logbook/shell/Registry.h"

#include "platform/RegistryKey.h"
#include "station/core/IfcException.h"
#include "station/core/ZLVRegistry.h"

#include <QCoreApplication>
#include <QLocale>
#include <QtEndian>
#include <optional>

namespace {

const QString kSection = QStringLiteral("Options");

// The stored text of the value, or nothing when it is missing or not text.
std::optional<QString> ReadText(const QString& strKeyPath, const QString& strName)
{
    ifc::CZLVRegistry registry;
    if (!registry.OpenKey(u'\\' + strKeyPath, false))
        return std::nullopt;
    ifc::RegistryValueType eType = ifc::RegistryValueType::Unknown;
    uint32_t nSize = 0;
    if (!registry.GetValueInfo(strName, eType, nSize))
        return std::nullopt;
    try {
        return registry.ReadString(strName);
    } catch (const ifc::CIfcException&) {
        return std::nullopt;
    }
}

}  // namespace

CRegistry::CRegistry(const QString& strProgram) : m_strProgram(strProgram) {}

QString CRegistry::GetOptionsKeyPath() const
{
    const QString strProgram = m_strProgram.isEmpty() ? QCoreApplication::applicationName() : m_strProgram;
    return QStringLiteral("Software\\Amateur Radio\\%1\\%2").arg(strProgram, kSection);
}

bool CRegistry::ReadFlag(const QString& strName, bool bDefault) const
{
    return ReadInt(strName, bDefault ? 1 : 0) == 1;
}

int CRegistry::ReadInt(const QString& strName, int nDefault) const
{
    ifc::CZLVRegistry registry;
    if (!registry.OpenKey(u'\\' + GetOptionsKeyPath(), false))
        return nDefault;
    ifc::RegistryValueType eType = ifc::RegistryValueType::Unknown;
    uint32_t nSize = 0;
    if (!registry.GetValueInfo(strName, eType, nSize) || eType != ifc::RegistryValueType::Integer || nSize != 4)
        return nDefault;
    uint32_t nValue = 0;
    try {
        registry.ReadValue(strName, &nValue, sizeof(nValue), eType);
    } catch (const ifc::CIfcException&) {
        return nDefault;
    }
    return static_cast<int>(qFromLittleEndian(nValue));
}

QString CRegistry::ReadString(const QString& strName, const QString& strDefault) const
{
    return ReadText(GetOptionsKeyPath(), strName).value_or(strDefault);
}

double CRegistry::ReadDate(const QString& strName, double dtDefault) const
{
    const QString strText = ReadString(strName, QString()).trimmed();
    if (strText.isEmpty())
        return dtDefault;
    bool bOk = false;
    const double dValue = QLocale::c().toDouble(strText, &bOk);
    return bOk ? dValue : dtDefault;
}

CRegistry::Rect CRegistry::ReadRect(const QString& strName, const Rect& rcDefault) const
{
    const QStringList astrParts = ReadString(strName + QStringLiteral(" rect"), QString()).split(u',');
    if (astrParts.size() != 4)
        return rcDefault;
    int anValues[4] = {};
    for (int i = 0; i < 4; ++i) {
        bool bOk = false;
        anValues[i] = astrParts[i].trimmed().toInt(&bOk);
        if (!bOk)
            return rcDefault;
    }
    Rect rc;
    rc.top = anValues[0];
    rc.bottom = anValues[1];
    rc.left = anValues[2];
    rc.right = anValues[3];
    return rc;
}

namespace {

// Opens (creating when needed) the options key for one write.
bool OpenForWrite(const QString& strKeyPath, platform::CRegistryKey& key)
{
    return key.Create(platform::RegistryRoot::CurrentUser, strKeyPath) == 0;
}

}  // namespace

void CRegistry::WriteInt(const QString& strName, int nValue) const
{
    platform::CRegistryKey key;
    if (OpenForWrite(GetOptionsKeyPath(), key))
        key.SetDWord(strName, static_cast<uint32_t>(nValue));
}

void CRegistry::WriteString(const QString& strName, const QString& strValue) const
{
    platform::CRegistryKey key;
    if (OpenForWrite(GetOptionsKeyPath(), key))
        key.SetString(strName, strValue);
}

QString CRegistry::FormatDate(double dtValue)
{
    // Dates before 1899-12-30 are negative; their sign is kept so they read back as written.
    QString strText = QString::number(dtValue < 0 ? -dtValue : dtValue, 'f', 20);
    if (strText.startsWith(QStringLiteral("0.")))
        strText.remove(0, 1);
    return dtValue < 0 ? u'-' + strText : strText;
}

void CRegistry::WriteDate(const QString& strName, double dtValue) const
{
    WriteString(strName, FormatDate(dtValue));
}

void CRegistry::WriteRect(const QString& strName, const Rect& rc) const
{
    WriteString(strName + QStringLiteral(" rect"),
                QStringLiteral("%1,%2,%3,%4").arg(rc.top).arg(rc.bottom).arg(rc.left).arg(rc.right));
}

void CRegistry::WriteStringList(const QString& strName, const QStringList& astrValues) const
{
    QByteArray abyData;
    for (const QString& strValue : astrValues) {
        for (const QChar ch : strValue) {
            abyData.append(static_cast<char>(ch.unicode() & 0xFF));
            abyData.append(static_cast<char>(ch.unicode() >> 8));
        }
        abyData.append(2, '\0');
    }
    platform::CRegistryKey key;
    if (OpenForWrite(GetOptionsKeyPath(), key))
        key.SetBinary(strName + u'W', abyData);
}

CRegistry& GetRegistry()
{
    static CRegistry registry;
    return registry;
}

bool ReadOptionsProfileFlag(const QString& strName, bool bDefault)
{
    return GetRegistry().ReadFlag(strName, bDefault);
}

int ReadOptionsProfileInt(const QString& strName, int nDefault)
{
    return GetRegistry().ReadInt(strName, nDefault);
}

QString GetOptionsProfileString(const QString& strName, const QString& strDefault)
{
    return GetRegistry().ReadString(strName, strDefault);
}
