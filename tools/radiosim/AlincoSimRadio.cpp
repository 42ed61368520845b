#include "tools/radiosim/AlincoSimRadio.h"

#include <QStringList>

namespace {

const std::vector<SAlincoSimModel>& Models()
{
    static const std::vector<SAlincoSimModel> s_models = [] {
        SAlincoSimModel dx77;
        dx77.m_strName = "DX-77";
        dx77.m_ranges = {{500000, 30000000}};
        dx77.m_abyModes = "012345";
        // The DX-SR9 takes the DX-SR8's command set; both receive 135 kHz to 30 MHz.
        SAlincoSimModel dxsr8;
        dxsr8.m_strName = "DXS-R8";
        dxsr8.m_eCommands = EAlincoCommandSet::DxSr;
        dxsr8.m_ranges = {{135000, 29999999}};
        SAlincoSimModel dxsr9 = dxsr8;
        dxsr9.m_strName = "DXS-R9";
        return std::vector<SAlincoSimModel> {dx77, dxsr8, dxsr9};
    }();
    return s_models;
}

// The two-digit items of the DX-SR command set: highest value each takes, the value at
// power-on, and whether a one-digit value is taken as well.
struct SDxSrItem {
    const char* pszName;
    int nMax;
    int nDefault;
    bool bOneDigit;
};

constexpr SDxSrItem kDxSrItems[] = {
    {"RFM", 5, 0, false},  // USB
    {"NAR", 1, 0, false}, {"RFG", 3, 1, false}, {"AGC", 1, 0, false},
    {"PTT", 1, 0, false}, {"PWR", 2, 2, false}, {"NZB", 1, 0, true},
};

// A value of exactly nDigits decimal digits; -1 for anything else.
int64_t FixedDigits(const QByteArray& aby, int nDigits)
{
    if (aby.size() != nDigits)
        return -1;
    int64_t n = 0;
    for (char ch : aby) {
        if (ch < '0' || ch > '9')
            return -1;
        n = n * 10 + (ch - '0');
    }
    return n;
}

}  // namespace

const SAlincoSimModel* FindAlincoSimModel(const QString& strName)
{
    return FindSimModelIn(Models(), strName);
}

QStringList AlincoSimModelNames()
{
    return SimModelNamesIn(Models());
}

CAlincoSimRadio::CAlincoSimRadio(const SAlincoSimModel& model, const SSimRadioOptions& options)
    : CModelSimRadio(model)
{
    m_anHz[0] = options.StartFrequency(model.m_nDefaultHz);
    m_anHz[1] = model.m_nDefaultHzB;
    if (model.m_eCommands == EAlincoCommandSet::DxSr) {
        m_anHz[1] = m_anHz[0];  // transmit where it receives
        for (const SDxSrItem& item : kDxSrItems)
            m_mapItems.insert(item.pszName, item.nDefault);
    }
}

void CAlincoSimRadio::Receive(const QByteArray& abyBytes)
{
    for (const QByteArray& abyCommand : m_lines.Push(abyBytes)) {
        CountCommand();
        const QByteArray abyAnswer = m_model.m_eCommands == EAlincoCommandSet::DxSr ? HandleDxSrCommand(abyCommand)
                                                                                   : HandleDx77Command(abyCommand);
        Reply(abyCommand + "\r\n" + abyAnswer + "\r\n");
    }
}

QByteArray CAlincoSimRadio::CurrentData() const
{
    QByteArray aby = "V";
    aby += m_nVfo == 0 ? 'A' : 'B';
    aby += '0';
    aby += m_achMode[m_nVfo];
    aby += QByteArray(12, '0');
    aby += QByteArray::number(m_anHz[m_nVfo]).rightJustified(10, '0');
    return aby;
}

QByteArray CAlincoSimRadio::HandleDx77Command(const QByteArray& abyCommand)
{
    QByteArray abyAnswer = "NG";
    if (abyCommand.startsWith("AL")) {
        const QByteArray abyBody = abyCommand.mid(2);
        if (abyBody == "3H") {
            abyAnswer = CurrentData();
        } else if (abyBody == "3G") {
            abyAnswer = m_nVfo == 0 ? "VFOA" : "VFOB";
        } else if (abyBody.startsWith("0B")) {
            const bool bOk = abyBody.size() <= 12 && AllDigits(abyBody.mid(2));
            const uint64_t nHz = bOk ? abyBody.mid(2).toULongLong() : 0;
            if (bOk && InRange(nHz)) {
                m_anHz[m_nVfo] = nHz;
                abyAnswer = "OK";
            }
        } else if (abyBody.startsWith("2G")) {
            if (abyBody.size() == 3 && m_model.m_abyModes.contains(abyBody.at(2))) {
                m_achMode[m_nVfo] = abyBody.at(2);
                abyAnswer = "OK";
            }
        } else if (abyBody.startsWith("1A")) {
            if (abyBody == "1A1" || abyBody == "1A2") {
                m_nVfo = abyBody.at(2) - '1';
                abyAnswer = "OK";
            }
        }
    }
    return abyAnswer;
}

QByteArray CAlincoSimRadio::HandleDxSrCommand(const QByteArray& abyCommand)
{
    const QByteArray abyNg = "NG";
    if (!abyCommand.startsWith("AL~R") || abyCommand.size() < 9 || abyCommand.at(5) != '_')
        return abyNg;
    const QByteArray abyAccess = abyCommand.mid(3, 2);
    const QByteArray abyItem = abyCommand.mid(6, 3);
    const QByteArray abyValue = abyCommand.mid(9);
    const int nFrequency = abyItem == "RXF" ? 0 : (abyItem == "TXF" ? 1 : -1);
    if (nFrequency < 0 && !m_mapItems.contains(abyItem))
        return abyNg;

    if (abyAccess == "RR") {
        if (!abyValue.isEmpty())
            return abyNg;
        if (nFrequency >= 0)
            return QByteArray::number(m_anHz[nFrequency]).rightJustified(8, '0');
        return QByteArray::number(m_mapItems.value(abyItem)).rightJustified(2, '0');
    }
    if (abyAccess != "RW")
        return abyNg;
    if (nFrequency >= 0) {
        const int64_t nHz = FixedDigits(abyValue, 8);
        if (nHz < 0 || !InRange(static_cast<uint64_t>(nHz)))
            return abyNg;
        m_anHz[nFrequency] = static_cast<uint64_t>(nHz);
        return "OK";
    }
    for (const SDxSrItem& item : kDxSrItems) {
        if (abyItem != item.pszName)
            continue;
        const int64_t n = FixedDigits(abyValue, item.bOneDigit && abyValue.size() == 1 ? 1 : 2);
        if (n < 0 || n > item.nMax)
            return abyNg;
        m_mapItems[abyItem] = static_cast<int>(n);
        return "OK";
    }
    return abyNg;
}

bool CAlincoSimRadio::FrontPanelTune(uint64_t nHz)
{
    if (!InRange(nHz))
        return false;
    if (m_model.m_eCommands == EAlincoCommandSet::DxSr)
        m_anHz[0] = m_anHz[1] = nHz;  // the dial moves the simplex frequency
    else
        m_anHz[m_nVfo] = nHz;
    return true;
}

QString CAlincoSimRadio::StatusText() const
{
    if (m_model.m_eCommands == EAlincoCommandSet::DxSr) {
        QString str = QStringLiteral("model=%1 freq=%2 txfreq=%3").arg(m_model.m_strName).arg(m_anHz[0]).arg(m_anHz[1]);
        for (const SDxSrItem& item : kDxSrItems) {
            str += QStringLiteral(" %1=%2")
                       .arg(QString::fromLatin1(item.pszName).toLower())
                       .arg(m_mapItems.value(item.pszName), 2, 10, QChar('0'));
        }
        return str;
    }
    return QStringLiteral("model=%1 freqA=%2 freqB=%3 modeA=%4 modeB=%5 vfo=%6")
        .arg(m_model.m_strName)
        .arg(m_anHz[0])
        .arg(m_anHz[1])
        .arg(QChar(m_achMode[0]))
        .arg(QChar(m_achMode[1]))
        .arg(m_nVfo);
}
