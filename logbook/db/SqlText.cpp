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

QList<ConnectAttribute> ParseConnectString(const QString& strConnect)
{
    QList<ConnectAttribute> aAttributes;
    const qsizetype nSize = strConnect.size();
    qsizetype i = 0;
    while (i < nSize) {
        const qsizetype nEquals = strConnect.indexOf(QLatin1Char('='), i);
        const qsizetype nSemi = strConnect.indexOf(QLatin1Char(';'), i);
        if (nEquals < 0 || (nSemi >= 0 && nSemi < nEquals)) {
            // A piece without "=": a keyword alone (or nothing between two ";").
            const qsizetype nEnd = nSemi < 0 ? nSize : nSemi;
            const QString strKeyword = strConnect.mid(i, nEnd - i).trimmed();
            if (!strKeyword.isEmpty())
                aAttributes.append({strKeyword, QString(), i, nEnd, nEnd});
            i = nEnd + 1;
            continue;
        }
        ConnectAttribute attribute;
        attribute.strKeyword = strConnect.mid(i, nEquals - i).trimmed();
        attribute.nStart = i;
        attribute.nValueStart = nEquals + 1;
        qsizetype nPos = nEquals + 1;
        while (nPos < nSize && strConnect.at(nPos) == QLatin1Char(' '))
            ++nPos;
        if (nPos < nSize && strConnect.at(nPos) == QLatin1Char('{')) {
            // Braced: everything up to the first "}" that is not doubled; "}}" stands for
            // one "}". Text between the closing brace and the next ";" still belongs to the
            // attribute. An unclosed brace runs to the end of the string.
            ++nPos;
            bool bClosed = false;
            while (nPos < nSize) {
                const QChar ch = strConnect.at(nPos);
                if (ch == QLatin1Char('}')) {
                    if (nPos + 1 < nSize && strConnect.at(nPos + 1) == QLatin1Char('}')) {
                        attribute.strValue += ch;
                        nPos += 2;
                        continue;
                    }
                    bClosed = true;
                    ++nPos;
                    break;
                }
                attribute.strValue += ch;
                ++nPos;
            }
            const qsizetype nAfter = bClosed ? strConnect.indexOf(QLatin1Char(';'), nPos) : -1;
            attribute.nValueEnd = nAfter < 0 ? nSize : nAfter;
        } else {
            const qsizetype nAfter = strConnect.indexOf(QLatin1Char(';'), nEquals + 1);
            attribute.nValueEnd = nAfter < 0 ? nSize : nAfter;
            attribute.strValue = strConnect.mid(nEquals + 1, attribute.nValueEnd - nEquals - 1);
        }
        aAttributes.append(attribute);
        i = attribute.nValueEnd + 1;
    }
    return aAttributes;
}

bool IsPasswordKeyword(const QString& strKeyword)
{
    return strKeyword.compare(QLatin1String("PWD"), Qt::CaseInsensitive) == 0 ||
           strKeyword.compare(QLatin1String("Password"), Qt::CaseInsensitive) == 0;
}

QString MaskConnectString(const QString& strConnect)
{
    QString strResult;
    qsizetype nCopied = 0;
    for (const ConnectAttribute& attribute : ParseConnectString(strConnect)) {
        if (!IsPasswordKeyword(attribute.strKeyword))
            continue;
        strResult += strConnect.mid(nCopied, attribute.nValueStart - nCopied);
        if (attribute.nValueEnd > attribute.nValueStart)
            strResult += QStringLiteral("********");
        nCopied = attribute.nValueEnd;
    }
    strResult += strConnect.mid(nCopied);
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
