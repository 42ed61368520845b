#include "platform/dde/DDEItem.h"

#include "platform/CodePage.h"
#include "platform/dde/DDEServer.h"

#include <QHash>
#include <QMutex>
#include <QStringList>

namespace platform {
namespace {

constexpr int kSystemReplyBytes = 4096;

struct SFormatRegistry {
    QMutex mutex;
    QHash<QString, uint16_t> mapByName;
    QHash<uint16_t, QString> mapByNumber;
    uint16_t nNext = 0xC000;
};

SFormatRegistry& Formats()
{
    static SFormatRegistry registry;
    return registry;
}

}  // namespace

QString ClipboardFormatName(uint16_t nFormat)
{
    static const char* const apszStandard[] = {"TEXT", "BITMAP",  "METAFILEPICT", "SYLK",    "DIF",  "TIFF",
                                               "OEMTEXT", "DIB", "PALETTE",      "PENDATA", "RIFF", "WAVE"};
    if (nFormat >= 1 && nFormat <= 12)
        return QString::fromLatin1(apszStandard[nFormat - 1]);
    SFormatRegistry& registry = Formats();
    QMutexLocker lock(&registry.mutex);
    return registry.mapByNumber.value(nFormat).left(256);
}

uint16_t RegisterClipboardFormatName(const QString& strName)
{
    SFormatRegistry& registry = Formats();
    QMutexLocker lock(&registry.mutex);
    const QString strKey = strName.toLower();
    if (auto it = registry.mapByName.constFind(strKey); it != registry.mapByName.constEnd())
        return it.value();
    const uint16_t nFormat = registry.nNext++;
    registry.mapByName.insert(strKey, nFormat);
    registry.mapByNumber.insert(nFormat, strName);
    return nFormat;
}

bool CDDEItem::OnRequest(uint16_t, QByteArray&)
{
    return false;
}

bool CDDEItem::OnPoke(uint16_t, const QByteArray&)
{
    return false;
}

bool CDDEItem::IsFormatSupported(uint16_t nFormat) const
{
    return GetFormats().contains(nFormat);
}

void CDDEStringItem::SetValue(const QString& strValue)
{
    m_strValue = strValue;
    if (m_pTopic && m_pTopic->m_pServer)
        m_pTopic->m_pServer->PostAdvise(m_pTopic->m_strName, m_strName);
}

QByteArray CDDEStringItem::GetValueNarrow() const
{
    return StringToAnsi(m_strValue);
}

bool CDDEStringItem::OnRequest(uint16_t, QByteArray& abyData)
{
    abyData = GetValueNarrow();
    abyData.append('\0');
    return true;
}

bool CDDEStringItem::OnPoke(uint16_t, const QByteArray& abyData)
{
    const qsizetype nZero = abyData.indexOf('\0');
    m_strValue = AnsiToString(nZero < 0 ? abyData : abyData.left(nZero));
    OnPoked();
    return true;
}

QByteArray CDDESystemItem::NamesReply(const QStringList& lstNames)
{
    QByteArray aby = StringToAnsi(lstNames.join(QLatin1Char('\t'))).left(kSystemReplyBytes - 1);
    aby.append('\0');
    return aby;
}

bool CDDESystemItem_TopicList::OnRequest(uint16_t, QByteArray& abyData)
{
    QStringList lstNames;
    if (m_pTopic && m_pTopic->m_pServer) {
        for (const CDDETopic* pTopic : m_pTopic->m_pServer->Topics())
            lstNames.append(pTopic->m_strName);
    }
    abyData = NamesReply(lstNames);
    return true;
}

bool CDDESystemItem_ItemList::OnRequest(uint16_t, QByteArray& abyData)
{
    QStringList lstNames;
    if (m_pTopic) {
        for (const CDDEItem* pItem : m_pTopic->m_lstItems)
            lstNames.append(pItem->m_strName);
    }
    abyData = NamesReply(lstNames);
    return true;
}

bool CDDESystemItem_FormatList::OnRequest(uint16_t, QByteArray& abyData)
{
    QList<uint16_t> lstFormats;
    if (m_pTopic) {
        for (const CDDEItem* pItem : m_pTopic->m_lstItems) {
            for (uint16_t nFormat : pItem->GetFormats()) {
                if (!lstFormats.contains(nFormat))
                    lstFormats.append(nFormat);
            }
        }
    }
    QStringList lstNames;
    for (uint16_t nFormat : lstFormats)
        lstNames.append(ClipboardFormatName(nFormat));
    abyData = NamesReply(lstNames);
    return true;
}

}  // namespace platform
