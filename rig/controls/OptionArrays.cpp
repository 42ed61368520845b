#include "rig/controls/OptionArrays.h"

#include "rig/controls/RigOptionStore.h"
#include "station/core/TextUtils.h"

#include <QtEndian>

QString FormatIntArrayText(const QList<int>& anValues)
{
    QString strText;
    for (qsizetype i = 0; i < anValues.size(); ++i) {
        if (i > 0)
            strText += QLatin1Char(',');
        strText += QString::number(anValues[i]);
    }
    return strText;
}

QList<int> ParseIntArrayText(const QString& strText)
{
    QList<int> anValues;
    QStringList astrParts;
    SplitText(strText, QLatin1Char(','), astrParts);
    for (const QString& strPart : astrParts)
        anValues.append(CrtAtoi(strPart));
    return anValues;
}

QByteArray EncodeStringArrayBytes(const QStringList& astrValues)
{
    QByteArray abyData;
    for (const QString& str : astrValues) {
        for (const QChar ch : str) {
            char achUnit[2];
            qToLittleEndian<char16_t>(ch.unicode(), achUnit);
            abyData.append(achUnit, 2);
        }
        abyData.append(2, '\0');
    }
    return abyData;
}

QStringList DecodeStringArrayBytes(const QByteArray& abyValue)
{
    QStringList astrValues;
    if (abyValue.size() <= 1)
        return astrValues;
    const qsizetype nChars = abyValue.size() / 2;
    qsizetype nOffset = 0;
    while (nOffset < nChars) {
        QString str;
        qsizetype i = nOffset;
        for (; i < nChars; ++i) {
            const char16_t ch = qFromLittleEndian<char16_t>(abyValue.constData() + 2 * i);
            if (ch == u'\0')
                break;
            str.append(QChar(ch));
        }
        astrValues.append(str);
        nOffset += str.size() + 1;
    }
    return astrValues;
}

void WriteOptionIntArray(const QString& strName, const QList<int>& anValues)
{
    RigOptions::WriteString(strName, FormatIntArrayText(anValues));
}

void ReadOptionIntArray(const QString& strName, QList<int>& anValues)
{
    anValues.clear();
    anValues = ParseIntArrayText(RigOptions::ReadString(strName));
}

void WriteOptionStringArray(const QString& strName, const QStringList& astrValues)
{
    RigOptions::WriteBytes(strName + QLatin1Char('W'), EncodeStringArrayBytes(astrValues));
}

void ReadOptionStringArray(const QString& strName, QStringList& astrValues)
{
    astrValues.clear();
    const std::optional<QByteArray> abyValue = RigOptions::ReadBytes(strName + QLatin1Char('W'));
    if (abyValue)
        astrValues = DecodeStringArrayBytes(*abyValue);
}
