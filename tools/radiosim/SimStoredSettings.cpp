// The control channel's view of a radio's settings store: a test or a demonstration sets a
// meter reading or a menu choice as the signal on the air or the operator's hand would, and
// reads back what the controller's commands left there.

#include "tools/radiosim/CivSimRadio.h"
#include "tools/radiosim/SimHarness.h"
#include "tools/radiosim/TenTecSimRadio.h"
#include "tools/radiosim/TextCatSimRadio.h"

#include <QStringList>

namespace {

// "15-02" or "1502" as bytes; empty when not hexadecimal.
QByteArray HexKey(const QByteArray& abyText)
{
    QByteArray abyDigits = abyText;
    abyDigits.replace('-', "");
    if (abyDigits.isEmpty() || abyDigits.size() % 2 != 0)
        return {};
    for (char ch : abyDigits)
        if (!std::isxdigit(static_cast<unsigned char>(ch)))
            return {};
    return QByteArray::fromHex(abyDigits);
}

}  // namespace

QString CSimHarness::StoredSettingControl(const QStringList& lstArgs)
{
    if (lstArgs.isEmpty() || lstArgs.size() > 2)
        return QStringLiteral("ERR usage: setting KEY [VALUE]");
    const QByteArray abyKey = lstArgs[0].toLatin1();
    const QByteArray abyValue = lstArgs.value(1).toLatin1();
    const std::optional<QByteArray> abyStored = m_pRadio->StoredSetting(abyKey, lstArgs.size() == 2 ? &abyValue : nullptr);
    if (!abyStored)
        return QStringLiteral("ERR no setting %1").arg(lstArgs[0]);
    return QStringLiteral("OK %1").arg(QString::fromLatin1(*abyStored));
}

QByteArray CTextCatSimRadio::ReadSuffix(const STextSetting& setting) const
{
    return m_mapReadings.value(setting.m_abyCode, setting.m_abyReadSuffix);
}

std::optional<QByteArray> CTextCatSimRadio::StoredSetting(const QByteArray& abyKey, const QByteArray* pabyNewValue)
{
    if (std::optional<QByteArray> abyMenu = ElecraftMenuSetting(abyKey, pabyNewValue))
        return abyMenu;
    const STextSetting* pSetting = nullptr;
    for (const STextSetting& setting : m_model.m_settings)
        if (setting.m_abyCode == abyKey)
            pSetting = &setting;
    if (!pSetting)
        return std::nullopt;
    if (pabyNewValue) {
        // A value longer than the setting's own field carries the reading that follows it
        // (a meter's "RM" answers the selected meter and its reading).
        const int nWidth = std::max(pSetting->m_nWidth, 0);
        if (!pSetting->m_abyReadSuffix.isEmpty() && pabyNewValue->size() > nWidth) {
            m_mapSettings[abyKey] = pabyNewValue->left(nWidth);
            m_mapReadings[abyKey] = pabyNewValue->mid(nWidth);
        } else {
            m_mapSettings[abyKey] = *pabyNewValue;
        }
    }
    return m_mapSettings.value(abyKey) + ReadSuffix(*pSetting);
}

std::optional<QByteArray> CCivSimRadio::StoredSetting(const QByteArray& abyKey, const QByteArray* pabyNewValue)
{
    const QByteArray abyPrefix = HexKey(abyKey);
    if (abyPrefix.isEmpty() || !m_mapSettings.contains(abyPrefix))
        return std::nullopt;
    if (pabyNewValue) {
        const QByteArray abyValue = HexKey(*pabyNewValue);
        if (abyValue.isEmpty())
            return std::nullopt;
        m_mapSettings[abyPrefix] = abyValue;
    }
    return m_mapSettings.value(abyPrefix).toHex();
}

std::optional<QByteArray> CTenTecSimRadio::StoredSetting(const QByteArray& abyKey, const QByteArray* pabyNewValue)
{
    if (!m_mapSettings.contains(abyKey))
        return std::nullopt;
    if (pabyNewValue)
        m_mapSettings[abyKey] = *pabyNewValue;
    return m_mapSettings.value(abyKey);
}
