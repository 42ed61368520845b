#include "rig/radio-view/RadioViewSettings.h"

#include "platform/RegistryKey.h"

namespace RadioViewSettings {
namespace {

QString KeyPath(const QString& strSection)
{
    return QStringLiteral("Software\\Amateur Radio\\ZelvaneRig\\") + strSection;
}

}  // namespace

int ReadInt(const QString& strSection, const QString& strName, int nDefault)
{
    platform::CRegistryKey key;
    if (key.Open(platform::RegistryRoot::CurrentUser, KeyPath(strSection)) != 0)
        return nDefault;
    uint32_t nValue = 0;
    if (key.QueryDWord(strName, nValue) == 0)
        return static_cast<int>(nValue);
    QString strValue;
    if (key.QueryString(strName, strValue) == 0) {
        bool bOk = false;
        const int n = strValue.trimmed().toInt(&bOk);
        if (bOk)
            return n;
    }
    return nDefault;
}

void WriteInt(const QString& strSection, const QString& strName, int nValue)
{
    platform::CRegistryKey key;
    if (key.Create(platform::RegistryRoot::CurrentUser, KeyPath(strSection)) != 0)
        return;
    key.SetDWord(strName, static_cast<uint32_t>(nValue));
}

unsigned TakeNextOwnerContext()
{
    int n = ReadInt(QStringLiteral("Settings"), QStringLiteral("NextOwnerContext"), 1);
    // A stored value outside 1..998 (edited by hand) starts the count again, so 0 never occurs.
    if (n < 1 || n > 998)
        n = 1;
    WriteInt(QStringLiteral("Settings"), QStringLiteral("NextOwnerContext"), n % 999 + 1);
    return static_cast<unsigned>(n);
}

}  // namespace RadioViewSettings
