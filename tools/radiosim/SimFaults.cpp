#include "tools/radiosim/SimFaults.h"

std::optional<QByteArray> SSimFaults::ApplyToReply(const QByteArray& abyReply) const
{
    if (m_bSilence)
        return std::nullopt;
    QByteArray aby = m_nPartialBytes >= 0 ? abyReply.left(m_nPartialBytes) : abyReply;
    return m_abyGarbage + aby;
}

QString SSimFaults::Describe() const
{
    return QStringLiteral("silence=%1 partial=%2 delay=%3 garbage=%4 drop-after=%5")
        .arg(m_bSilence ? 1 : 0)
        .arg(m_nPartialBytes >= 0 ? QString::number(m_nPartialBytes) : QStringLiteral("off"))
        .arg(m_nDelayMs)
        .arg(m_abyGarbage.isEmpty() ? QStringLiteral("off") : QString::fromLatin1(m_abyGarbage.toHex()).toUpper())
        .arg(m_nDropAfter >= 0 ? QString::number(m_nDropAfter) : QStringLiteral("off"));
}

std::optional<QByteArray> ParseHexBytes(const QString& strText)
{
    QString str = strText;
    str.remove(' ');
    str.remove('\t');
    if (str.isEmpty() || str.size() % 2 != 0)
        return std::nullopt;
    for (QChar ch : str) {
        if (!((ch >= '0' && ch <= '9') || (ch.toUpper() >= 'A' && ch.toUpper() <= 'F')))
            return std::nullopt;
    }
    return QByteArray::fromHex(str.toLatin1());
}

QString FormatHexBytes(const QByteArray& abyBytes)
{
    return QString::fromLatin1(abyBytes.toHex(' ')).toUpper();
}
