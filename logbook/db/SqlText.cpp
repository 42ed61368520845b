#include "logbook/db/SqlText.h"

#include <QRegularExpression>

QString Utf16BufferToString(const SQLWCHAR* pBuffer, size_t nMaxChars)
{
    size_t nLength = 0;
    while (nLength < nMaxChars && pBuffer[nLength] != 0)
        ++nLength;
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(pBuffer), static_cast<qsizetype>(nLength));
}

QString RemoveLineBreaks(const QString& strText)
{
    QString strResult = strText;
    strResult.remove(QLatin1Char('\r'));
    strResult.remove(QLatin1Char('\n'));
    return strResult;
}

QString RewriteBracketIdentifiers(const QString& strSql, const QString& strQuoteChar)
{
    if (strQuoteChar.isEmpty() || strQuoteChar == QLatin1String("[") || strQuoteChar == QLatin1String(" "))
        return strSql;
    QString strResult;
    strResult.reserve(strSql.size());
    const qsizetype nSize = strSql.size();
    qsizetype i = 0;
    while (i < nSize) {
        const QChar ch = strSql.at(i);
        if (ch == QLatin1Char('\'') || ch == QLatin1Char('"') || ch == QLatin1Char('`')) {
            // Copy a literal or quoted identifier unchanged, doubled quotes included.
            strResult.append(ch);
            ++i;
            while (i < nSize) {
                const QChar c = strSql.at(i);
                strResult.append(c);
                ++i;
                if (c == ch) {
                    if (i < nSize && strSql.at(i) == ch) {
                        strResult.append(ch);
                        ++i;
                        continue;
                    }
                    break;
                }
            }
            continue;
        }
        if (ch == QLatin1Char('[')) {
            const qsizetype nClose = strSql.indexOf(QLatin1Char(']'), i + 1);
            if (nClose > i) {
                QString strName = strSql.mid(i + 1, nClose - i - 1);
                strName.replace(strQuoteChar, strQuoteChar + strQuoteChar);
                strResult += strQuoteChar + strName + strQuoteChar;
                i = nClose + 1;
                continue;
            }
        }
        strResult.append(ch);
        ++i;
    }
    return strResult;
}

QString MaskConnectString(const QString& strConnect)
{
    QString strResult;
    const qsizetype nSize = strConnect.size();
    qsizetype i = 0;
    while (i < nSize) {
        // One attribute: keyword "=" value, up to ";" (a braced value may hold ";").
        const qsizetype nEquals = strConnect.indexOf(QLatin1Char('='), i);
        const qsizetype nSemi = strConnect.indexOf(QLatin1Char(';'), i);
        if (nEquals < 0 || (nSemi >= 0 && nSemi < nEquals)) {
            const qsizetype nEnd = nSemi < 0 ? nSize : nSemi + 1;
            strResult += strConnect.mid(i, nEnd - i);
            i = nEnd;
            continue;
        }
        const QString strKeyword = strConnect.mid(i, nEquals - i);
        qsizetype nValueEnd;
        if (nEquals + 1 < nSize && strConnect.at(nEquals + 1) == QLatin1Char('{')) {
            const qsizetype nClose = strConnect.indexOf(QLatin1Char('}'), nEquals + 1);
            nValueEnd = nClose < 0 ? nSize : nClose + 1;
            const qsizetype nAfter = strConnect.indexOf(QLatin1Char(';'), nValueEnd);
            nValueEnd = nAfter < 0 ? nSize : nAfter;
        } else {
            const qsizetype nAfter = strConnect.indexOf(QLatin1Char(';'), nEquals + 1);
            nValueEnd = nAfter < 0 ? nSize : nAfter;
        }
        const QString strKey = strKeyword.trimmed();
        strResult += strKeyword + QLatin1Char('=');
        if (strKey.compare(QLatin1String("PWD"), Qt::CaseInsensitive) == 0 ||
            strKey.compare(QLatin1String("Password"), Qt::CaseInsensitive) == 0) {
            if (nValueEnd > nEquals + 1)
                strResult += QStringLiteral("********");
        } else {
            strResult += strConnect.mid(nEquals + 1, nValueEnd - nEquals - 1);
        }
        i = nValueEnd;
    }
    return strResult;
}

QString TableNameFromSelect(const QString& strSql)
{
    static const QRegularExpression reFrom(QStringLiteral("\\bFROM\\s+(\\[[^\\]]+\\]|`[^`]+`|\"[^\"]+\"|[^\\s,;()]+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = reFrom.match(strSql);
    if (!match.hasMatch())
        return {};
    QString strName = match.captured(1);
    if (strName.size() >= 2 && (strName.startsWith(QLatin1Char('[')) || strName.startsWith(QLatin1Char('`')) ||
                                strName.startsWith(QLatin1Char('"'))))
        strName = strName.mid(1, strName.size() - 2);
    return strName;
}

QString PadRight(const QString& strText, int nWidth)
{
    return strText.left(nWidth).leftJustified(nWidth, QLatin1Char(' '));
}

QString ConnectStringValue(const QString& strValue)
{
    if (strValue.contains(QLatin1Char(';')) || strValue.contains(QLatin1Char('{')) ||
        strValue.contains(QLatin1Char('}')) || strValue != strValue.trimmed())
        return QLatin1Char('{') + QString(strValue).replace(QStringLiteral("}"), QStringLiteral("}}")) + QLatin1Char('}');
    return strValue;
}
