// Alinco protocol: ASCII commands beginning "AL", each answered by a line ended by CR.
//
//   read frequency   "AL~RR_RXF" CR LF     (DX-77: "AL3H" CR LF)
//   read mode        "AL~RR_RFM" CR LF     (DX-77: "AL3H" CR LF)
//   set frequency    "AL~RW_RXF" + hertz as 8 digits with leading zeros + CR LF
//   set mode         "AL~RW_RFM" + two-digit mode number + CR LF
//
// An answer counts when its second byte is "V" or a digit (its first byte is the line end
// left from the line before, and is blanked). The DX-77 answers both reads with one data
// line: the mode is its fifth byte, the frequency the nine characters from its ninth.
#include "rig/cat/Connection.h"
#include "rig/cat/ConnectionLock.h"

#include "platform/CodePage.h"

#include <QThread>

namespace {

constexpr char kCr = '\r';

}  // namespace

bool CConnection::SendAlincoCommand(const QString& strText)
{
    CExchangeLock lock(*this);
    std::lock_guard<std::recursive_mutex> lockSend(m_csAlincoSend);
    QByteArray aby = platform::StringToAnsi(strText);
    if (aby.size() > 254)
        aby.truncate(254);
    return WritePort(aby);
}

bool CConnection::SendAlincoText(const QString& strText)
{
    CExchangeLock lock(*this);
    // The text as the radio's 8-bit characters, written under the send lock; the result
    // tells whether it went out (a lost port is a failure the caller passes on).
    return SendAlincoCommand(strText);
}

QString CConnection::QueryAlinco(const QString& strText, int nChars)
{
    CExchangeLock lock(*this);
    std::lock_guard<std::recursive_mutex> lockQuery(m_csAlincoQuery);
    const QString strCommand = platform::AnsiToString(platform::StringToAnsi(strText.left(std::max(nChars, 0))));
    m_transport.Purge(m_hPort, remote::purge::kRxClear);

    QByteArray abyLast;
    for (int nAttempt = 0; nAttempt < 5; ++nAttempt) {
        if (IsAbortRequested())
            break;  // the radio's window is closing
        SendAlincoCommand(strCommand);
        QThread::msleep(200);
        char abyBuffer[256] = {};
        int nCount = 0;
        const bool bTerminated = ReadPortUntil(abyBuffer, sizeof(abyBuffer), nCount, kCr);
        QByteArray abyAnswer(abyBuffer, nCount);
        abyLast = abyAnswer;
        // A whole line whose second byte is "V" or a digit; a cut-off line is no answer.
        if (!bTerminated || abyAnswer.size() < 2 || abyAnswer.at(0) == '\0')
            continue;
        const char ch = abyAnswer.at(1);
        if (ch != 'V' && (ch < '0' || ch > '9'))
            continue;
        abyAnswer[0] = ' ';
        abyAnswer.chop(1);  // the CR
        if (HasModelTrait(m_strModel, TraitAlincoOneLineAnswer)) {
            const int nKind = m_nAlincoQuery.load();
            if (nKind == 1 && abyAnswer.size() >= 5)
                return QString(QChar(static_cast<uchar>(abyAnswer.at(4))));
            if (nKind == 2 && abyAnswer.size() >= 17)
                return platform::AnsiToString(abyAnswer.mid(8, 9));
            continue;  // no query kind, or a line too short for its field
        }
        return platform::AnsiToString(abyAnswer);
    }
    if (abyLast.size() >= 2 && abyLast.at(1) == 'E')
        m_transport.Purge(m_hPort, remote::purge::kAll);
    return {};
}

uint32_t CConnection::QueryAlincoNumber(const QString& strText)
{
    CExchangeLock lock(*this);
    // Only digits make a number; anything else in the answer is not taken as a value.
    return DigitsReplyNumber(QueryAlinco(strText, static_cast<int>(strText.size())));
}

QString CConnection::QueryAlincoText(const QString& strText)
{
    CExchangeLock lock(*this);
    return QueryAlinco(strText, static_cast<int>(strText.size()));
}
