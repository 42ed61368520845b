#include "tools/radiosim/TenTecSimRadio.h"

#include <QStringList>

namespace {

constexpr char kCr = '\r';

// Settings of the at-sign radios: the key of the query ("?RMM") without its "?" and the
// value answered before the first set.
QMap<QByteArray, QByteArray> OrionSettings()
{
    return {
        {"KV", "AAA"},   {"RMM", "0"},     {"RSM", "0"},    {"RMF", "2400"}, {"RSF", "2400"},
        {"RMP", "0"},    {"RSP", "0"},     {"RMA", "M"},    {"RSA", "M"},    {"RMG", "128"},
        {"RSG", "0"},    {"RMR", "75"},    {"RSR", "75"},   {"RMS", "0"},    {"RSS", "0"},
        {"RMT", "0"},    {"RST", "0"},     {"RMN", "0"},    {"RSN", "0"},    {"RMNA", "0"},
        {"RMNB", "0"},   {"RMNN", "0"},    {"RSNA", "0"},   {"RSNB", "0"},   {"RSNN", "0"},
        {"RME", "0"},    {"RMX", "0"},     {"RMR", "0"},    {"RMV", "0"},    {"RSV", "0"},
        {"RMAD", "10"},  {"RMAH", "5.0"},  {"RMAT", "30.0"}, {"RSAD", "40"}, {"RSAH", "7.0"},
        {"RSAT", "50.0"}, {"RMI", "0"},    {"RSI", "0"},    {"RML", "0"},    {"RSL", "0"},
        {"TP", "100"},   {"TM", "35"},     {"TO", "25"},    {"TF", "2800"},  {"TS", "5"},
        {"TA", "72"},    {"TG", "33"},     {"TH", "3"},     {"TL1", "1"},    {"TL2", "0"},
        {"TX", "0"},     {"TD1", "40"},    {"TD2", "80"},   {"TV", "0"},     {"CS", "30"},
        {"CW", "80"},    {"CT", "650"},    {"CV", "50"},    {"CD", "5"},     {"CQ", "40"},
        {"CK", "0"},     {"UR", "M"},      {"UM", "200"},   {"US", "50"},    {"UC", "MSB"},
        {"LK", "0"},     {"BA", "0"},      {"BB", "0"},
    };
}

std::vector<STenTecSimModel> BuildModels()
{
    std::vector<STenTecSimModel> models;
    STenTecSimModel orion;
    orion.m_strName = "TT-Orion";
    orion.m_eDialect = ETenTecDialect::AtSign;
    orion.m_abyVersion = "Version 2.062";
    orion.m_ranges = {{100000, 30000000}};
    orion.m_mapSettings = OrionSettings();
    models.push_back(orion);

    STenTecSimModel eagle = orion;
    eagle.m_strName = "TT-Eagle";
    eagle.m_abyVersion = "Version 1.401";
    eagle.m_ranges = {{100000, 30000000}, {50000000, 54000000}};
    models.push_back(eagle);

    STenTecSimModel omni;
    omni.m_strName = "TT-OMNI VII";
    omni.m_eDialect = ETenTecDialect::Binary;
    omni.m_abyVersion = "VER 1.016";
    omni.m_ranges = {{100000, 30000000}, {50000000, 54000000}};
    models.push_back(omni);
    return models;
}

const std::vector<STenTecSimModel>& Models()
{
    static const std::vector<STenTecSimModel> s_models = BuildModels();
    return s_models;
}

QByteArray FrequencyBytes(uint64_t nHz)
{
    const uint32_t n = static_cast<uint32_t>(nHz);
    QByteArray aby;
    for (int i = 3; i >= 0; --i)
        aby += static_cast<char>((n >> (8 * i)) & 0xFF);
    return aby;
}

}  // namespace

const STenTecSimModel* FindTenTecSimModel(const QString& strName)
{
    return FindSimModelIn(Models(), strName);
}

QStringList TenTecSimModelNames()
{
    return SimModelNamesIn(Models());
}

CTenTecSimRadio::CTenTecSimRadio(const STenTecSimModel& model, const SSimRadioOptions& options)
    : CModelSimRadio(model), m_mapSettings(model.m_mapSettings)
{
    m_anHz[0] = options.StartFrequency(model.m_nDefaultHz);
    m_anHz[1] = model.m_nDefaultHzB;
}

int CTenTecSimRadio::CommandLength() const
{
    if (m_model.m_eDialect == ETenTecDialect::Binary && m_abyInput.size() >= 2 && m_abyInput.at(0) == '*') {
        // Binary data bytes are counted, not searched for a CR.
        int nData = -1;
        switch (m_abyInput.at(1)) {
        case 'A':
        case 'B':
            nData = 4;
            break;
        case 'W':
        case 'N':
            nData = 1;
            break;
        case 'M':
        case 'T':
            nData = 2;
            break;
        case 'K':
            nData = 3;
            break;
        default:
            break;
        }
        if (nData >= 0) {
            const int nLength = 2 + nData + 1;
            return m_abyInput.size() >= nLength ? nLength : 0;
        }
    }
    const qsizetype nCr = m_abyInput.indexOf(kCr);
    return nCr >= 0 ? static_cast<int>(nCr) + 1 : 0;
}

void CTenTecSimRadio::Receive(const QByteArray& abyBytes)
{
    m_abyInput += abyBytes;
    int nLength;
    while ((nLength = CommandLength()) > 0) {
        QByteArray abyCommand = m_abyInput.left(nLength - 1);
        const bool bTerminated = m_abyInput.at(nLength - 1) == kCr;
        m_abyInput.remove(0, nLength);
        if (abyCommand.isEmpty())
            continue;
        CountCommand();
        if (!bTerminated) {
            // A binary command without its CR in the counted place is not a command.
            if (m_model.m_eDialect == ETenTecDialect::Binary)
                Reply("Z" + abyCommand + kCr);
            continue;
        }
        if (m_model.m_eDialect == ETenTecDialect::AtSign)
            HandleAtSign(abyCommand);
        else
            HandleBinary(abyCommand);
    }
    if (m_abyInput.size() > 1024)
        m_abyInput.clear();
}

QByteArray CTenTecSimRadio::SMeterText() const
{
    // Receive: "RM" main "S" sub (dB over S0, from 0); transmit: forward power,
    // reflected power and SWR.
    if (m_bTransmit)
        return "TF80R20S600";
    return "RM45S15";
}

void CTenTecSimRadio::HandleAtSign(const QByteArray& abyCommand)
{
    const char chKind = abyCommand.at(0);
    const QByteArray abyBody = abyCommand.mid(1);
    if (chKind == '?') {
        if (abyBody == "V") {
            Reply(m_model.m_abyVersion + kCr);
            return;
        }
        if (abyBody == "AF" || abyBody == "BF") {
            Reply("@" + abyBody + QByteArray::number(m_anHz[abyBody == "AF" ? 0 : 1]) + kCr);
            return;
        }
        if (abyBody == "S") {
            Reply("@S" + SMeterText() + kCr);
            return;
        }
        if (abyBody == "TK" || abyBody == "KT") {
            Reply("@" + abyBody + (m_bTransmit ? "1" : "0") + kCr);
            return;
        }
        if (m_mapSettings.contains(abyBody))
            Reply("@" + abyBody + m_mapSettings.value(abyBody) + kCr);
        return;
    }
    if (chKind != '*')
        return;
    if (abyBody == "TK" || abyBody == "TU") {
        m_bTransmit = abyBody == "TK";
        return;
    }
    if (HandleAtSignBinaryFrequency(abyBody))
        return;
    if (abyBody.startsWith("AF") || abyBody.startsWith("BF")) {
        const QByteArray abyDigits = abyBody.mid(2);
        bool bOk = AllDigits(abyDigits);
        const uint64_t nHz = bOk ? abyDigits.toULongLong(&bOk) : 0;
        if (bOk && InRange(nHz))
            m_anHz[abyBody.startsWith("AF") ? 0 : 1] = nHz;
        return;
    }
    // The longest known key that begins the command takes the rest as its value.
    QByteArray abyKey;
    for (auto it = m_mapSettings.constBegin(); it != m_mapSettings.constEnd(); ++it) {
        if (abyBody.startsWith(it.key()) && it.key().size() > abyKey.size())
            abyKey = it.key();
    }
    if (!abyKey.isEmpty())
        m_mapSettings[abyKey] = abyBody.mid(abyKey.size());
}

void CTenTecSimRadio::HandleBinary(const QByteArray& abyCommand)
{
    const char chKind = abyCommand.at(0);
    const QByteArray abyBody = abyCommand.mid(1);
    auto unknown = [&]() { Reply("Z" + abyCommand + kCr); };
    if (HandleBinaryLevels(abyCommand))
        return;
    if (chKind == '?') {
        if (abyBody == "V")
            Reply(m_model.m_abyVersion + kCr);
        else if (abyBody == "A" || abyBody == "B")
            Reply(abyBody + FrequencyBytes(m_anHz[abyBody == "A" ? 0 : 1]) + kCr);
        else if (abyBody == "M")
            Reply(QByteArray("M") + m_achMode[0] + m_achMode[1] + kCr);
        else if (abyBody == "W")
            Reply(QByteArray("W") + static_cast<char>(m_nFilter) + kCr);
        else if (abyBody == "N")
            Reply(QByteArray("N") + static_cast<char>(m_bSplit ? 1 : 0) + kCr);
        else if (abyBody == "S")
            // Two digits of S units (0 to 9) and two of dB over S9 while receiving.
            Reply(QByteArray("S") + (m_bTransmit ? "0000" : "0920") + kCr);
        else if (abyBody == "T")
            Reply(QByteArray("T") + static_cast<char>(m_bTransmit ? 1 : 0) + kCr);
        else
            unknown();
        return;
    }
    if (chKind != '*' || abyBody.isEmpty()) {
        unknown();
        return;
    }
    const QByteArray abyData = abyBody.mid(1);
    switch (abyBody.at(0)) {
    case 'A':
    case 'B': {
        uint64_t nHz = 0;
        for (char ch : abyData)
            nHz = (nHz << 8) | static_cast<uint8_t>(ch);
        if (!InRange(nHz)) {
            unknown();
            return;
        }
        m_anHz[abyBody.at(0) == 'A' ? 0 : 1] = nHz;
        break;
    }
    case 'M':
        for (char ch : abyData) {
            if (ch < '0' || ch > '4') {
                unknown();
                return;
            }
        }
        m_achMode[0] = abyData.at(0);
        m_achMode[1] = abyData.at(1);
        break;
    case 'W':
        m_nFilter = static_cast<uint8_t>(abyData.at(0));
        break;
    case 'N':
        // The split switch answers with its new state.
        m_bSplit = abyData.at(0) != 0;
        Reply(QByteArray("N") + static_cast<char>(m_bSplit ? 1 : 0) + kCr);
        break;
    case 'T':  // source (04 = CAT) and on / off
        m_bTransmit = abyData.at(1) != 0;
        break;
    default:
        unknown();
        return;
    }
}

bool CTenTecSimRadio::HandleAtSignBinaryFrequency(const QByteArray& abyBody)
{
    // "A" or "B" and exactly four bytes (the text form has "AF" / "BF" and digits).
    if (abyBody.size() != 5 || (abyBody.at(0) != 'A' && abyBody.at(0) != 'B') || abyBody.at(1) == 'F')
        return false;
    uint64_t nHz = 0;
    for (char ch : abyBody.mid(1))
        nHz = (nHz << 8) | static_cast<uint8_t>(ch);
    if (InRange(nHz))
        m_anHz[abyBody.at(0) == 'A' ? 0 : 1] = nHz;
    return true;
}

bool CTenTecSimRadio::HandleBinaryLevels(const QByteArray& abyCommand)
{
    if (abyCommand == "?K") {
        Reply("K" + m_abyLevels + kCr);
        return true;
    }
    if (abyCommand.startsWith("*K") && abyCommand.size() == 5) {
        m_abyLevels = abyCommand.mid(2);
        return true;
    }
    return false;
}

bool CTenTecSimRadio::FrontPanelTune(uint64_t nHz)
{
    if (!InRange(nHz))
        return false;
    m_anHz[0] = nHz;
    return true;
}

QString CTenTecSimRadio::StatusText() const
{
    QString str = QStringLiteral("model=%1 freqA=%2 freqB=%3 tx=%4")
                      .arg(m_model.m_strName)
                      .arg(m_anHz[0])
                      .arg(m_anHz[1])
                      .arg(m_bTransmit ? 1 : 0);
    if (m_model.m_eDialect == ETenTecDialect::Binary)
        str += QStringLiteral(" mode=%1%2 filter=%3 split=%4")
                   .arg(QChar(m_achMode[0]))
                   .arg(QChar(m_achMode[1]))
                   .arg(m_nFilter)
                   .arg(m_bSplit ? 1 : 0);
    else
        str += QStringLiteral(" modeMain=%1 vfos=%2")
                   .arg(QString::fromLatin1(m_mapSettings.value("RMM")), QString::fromLatin1(m_mapSettings.value("KV")));
    return str;
}
