#include "rig/shell/RadioVoice.h"

#include "rig/requests/ModeTables.h"
#include "rig/requests/RadioDataResult.h"
#include "rig/requests/RefreshData.h"
#include "rig/shell/RigWorkerThread.h"
#include "station/core/AppServices.h"

QString SpokenFrequency(uint32_t nHz)
{
    if (nHz == 0)
        return QStringLiteral("No frequency");
    QString strText = FrequencyDisplayText(nHz);
    // Below 1 kHz the display text has no "." to stop the trimming: write it as 0.nnn kHz, or
    // its zeros would be cut as if they were decimals (500 Hz would be spoken as 5 kHz).
    if (nHz < 1000)
        strText = QStringLiteral("0.") + strText.rightJustified(3, u'0');
    const bool bKilohertz = nHz < 1000000;
    if (bKilohertz) {
        for (int i = 0; i < 5 && !strText.isEmpty(); ++i) {
            if (strText.back() == u'0') {
                strText.chop(1);
            } else {
                if (strText.back() == u'.')
                    strText.chop(1);
                break;
            }
        }
    } else {
        strText.remove(strText.lastIndexOf(u'.'), 1);
        for (int i = 0; i < 5 && !strText.isEmpty(); ++i)
            if (strText.back() == u'.' || strText.back() == u'0')
                strText.chop(1);
        if (strText.endsWith(QLatin1String(".0")))
            strText.chop(2);
    }
    QString strWords;
    const qsizetype nPoint = strText.indexOf(u'.');
    if (nPoint < 0) {
        strWords = strText;
    } else {
        strWords = strText.left(nPoint) + QStringLiteral(" point ");
        for (qsizetype i = nPoint + 1; i < strText.size(); ++i)
            if (strText[i] != u'.')
                strWords += strText[i] + QStringLiteral(" ");
    }
    return strWords + (bKilohertz ? QStringLiteral(" kilohertz") : QStringLiteral(" megahertz"));
}

CRadioVoice::CRadioVoice(CRigWorkerThread& voiceThread, std::function<bool()> fnEnabled)
    : m_voiceThread(voiceThread), m_fnEnabled(std::move(fnEnabled))
{
}

void CRadioVoice::Speak(const QString& strText)
{
    if (strText == m_strLast)
        return;
    m_strLast = strText;
    if (!m_fnEnabled || !m_fnEnabled())
        return;
    m_voiceThread.AddPacket(
        std::make_unique<CRigPacket>(RequestSpeak, AppServices::GetMainWindow(), strText, nullptr, QString(), 0, 0));
}

void CRadioVoice::SpeakFrequencyAndMode(uint32_t nHz, int nModeCode)
{
    Speak(QStringLiteral("%1, %2").arg(SpokenFrequency(nHz), GetModeName(nModeCode, true)));
}
