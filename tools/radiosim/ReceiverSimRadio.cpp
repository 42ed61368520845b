#include "tools/radiosim/ReceiverSimRadio.h"

#include <QStringList>

namespace {

bool AllHex(const QByteArray& aby)
{
    for (char ch : aby) {
        if (!((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F')))
            return false;
    }
    return !aby.isEmpty();
}

const std::vector<SPcrSimModel>& PcrModels()
{
    static const std::vector<SPcrSimModel> s_models = [] {
        SPcrSimModel pcr;
        pcr.m_strName = "PCR-1000";
        pcr.m_ranges = {{10000, 1300000000}};
        pcr.m_abyFirmware = "12";
        pcr.m_abyCountry = "08";
        return std::vector<SPcrSimModel> {pcr};
    }();
    return s_models;
}

const std::vector<SNrdSimModel>& NrdModels()
{
    static const std::vector<SNrdSimModel> s_models = [] {
        SNrdSimModel nrd;
        nrd.m_strName = "NRD-535";
        nrd.m_ranges = {{100000, 30000000}};
        return std::vector<SNrdSimModel> {nrd};
    }();
    return s_models;
}

}  // namespace

// ---- PCR-1000 ----

const SPcrSimModel* FindPcrSimModel(const QString& strName)
{
    return FindSimModelIn(PcrModels(), strName);
}

QStringList PcrSimModelNames()
{
    return SimModelNamesIn(PcrModels());
}

CPcrSimRadio::CPcrSimRadio(const SPcrSimModel& model, const SSimRadioOptions& options)
    : CModelSimRadio(model), m_bPower(options.m_bPoweredOn), m_nHz(options.StartFrequency(model.m_nDefaultHz))
{
}

void CPcrSimRadio::Receive(const QByteArray& abyBytes)
{
    for (const QByteArray& abyCommand : m_lines.Push(abyBytes)) {
        CountCommand();
        HandleCommand(abyCommand.toUpper());
    }
}

void CPcrSimRadio::HandleCommand(const QByteArray& abyCommand)
{
    const QByteArray abyOk = "G000";
    const QByteArray abyBad = "G001";
    if (abyCommand.startsWith("H1")) {
        const QByteArray abyArg = abyCommand.mid(2);
        if (abyArg == "?")
            Answer(QByteArray("H10") + (m_bPower ? '1' : '0'));
        else if (abyArg == "01" || abyArg == "00") {
            m_bPower = abyArg == "01";
            Answer(abyOk);
        } else {
            Answer(abyBad);
        }
        return;
    }
    if (!m_bPower)
        return;

    if (abyCommand.startsWith("K0")) {
        const QByteArray abyArg = abyCommand.mid(2);
        const QByteArray abyFreq = abyArg.left(10);
        const QByteArray abyMode = abyArg.mid(10, 2);
        const QByteArray abyFilter = abyArg.mid(12, 2);
        const bool bValid = abyArg.size() == 16 && AllDigits(abyArg) && InRange(abyFreq.toULongLong()) &&
                            QByteArray("00|01|02|03|05|06").split('|').contains(abyMode) && abyFilter <= "04";
        if (bValid) {
            m_nHz = abyFreq.toULongLong();
            m_abyMode = abyMode;
            m_abyFilter = abyFilter;
        }
        Answer(bValid ? abyOk : abyBad);
        return;
    }
    if (abyCommand.endsWith('?')) {
        const QByteArray abyItem = abyCommand.chopped(1);
        QByteArray abyValue;
        if (abyItem == "I0")
            abyValue = "07";  // squelch open
        else if (abyItem == "I1")
            abyValue = "80";
        else if (abyItem == "I2")
            abyValue = "80";  // centred
        else if (abyItem == "I3")
            abyValue = "00";
        else if (abyItem == "G0")
            abyValue = "00";
        else if (abyItem == "G2")
            abyValue = "10";
        else if (abyItem == "G4")
            abyValue = m_model.m_abyFirmware;
        else if (abyItem == "GD")
            abyValue = "00";
        else if (abyItem == "GE")
            abyValue = m_model.m_abyCountry;
        else if (m_mapSettings.contains(abyItem))
            abyValue = m_mapSettings.value(abyItem);
        Answer(abyValue.isEmpty() ? abyBad : abyItem + abyValue);
        return;
    }
    // G1nn line speed (00 300 ... 05 38400), G30n status output, the J settings.
    if ((abyCommand.startsWith("G1") && abyCommand.size() == 4 && abyCommand.mid(2) <= "05") ||
        abyCommand == "G300" || abyCommand == "G301" ||
        (abyCommand.startsWith('J') && abyCommand.size() >= 5 && AllHex(abyCommand.mid(1)))) {
        if (abyCommand.startsWith('J'))
            m_mapSettings.insert(abyCommand.left(3), abyCommand.mid(3));
        Answer(abyOk);
        return;
    }
    if (abyCommand.startsWith("ME") || abyCommand.startsWith("LD")) {
        Answer(abyOk);
        return;
    }
    Answer(abyBad);
}

bool CPcrSimRadio::FrontPanelTune(uint64_t nHz)
{
    if (!InRange(nHz))
        return false;
    m_nHz = nHz;
    return true;
}

QString CPcrSimRadio::StatusText() const
{
    return QStringLiteral("model=%1 power=%2 freq=%3 mode=%4 filter=%5")
        .arg(m_model.m_strName)
        .arg(m_bPower ? 1 : 0)
        .arg(m_nHz)
        .arg(QString::fromLatin1(m_abyMode), QString::fromLatin1(m_abyFilter));
}

// ---- NRD-535 ----

const SNrdSimModel* FindNrdSimModel(const QString& strName)
{
    return FindSimModelIn(NrdModels(), strName);
}

QStringList NrdSimModelNames()
{
    return SimModelNamesIn(NrdModels());
}

CNrdSimRadio::CNrdSimRadio(const SNrdSimModel& model, const SSimRadioOptions& options)
    : CModelSimRadio(model), m_nHz(options.StartFrequency(model.m_nDefaultHz))
{
}

QByteArray CNrdSimRadio::StatusLine() const
{
    QByteArray aby = "I";
    aby += m_chAttenuator;
    aby += m_chBandwidth;
    aby += m_chMode;
    aby += QByteArray::number(m_nHz).rightJustified(8, '0');
    aby += m_chAgc;
    return aby;
}

void CNrdSimRadio::Receive(const QByteArray& abyBytes)
{
    for (const QByteArray& abyCommand : m_lines.Push(abyBytes)) {
        CountCommand();
        HandleCommand(abyCommand.toUpper());
    }
}

void CNrdSimRadio::HandleCommand(const QByteArray& abyCommand)
{
    if (abyCommand == "H1" || abyCommand == "H0") {
        m_bRemote = abyCommand == "H1";
        return;
    }
    if (!m_bRemote)
        return;
    const char chCode = abyCommand.at(0);
    const QByteArray abyArg = abyCommand.mid(1);
    auto oneOf = [&](const char* pszValues) { return abyArg.size() == 1 && QByteArray(pszValues).contains(abyArg.at(0)); };
    switch (chCode) {
    case 'I':
        if (abyArg == "1") {
            m_bStatusOutput = true;
            Reply(StatusLine() + '\r');
        } else if (abyArg == "0") {
            m_bStatusOutput = false;
        }
        return;
    case 'M':
        if (abyArg.isEmpty())
            Reply("M" + QByteArray::number(120).rightJustified(3, '0') + '\r');
        return;
    case 'F':
        if (abyArg.size() == 8 && AllDigits(abyArg) && InRange(abyArg.toULongLong()))
            m_nHz = abyArg.toULongLong();
        return;
    case 'D':
        if (oneOf("0123456"))
            m_chMode = abyArg.at(0);
        return;
    case 'B':
        if (oneOf("0123"))
            m_chBandwidth = abyArg.at(0);
        return;
    case 'G':
        if (oneOf("012"))
            m_chAgc = abyArg.at(0);
        return;
    case 'A':
        if (oneOf("01"))
            m_chAttenuator = abyArg.at(0);
        return;
    default:
        // Other settings (notch, passband shift, tuning step, memory ...) are kept.
        m_mapSettings.insert(QByteArray(1, chCode), abyArg);
        return;
    }
}

bool CNrdSimRadio::FrontPanelTune(uint64_t nHz)
{
    if (!InRange(nHz))
        return false;
    m_nHz = nHz;
    return true;
}

QString CNrdSimRadio::StatusText() const
{
    return QStringLiteral("model=%1 remote=%2 freq=%3 mode=%4 bw=%5 agc=%6 att=%7 status-output=%8")
        .arg(m_model.m_strName)
        .arg(m_bRemote ? 1 : 0)
        .arg(m_nHz)
        .arg(QChar(m_chMode))
        .arg(QChar(m_chBandwidth))
        .arg(QChar(m_chAgc))
        .arg(QChar(m_chAttenuator))
        .arg(m_bStatusOutput ? 1 : 0);
}
