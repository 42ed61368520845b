#include "rig/shell/RadioDDEServer.h"

#include "platform/CodePage.h"
#include "rig/shell/ModeCodeNames.h"

#include <QCoreApplication>

#include <limits>

const QString CRadioDDEServer::kServiceBase = QStringLiteral("ZLV_RADIO");
const QString CRadioDDEServer::kTopicName = QStringLiteral("ZLV_CAT");

const std::array<std::pair<CRadioDDEServer::Item, const char*>, CRadioDDEServer::kItemCount> CRadioDDEServer::kItemOrder = {{
    {ZLV_BAND, "ZLV_BAND"},
    {ZLV_FREQUENCY, "ZLV_FREQUENCY"},
    {ZLV_HERTZ, "ZLV_HERTZ"},
    {ZLV_HERTZ_A, "ZLV_HERTZ_A"},
    {ZLV_HERTZ_B, "ZLV_HERTZ_B"},
    {ZLV_MODE, "ZLV_MODE"},
    {ZLV_PRODUCT, "ZLV_PRODUCT"},
    {ZLV_RADIO, "ZLV_RADIO"},
    {ZLV_EXEC_RESULT, "ZLV_EXEC_RESULT"},
    {ZLV_SMETER, "ZLV_SMETER"},
    {ZLV_SMETER_RAW, "ZLV_SMETER_RAW"},
    {ZLV_TRANSVERTER, "ZLV_TRANSVERTER"},
    {ZLV_SAT_DOWNLINK, "ZLV_SAT_DOWNLINK"},
    {ZLV_SAT_UPLINK, "ZLV_SAT_UPLINK"},
    {ZLV_SAT_DOWNLINK_MODE, "ZLV_SAT_DOWNLINK_MODE"},
    {ZLV_SAT_UPLINK_MODE, "ZLV_SAT_UPLINK_MODE"},
    {ZLV_SAT_DOWNLINK_RADIO, "ZLV_SAT_DOWNLINK_RADIO"},
    {ZLV_SAT_UPLINK_RADIO, "ZLV_SAT_UPLINK_RADIO"},
    {ZLV_DOPPLER_DOWNLINK, "ZLV_DOPPLER_DOWNLINK"},
    {ZLV_DOPPLER_UPLINK, "ZLV_DOPPLER_UPLINK"},
    {ZLV_BUTTON_STATUS, "ZLV_BUTTON_STATUS"},
    {ZLV_DROPDOWN_LIST, "ZLV_DROPDOWN_LIST"},
    {ZLV_TX, "ZLV_TX"},
    {ZLV_TX_METERS, "ZLV_TX_METERS"},
}};

namespace {

// A signed 32-bit decimal number: leading blanks skipped, an optional sign, digits up to
// the first other character; beyond the range it saturates.
int64_t ReadSigned32(const QString& str)
{
    qsizetype i = 0;
    while (i < str.size() && (str.at(i) == QLatin1Char(' ') || str.at(i) == QLatin1Char('\t')))
        ++i;
    bool bNegative = false;
    if (i < str.size() && (str.at(i) == QLatin1Char('-') || str.at(i) == QLatin1Char('+'))) {
        bNegative = str.at(i) == QLatin1Char('-');
        ++i;
    }
    int64_t n = 0;
    for (; i < str.size() && str.at(i) >= QLatin1Char('0') && str.at(i) <= QLatin1Char('9'); ++i) {
        n = n * 10 + (str.at(i).unicode() - '0');
        if (n > std::numeric_limits<int32_t>::max())
            n = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    }
    if (bNegative)
        return std::max<int64_t>(-n, std::numeric_limits<int32_t>::min());
    return std::min<int64_t>(n, std::numeric_limits<int32_t>::max());
}

}  // namespace

CRadioDDEServer::CRadioDDEServer(QObject* pParent)
    : platform::CDDEServer(pParent),
      m_strProductName(QStringLiteral("Zelvane")),
      m_strProductVersion(QCoreApplication::applicationVersion())
{
}

CRadioDDEServer::~CRadioDDEServer()
{
    Close();
}

void CRadioDDEServer::SetProductInfo(const QString& strName, const QString& strVersion, const QString& strSpecialBuild)
{
    m_strProductName = strName;
    m_strProductVersion = strVersion;
    m_strSpecialBuild = strSpecialBuild;
}

QString CRadioDDEServer::RegisterInstanceService()
{
    ResetItems();
    return platform::CDDEServer::RegisterInstanceService(kServiceBase);
}

void CRadioDDEServer::InitRadioTopic()
{
    m_topic.m_strName = kTopicName;
    m_topic.m_strServiceName = kServiceBase;
    AddTopic(&m_topic);
    for (const auto& [nItem, pszName] : kItemOrder) {
        m_items[nItem].m_strName = QString::fromLatin1(pszName);
        m_topic.AddItem(&m_items[nItem]);
    }
    SetItemValue(ZLV_BUTTON_STATUS, QString());
    SetItemValue(ZLV_DROPDOWN_LIST, QString());
    SetItemValue(ZLV_TX_METERS, QString());
    SetItemValue(ZLV_TX, QStringLiteral("Off"));
}

void CRadioDDEServer::SetItemValue(int nItem, const QString& strValue)
{
    if (nItem < 0 || nItem >= kItemCount)
        return;
    if (m_items[nItem].GetValueWide() != strValue)
        m_items[nItem].SetValue(strValue);
}

void CRadioDDEServer::SetItemValue(int nItem, uint32_t nValue)
{
    SetItemValue(nItem, QString::number(nValue));
}

QString CRadioDDEServer::ItemValue(int nItem) const
{
    return nItem >= 0 && nItem < kItemCount ? m_items[nItem].GetValueWide() : QString();
}

void CRadioDDEServer::ResetItems()
{
    for (int n = 0; n < kItemCount; ++n)
        SetItemValue(n, QString());
    SetItemValue(ZLV_PRODUCT, QStringLiteral("%1 v%2%3%4")
                                  .arg(m_strProductName, m_strProductVersion,
                                       m_strSpecialBuild.isEmpty() ? QString() : QStringLiteral(" "), m_strSpecialBuild));
}

// ---- execute commands --------------------------------------------------------------------

bool CDDEZlvTopic::OnExecute(const QByteArray& abyCommand)
{
    const qsizetype nZero = abyCommand.indexOf('\0');
    return OnExecuteText(platform::AnsiToString(nZero < 0 ? abyCommand : abyCommand.left(nZero)));
}

bool CDDEZlvTopic::OnExecuteText(const QString& strCommand)
{
    m_server.SetItemValue(CRadioDDEServer::ZLV_EXEC_RESULT, QStringLiteral("Command: ") + strCommand);
    IRadioLink* pRadio = m_server.TargetRadio();
    const QString strVerb = strCommand.left(4);
    const QString strArgument = strCommand.mid(4);
    if (strVerb.compare(QLatin1String("refr"), Qt::CaseInsensitive) == 0)
        return OnRefresh(strCommand, pRadio);

    struct SFrequencyVerb {
        const char* pszVerb;
        int nVfo;
        const char* pszResult;
    };
    static const SFrequencyVerb aFrequencyVerbs[] = {
        {"freq", 0, "Frequency set"}, {"frqa", 16, "Frequency A set"}, {"frqb", 32, "Frequency B set"}};
    for (const SFrequencyVerb& verb : aFrequencyVerbs) {
        if (strVerb != QLatin1String(verb.pszVerb))
            continue;
        const int64_t nHz = ReadSigned32(strArgument);
        // A frequency of 0 or below is no frequency: nothing is tuned and nothing claims so.
        bool bDone = false;
        if (nHz > 0) {
            if (pRadio) {
                pRadio->SetFrequency(verb.nVfo, static_cast<uint32_t>(nHz));
                bDone = true;
            }
            m_server.SetItemValue(CRadioDDEServer::ZLV_EXEC_RESULT, QString::fromLatin1(verb.pszResult));
        }
        m_server.SignalDde();
        return bDone;
    }
    if (strVerb == QLatin1String("mode")) {
        const QString strMode = strArgument.trimmed();
        for (int nCode = 0; nCode <= 27; ++nCode) {
            if (ModeCodeDisplayName(nCode).compare(strMode, Qt::CaseInsensitive) == 0) {
                if (pRadio)
                    pRadio->SetModeCode(nCode);
                m_server.SetItemValue(CRadioDDEServer::ZLV_EXEC_RESULT, QStringLiteral("Mode %1 set").arg(strMode));
                return true;
            }
        }
        m_server.SetItemValue(CRadioDDEServer::ZLV_EXEC_RESULT, QStringLiteral("Mode %1 not supported").arg(strMode));
        m_server.SignalDde();
        return false;
    }
    if (strVerb == QLatin1String("butn"))
        return OnButtonOrDropdown(strCommand, true, pRadio);
    if (strVerb == QLatin1String("drop"))
        return OnButtonOrDropdown(strCommand, false, pRadio);
    if (strVerb == QLatin1String("topw")) {
        if (m_server.m_fnBringToFront)
            m_server.m_fnBringToFront();
        return true;
    }
    m_server.SignalDde();
    return false;
}

bool CDDEZlvTopic::OnButtonOrDropdown(const QString& strCommand, bool bButton, IRadioLink* pRadio)
{
    if (!pRadio) {
        m_server.SetItemValue(CRadioDDEServer::ZLV_EXEC_RESULT, QStringLiteral("Radio not started"));
        return false;
    }
    const QString strArgument = strCommand.mid(4).trimmed().toLower();
    const qsizetype nEquals = strArgument.indexOf(QLatin1Char('='));
    if (nEquals < 0) {
        m_server.SetItemValue(CRadioDDEServer::ZLV_EXEC_RESULT, QStringLiteral("Unknown option: ") + strCommand);
        return false;
    }
    const QString strName = strArgument.left(nEquals);
    const QString strValue = strArgument.mid(nEquals + 1);
    if (bButton && !strName.startsWith(QLatin1Char('@')))
        pRadio->PressButton(strName, strValue == QLatin1String("on"));
    else
        pRadio->SelectDropdown(bButton ? strName.mid(1) : strName, strValue);
    return true;
}

bool CDDEZlvTopic::OnRefresh(const QString& strCommand, IRadioLink* pRadio)
{
    if (!pRadio || pRadio->RadioName().isEmpty()) {
        m_server.SetItemValue(CRadioDDEServer::ZLV_EXEC_RESULT, QStringLiteral("Radio not started"));
        return false;
    }
    const QStringList lstWords = strCommand.mid(4).trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (lstWords.size() == 1 && lstWords.at(0).compare(QLatin1String("button_status"), Qt::CaseInsensitive) == 0) {
        m_server.SetItemValue(CRadioDDEServer::ZLV_BUTTON_STATUS, pRadio->ButtonStatusText());
        return true;
    }
    if (lstWords.size() == 2 && lstWords.at(0).compare(QLatin1String("dropdown_list"), Qt::CaseInsensitive) == 0) {
        const QStringList lstEntries = pRadio->DropdownEntries(lstWords.at(1));
        if (!lstEntries.isEmpty())
            m_server.SetItemValue(CRadioDDEServer::ZLV_DROPDOWN_LIST, lstWords.at(1) + QLatin1Char(' ') + lstEntries.join(QLatin1Char(' ')));
        else
            m_server.SetItemValue(CRadioDDEServer::ZLV_EXEC_RESULT, QStringLiteral("Unknown option: ") + strCommand);
        return true;
    }
    m_server.SetItemValue(CRadioDDEServer::ZLV_EXEC_RESULT, QStringLiteral("Invalid arguments: ") + strCommand);
    return false;
}
