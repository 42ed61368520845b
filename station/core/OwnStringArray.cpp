#include "station/core/OwnStringArray.h"

#include "station/core/TextUtils.h"

#include <QSet>

#include <algorithm>
#include <cstdarg>
#include <cstdint>

namespace {

int Sign(int nValue)
{
    return (nValue > 0) - (nValue < 0);
}

QString BracketAsBlank(const QString& strText)
{
    QString strCopy = strText;
    strCopy.replace(QLatin1Char('['), QLatin1Char(' '));
    return strCopy;
}

}  // namespace

bool COwnStringArray::Contains(const QString& strText) const
{
    return Find(strText) >= 0;
}

int COwnStringArray::Find(const QString& strText) const
{
    return static_cast<int>(indexOf(strText));
}

void COwnStringArray::Remove(const QString& strText)
{
    for (qsizetype i = size() - 1; i >= 0; --i) {
        if (at(i) == strText)
            removeAt(i);
    }
}

QString COwnStringArray::Join(const QString& strSeparator) const
{
    return join(strSeparator);
}

void COwnStringArray::AddFormat(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    append(QString::vasprintf(pszFormat, args));
    va_end(args);
}

void COwnStringArray::AppendArray(const QStringList& astrOther)
{
    const QStringList astrCopy = astrOther;  // the other array may be this one
    append(astrCopy);
}

void COwnStringArray::Split(const QString& strText, QChar chSeparator)
{
    const QString strCopy = strText;  // the text may be one of the elements
    SplitText(strCopy, chSeparator, *this);
}

void COwnStringArray::Sort(CompareFunction pfnCompare)
{
    if (size() < 2)
        return;
    QStringList astrSorted = *this;
    std::sort(astrSorted.begin(), astrSorted.end(),
              [pfnCompare](const QString& a, const QString& b) { return pfnCompare(a, b) < 0; });
    clear();
    append(astrSorted);
}

void COwnStringArray::Sort(bool bCase)
{
    Sort(bCase ? &COwnStringArray::CompareCase : &COwnStringArray::CompareNoCase);
}

void COwnStringArray::SortNumeric()
{
    Sort(&COwnStringArray::CompareNumeric);
}

void COwnStringArray::RemoveDuplicates()
{
    if (size() < 2)
        return;
    QStringList astrUnique;
    QSet<QString> setSeen;
    for (const QString& strText : std::as_const(*this)) {
        if (!setSeen.contains(strText)) {
            setSeen.insert(strText);
            astrUnique.append(strText);
        }
    }
    clear();
    append(astrUnique);
}

int COwnStringArray::CompareCase(const QString& a, const QString& b)
{
    return Sign(BracketAsBlank(a).compare(BracketAsBlank(b), Qt::CaseSensitive));
}

int COwnStringArray::CompareNoCase(const QString& a, const QString& b)
{
    return Sign(BracketAsBlank(a).compare(BracketAsBlank(b), Qt::CaseInsensitive));
}

int COwnStringArray::CompareNumeric(const QString& a, const QString& b)
{
    // The sign of a - b, computed without overflow so the order stays consistent for
    // values far apart.
    const int64_t nDifference = static_cast<int64_t>(CrtAtoi(a)) - CrtAtoi(b);
    return (nDifference > 0) - (nDifference < 0);
}
