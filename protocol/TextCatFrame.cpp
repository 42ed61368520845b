#include "protocol/TextCatFrame.h"

namespace textcat {

QByteArray BuildCommand(const QByteArray& abyCommand)
{
    QByteArray aby = abyCommand;
    if (!aby.endsWith(kTerminator))
        aby.append(kTerminator);
    return aby;
}

QByteArray BuildCommand(const QString& strCommand)
{
    return BuildCommand(strCommand.toLatin1());
}

QByteArray FormatNumber(int nDigits, uint64_t nValue)
{
    QByteArray aby = QByteArray::number(static_cast<qulonglong>(nValue));
    if (aby.size() < nDigits)
        aby.prepend(QByteArray(nDigits - aby.size(), '0'));
    return aby;
}

QByteArray BuildNumberCommand(const QString& strPrefix, int nDigits, uint64_t nValue)
{
    return BuildCommand(strPrefix.toLatin1() + FormatNumber(nDigits, nValue));
}

int CommandCodeLength(const QByteArray& abyMessage)
{
    int nLength = static_cast<int>(abyMessage.size());
    if (abyMessage.endsWith(kTerminator))
        --nLength;
    const int nCode = abyMessage.startsWith("ZZ") ? 4 : 2;
    return nLength < nCode ? nLength : nCode;
}

bool IsErrorReply(const QByteArray& abyMessage)
{
    return abyMessage == "?;" || abyMessage == "E;" || abyMessage == "O;";
}

std::optional<QByteArray> ReplyParameters(const QByteArray& abyReply, const QByteArray& abyEcho)
{
    if (!abyReply.startsWith(abyEcho))
        return std::nullopt;
    QByteArray aby = abyReply.mid(abyEcho.size());
    if (aby.endsWith(kTerminator))
        aby.chop(1);
    return aby;
}

std::optional<uint64_t> ParseNumber(const QByteArray& abyText)
{
    uint64_t nValue = 0;
    for (char ch : abyText) {
        if (ch < '0' || ch > '9')
            return std::nullopt;
        nValue = nValue * 10 + static_cast<uint64_t>(ch - '0');
    }
    return nValue;
}

}  // namespace textcat

CTextCatMessage CTextCatMessage::Split(const QByteArray& abyMessage, int nCodeLength)
{
    QByteArray aby = abyMessage;
    if (aby.endsWith(textcat::kTerminator))
        aby.chop(1);
    if (nCodeLength < 0)
        nCodeLength = textcat::CommandCodeLength(aby);
    if (nCodeLength > aby.size())
        nCodeLength = static_cast<int>(aby.size());
    return CTextCatMessage{aby.left(nCodeLength), aby.mid(nCodeLength)};
}

bool CTextCatSplitter::Push(char ch, QByteArray& abyMessage)
{
    if ((ch == '\r' || ch == '\n') && m_abyBuffer.isEmpty())
        return false;
    m_abyBuffer.append(ch);
    if (ch == textcat::kTerminator) {
        abyMessage = m_abyBuffer;
        m_abyBuffer.clear();
        return true;
    }
    if (m_abyBuffer.size() >= textcat::kMaxMessageLength)
        m_abyBuffer.clear();
    return false;
}

QList<QByteArray> CTextCatSplitter::Push(const QByteArray& abyBytes)
{
    QList<QByteArray> lstMessages;
    QByteArray abyMessage;
    for (char ch : abyBytes) {
        if (Push(ch, abyMessage))
            lstMessages.append(abyMessage);
    }
    return lstMessages;
}
