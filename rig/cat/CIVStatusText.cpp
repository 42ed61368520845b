#include "rig/cat/CIVStatusText.h"

#include "rig/cat/Connection.h"

#include <QStringList>

void CCIVStatusTextIndicator::Evaluate(CConnection& connection, QString& strText, int& nFlag) const
{
    const uint32_t nReading = connection.ReadCivValue(m_nCmd, m_nSubCmd);
    strText = Name();
    nFlag = FlagFor(nReading);
}

QString CCIVStatusTextIndicator::Describe() const
{
    return QString::asprintf("Cmd = %02X-%02X,On = %02X,Off = %02X", m_nCmd, m_nSubCmd, m_nOnValue, m_nOffValue);
}

QString CCIVStatusTextComputed::TextFor(uint32_t nReading) const
{
    const double dValue = (static_cast<double>(nReading) - m_dRawAtBase) / m_dCountsPerUnit + m_dBase;
    return QString::asprintf("%s: %.1f", Name().toUtf8().constData(), dValue);
}

void CCIVStatusTextComputed::Evaluate(CConnection& connection, QString& strText, int& nFlag) const
{
    strText = TextFor(connection.ReadCivValue(m_nCmd, m_nSubCmd));
    nFlag = 1;
}

QString CCIVStatusTextComputed::Describe() const
{
    return QString::asprintf("Cmd = %02X-%02X,result = %.1f + (n - %.1f) / %.1f", m_nCmd, m_nSubCmd, m_dBase, m_dRawAtBase,
                             m_dCountsPerUnit);
}

namespace {

std::shared_ptr<const CCIVStatusText> Squelch(uint8_t nOn, uint8_t nOff)
{
    return std::make_shared<const CCIVStatusTextIndicator>(u"Squelch", 0x15, 0x01, nOn, nOff);
}

std::shared_ptr<const CCIVStatusText> Overflow()
{
    return std::make_shared<const CCIVStatusTextIndicator>(u"OVF", 0x15, 0x07, 0x01, 0x00);
}

std::shared_ptr<const CCIVStatusText> Vd(double dBase, double dRaw, double dCounts)
{
    return std::make_shared<const CCIVStatusTextComputed>(u"Vd", 0x15, 0x15, dBase, dRaw, dCounts);
}

std::shared_ptr<const CCIVStatusText> Id(double dBase, double dRaw, double dCounts)
{
    return std::make_shared<const CCIVStatusTextComputed>(u"Id", 0x15, 0x16, dBase, dRaw, dCounts);
}

StatusTextMap BuildTable()
{
    const std::vector<std::pair<const char*, std::vector<std::shared_ptr<const CCIVStatusText>>>> lstModels = {
        {"ID-31-AE", {Squelch(0x00, 0x01)}},
        {"ID-51-AE", {Squelch(0x00, 0x01)}},
        {"ID-5100", {Squelch(0x00, 0x01)}},
        {"IC-2730", {Squelch(0x00, 0x01)}},
        {"IC-7300", {Squelch(0x00, 0x01), Vd(10.0, 13.0, 38.0), Id(0.0, 0.0, 9.64)}},
        {"IC-7600", {Squelch(0x00, 0x01), Vd(10.0, 152.0, 10.0), Id(0.0, 0.0, 9.64)}},
        {"IC-7600-V2", {Squelch(0x00, 0x01), Vd(10.0, 152.0, 10.0), Id(0.0, 0.0, 9.64)}},
        {"IC-7610", {Squelch(0x01, 0x00), Overflow(), Vd(10.0, 151.0, 10.0), Id(0.0, 0.0, 241.0 / 30.0)}},
        {"IC-7700", {Squelch(0x00, 0x01), Vd(44.0, 151.0, 2.0 / 15.0), Id(0.0, 0.0, 241.0 / 15.0)}},
        {"IC-7700-V2", {Squelch(0x00, 0x01), Vd(44.0, 151.0, 2.0 / 15.0), Id(0.0, 0.0, 241.0 / 15.0)}},
        {"IC-703", {Squelch(0x00, 0x01)}},
        {"IC-R9000", {Squelch(0x00, 0x01)}},
        {"IC-9700", {Squelch(0x01, 0x00), Overflow(), Vd(10.0, 13.0, 38.0), Id(0.0, 0.0, 12.05)}},
        {"IC-7410", {Squelch(0x00, 0x01), Vd(0.0, 0.0, 10.0), Id(0.0, 0.0, 10.0)}},
        {"IC-9100", {Squelch(0x00, 0x01), Vd(0.0, 0.0, 10.0), Id(0.0, 0.0, 10.0)}},
        {"IC-7100", {Squelch(0x00, 0x01), Vd(10.0, 13.0, 38.0), Id(0.0, 0.0, 25.0 / 241.0)}},
        {"IC-7100-V2", {Squelch(0x00, 0x01), Vd(10.0, 13.0, 38.0), Id(0.0, 0.0, 25.0 / 241.0)}},
    };
    StatusTextMap map;
    for (const auto& [pszModel, lstTexts] : lstModels) {
        StatusTextGroup group(QString::fromLatin1(pszModel));
        for (const auto& pText : lstTexts)
            group.Add(pText, pText->Name());
        map.AddGroup(std::move(group));
    }
    return map;
}

}  // namespace

const StatusTextMap& CIVStatusTextTable()
{
    static const StatusTextMap map = BuildTable();
    return map;
}

// Built during start-up, before any thread exists.
const StatusTextMap& g_mapCIVStatusTexts = CIVStatusTextTable();

const StatusTextGroup* FindCIVStatusTexts(const QString& strModel)
{
    return g_mapCIVStatusTexts.Find(strModel);
}

bool EvaluateCIVStatusTexts(CConnection& connection, const QString& strModel, QStringList& lstTexts, QList<int>& lstFlags)
{
    const StatusTextGroup* pGroup = FindCIVStatusTexts(strModel);
    if (!pGroup)
        return false;
    for (const auto& pText : pGroup->Items()) {
        QString strText;
        int nFlag = 0;
        pText->Evaluate(connection, strText, nFlag);
        lstTexts.append(strText);
        lstFlags.append(nFlag);
    }
    return true;
}
