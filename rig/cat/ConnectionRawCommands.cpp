// Raw commands of the radio view's text commands and keyers, written in the family's own
// notation, and the abort of a closing radio window.
#include "rig/cat/Connection.h"
#include "rig/cat/ConnectionLock.h"

#include "platform/CodePage.h"

namespace {

// Icom radios take at most this many bytes between the addresses and the end byte.
constexpr int kMaxCivCommandBytes = 98;
constexpr int kYaesuCommandBytes = 5;

// Hexadecimal bytes separated by "-" ("14-01-00-80"; "0x" prefixes and one-digit bytes
// allowed); none for an empty text or a part that is not one byte.
std::optional<QByteArray> HexBytesText(const QString& strText)
{
    if (strText.trimmed().isEmpty())
        return std::nullopt;
    QByteArray aby;
    const QStringList lstParts = strText.split(QLatin1Char('-'));
    for (QString strPart : lstParts) {
        strPart = strPart.trimmed();
        if (strPart.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
            strPart = strPart.mid(2);
        bool bOk = false;
        const uint n = strPart.toUInt(&bOk, 16);
        if (strPart.isEmpty() || strPart.size() > 2 || !bOk)
            return std::nullopt;
        aby.append(static_cast<char>(n));
    }
    return aby;
}

// The command text without one final ";" (the text layer adds it again).
QString WithoutTerminator(const QString& strCommand)
{
    return strCommand.endsWith(QLatin1Char(';')) ? strCommand.chopped(1) : strCommand;
}

}  // namespace

QString CConnection::QueryRawCommand(const QString& strQuery)
{
    CExchangeLock lock(*this);
    switch (m_nFamily) {
    case FamilyElecraft:
    case FamilySienna:
    case FamilyKenwood: {
        // The text layer matches the echoed command and skips refusals and scope data; the
        // answer is the command, its parameters and the terminator.
        const QString strCommand = WithoutTerminator(strQuery);
        if (strCommand.isEmpty())
            return {};
        const QString strParameters = m_nFamily == FamilyKenwood ? QueryTextCommand(strCommand)
                                                                  : QueryElecraftCommand(strCommand);
        return strParameters.isEmpty() ? QString() : strCommand + strParameters + QLatin1Char(';');
    }
    case FamilyTenTec:
        return QueryTenTecCommand(strQuery);
    case FamilyPcr1000: {
        if (m_nModelFlags != 1 || strQuery.isEmpty())
            return {};
        QByteArray abyLine;
        if (!ExchangePcr(platform::StringToAnsi(strQuery) + '\n', 1024, abyLine))
            return {};
        return platform::AnsiToString(abyLine);
    }
    case FamilyNrd535:
        return QueryNrdCommand(strQuery);
    default:
        return {};
    }
}

bool CConnection::SendRawCommand(const QString& strCommand, const QString& strLabel)
{
    CExchangeLock lock(*this);
    const QString strLog = QStringLiteral("Set value: ") + strLabel;
    LogLine(m_nImageInfo, strLog);
    switch (m_nFamily) {
    case FamilyIcom: {
        const std::optional<QByteArray> abyBytes = HexBytesText(strCommand);
        if (!abyBytes || abyBytes->size() > kMaxCivCommandBytes)
            return false;
        bool bAcknowledged = false;
        SendCivCommand(CivBytes({}) + *abyBytes, strLog, &bAcknowledged);
        return bAcknowledged;
    }
    case FamilyYaesu: {
        const std::optional<QByteArray> abyBytes = HexBytesText(strCommand);
        if (!abyBytes || abyBytes->size() != kYaesuCommandBytes)
            return false;
        const auto At = [&](int i) { return static_cast<uint8_t>(abyBytes->at(i)); };
        return SendYaesuCommand(At(0), At(1), At(2), At(3), At(4));
    }
    case FamilyElecraft:
    case FamilySienna:
        return !WithoutTerminator(strCommand).isEmpty() && SendElecraftCommand(WithoutTerminator(strCommand));
    case FamilyKenwood:
        return !WithoutTerminator(strCommand).isEmpty() && SendTextCommand(WithoutTerminator(strCommand));
    default:
        return false;
    }
}

bool CConnection::WriteTextLine(const QString& strText)
{
    CExchangeLock lock(*this);
    if (m_bDemo)
        return m_nFamily == FamilyTenTec && SimulateTenTecCommand(strText);
    QByteArray aby = platform::StringToAnsi(strText);
    aby.append('\r');
    return WritePort(aby);
}

void CConnection::RequestAbort()
{
    m_transport.m_bClosing = true;
    // The multi-item readers of the request worker stop at this mark before their next item.
    m_bSetPending = true;
}

void CConnection::ClearAbort()
{
    m_transport.m_bClosing = false;
    m_bSetPending = false;
}
