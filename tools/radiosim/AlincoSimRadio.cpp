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
        return std::vector<SAlincoSimModel> {dx77};
    }();
    return s_models;
}

}  // namespace

const SAlincoSimModel* FindAlincoSimModel(const QString& strName)
{
    for (const SAlincoSimModel& model : Models()) {
        if (model.m_strName == strName)
            return &model;
    }
    return nullptr;
}

QStringList AlincoSimModelNames()
{
    QStringList lst;
    for (const SAlincoSimModel& model : Models())
        lst.append(model.m_strName);
    return lst;
}

CAlincoSimRadio::CAlincoSimRadio(const SAlincoSimModel& model, const SSimRadioOptions& options) : m_model(model)
{
    m_anHz[0] = options.m_nFrequencyHz != 0 ? options.m_nFrequencyHz : model.m_nDefaultHz;
    m_anHz[1] = model.m_nDefaultHzB;
}

bool CAlincoSimRadio::InRange(uint64_t nHz) const
{
    for (const SFrequencyRange& range : m_model.m_ranges) {
        if (nHz >= range.m_nLowHz && nHz <= range.m_nHighHz)
            return true;
    }
    return false;
}

void CAlincoSimRadio::Receive(const QByteArray& abyBytes)
{
    for (char ch : abyBytes) {
        if (ch == '\n')
            continue;
        if (ch != '\r') {
            if (m_abyInput.size() < 256)
                m_abyInput += ch;
            continue;
        }
        const QByteArray abyCommand = m_abyInput;
        m_abyInput.clear();
        if (abyCommand.isEmpty())
            continue;
        CountCommand();
        HandleCommand(abyCommand);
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

void CAlincoSimRadio::HandleCommand(const QByteArray& abyCommand)
{
    QByteArray abyAnswer = "NG";
    if (abyCommand.startsWith("AL")) {
        const QByteArray abyBody = abyCommand.mid(2);
        if (abyBody == "3H") {
            abyAnswer = CurrentData();
        } else if (abyBody == "3G") {
            abyAnswer = m_nVfo == 0 ? "VFOA" : "VFOB";
        } else if (abyBody.startsWith("0B")) {
            bool bOk = !abyBody.mid(2).isEmpty() && abyBody.size() <= 12;
            for (char ch : abyBody.mid(2))
                bOk = bOk && ch >= '0' && ch <= '9';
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
    Reply(abyCommand + "\r\n" + abyAnswer + "\r\n");
}

bool CAlincoSimRadio::FrontPanelTune(uint64_t nHz)
{
    if (!InRange(nHz))
        return false;
    m_anHz[m_nVfo] = nHz;
    return true;
}

QString CAlincoSimRadio::StatusText() const
{
    return QStringLiteral("model=%1 freqA=%2 freqB=%3 modeA=%4 modeB=%5 vfo=%6")
        .arg(m_model.m_strName)
        .arg(m_anHz[0])
        .arg(m_anHz[1])
        .arg(QChar(m_achMode[0]))
        .arg(QChar(m_achMode[1]))
        .arg(m_nVfo);
}
