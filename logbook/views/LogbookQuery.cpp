#include "logbook/views/LogbookQuery.h"

#include "station/core/AppServices.h"

#include <QRegularExpression>
#include <cmath>

namespace {

constexpr QueryMatchType kTextTypes[] = {{u"Contains", 0},   {u"Not contain", 3}, {u"Equals", 1},
                                         {u"Not Equals", 2}, {u"Starts with", 4}, {u"Ends with", 5}};
constexpr QueryMatchType kNumberTypes[] = {{u"=", 6}, {u"<>", 7}, {u"<", 9}, {u"<=", 11}, {u">", 8}, {u">=", 10}};
constexpr QueryMatchType kDateTypes[] = {{u"Today", 0},         {u"Yesterday", 1},     {u"Before", 2},
                                         {u"Since", 3},         {u"On", 4},            {u"Last 12 hours", 5},
                                         {u"Last 24 hours", 6}, {u"Last 48 hours", 7}, {u"Between", 8}};

constexpr double kSecondsPerDay = 86400.0;

double DayOf(const CDateTimeValue& dt)
{
    return std::trunc(dt.m_dt);
}

CDateTimeValue AtTime(double dDay, int nSeconds)
{
    // Negative day counts keep the time of day as a positive fraction.
    const double dFraction = nSeconds / kSecondsPerDay;
    return CDateTimeValue(dDay < 0 ? dDay - dFraction : dDay + dFraction);
}

CDateTimeValue FromQDateTime(const QDateTime& dt)
{
    return CDateTimeValue::FromQDateTime(dt);
}

bool IsIdentifier(const QString& strName)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(strName).hasMatch();
}

bool IsLikeKind(int nType)
{
    return nType == 0 || nType == 3 || nType == 4 || nType == 5;
}

// Builds the bound and the literal form side by side.
class ConditionBuilder {
public:
    ConditionBuilder(int nKind, bool bMultiLine, const QDateTime& dtNow) : m_nKind(nKind), m_dtNow(dtNow)
    {
        m_strAnd = bMultiLine ? QStringLiteral(" AND\r\n") : QStringLiteral(" AND ");
        m_strOr = bMultiLine ? QStringLiteral(" OR\r\n") : QStringLiteral(" OR ");
    }

    // One piece of condition: its bound text, literal text and parameters.
    struct Piece {
        QString strSql;
        QString strText;
        std::vector<CFieldValue> aParams;
        bool IsEmpty() const { return strSql.isEmpty(); }
        void Append(const Piece& other)
        {
            strSql += other.strSql;
            strText += other.strText;
            aParams.insert(aParams.end(), other.aParams.begin(), other.aParams.end());
        }
        void AppendText(const QString& str)
        {
            strSql += str;
            strText += str;
        }
        void Enclose(const QString& strOpen, const QString& strClose)
        {
            strSql = strOpen + strSql + strClose;
            strText = strOpen + strText + strClose;
        }
    };

    CQueryCondition Build(const CLogbookQuery& q)
    {
        CQueryCondition result;
        for (int i = 0; i < kQueryRows; ++i) {
            if ((q.Enable[i] || q.EnableDate[i]) && !IsIdentifier(q.Field[i])) {
                result.bValid = false;
                result.strError = QStringLiteral("Invalid column name \"%1\"").arg(q.Field[i]);
                return result;
            }
        }
        Piece date = DateText(q);
        Piece value = ValueText(q);
        Piece all = date;
        if (!date.IsEmpty() && !value.IsEmpty()) {
            all.AppendText(m_strAnd);
            all.Append(value);
        } else if (date.IsEmpty()) {
            all = value;
        }
        result.strSql = all.strSql;
        result.strText = all.strText;
        result.aParams = std::move(all.aParams);
        return result;
    }

private:
    Piece DateTest(const QString& strField, const char* pszOp, const CDateTimeValue& dtBound) const
    {
        QString strColumn = strField;
        strColumn.replace(QStringLiteral("COL_USER_DEFINED_9"), QStringLiteral("COL_TIME_ON"));
        Piece piece;
        const QString strOp = QString::fromLatin1(pszOp);
        piece.strSql = QStringLiteral("(%1 %2 ?)").arg(strColumn, strOp);
        piece.strText = QStringLiteral("(%1 %2 %3)").arg(strColumn, strOp, FormatDateLiteral(m_nKind, dtBound));
        piece.aParams.push_back(CFieldValue::FromText(FormatDateParameter(m_nKind, dtBound)));
        return piece;
    }

    Piece DateText(const CLogbookQuery& q) const
    {
        const CDateTimeValue now = FromQDateTime(m_dtNow);
        const double dToday = DayOf(now);
        Piece joined;
        bool bAny = false;
        for (int i = 0; i < kQueryRows; ++i) {
            if (!q.EnableDate[i])
                continue;
            bool bLower = false;
            bool bUpper = false;
            CDateTimeValue lower;
            CDateTimeValue upper;
            switch (q.DateMatchType[i]) {
            case 0:
                bLower = bUpper = true;
                lower = AtTime(dToday, 0);
                upper = AtTime(dToday, 86399);
                break;
            case 1:
                bLower = bUpper = true;
                lower = AtTime(dToday - 1, 0);
                upper = AtTime(dToday - 1, 86398);
                break;
            case 2:
                bUpper = true;
                upper = AtTime(DayOf(q.Date1[i]), 0);
                break;
            case 3:
                bLower = true;
                lower = AtTime(DayOf(q.Date1[i]), 0);
                break;
            case 4:
                bLower = bUpper = true;
                lower = AtTime(DayOf(q.Date1[i]), 0);
                upper = AtTime(DayOf(q.Date1[i]), 86399);
                break;
            case 5:
            case 6:
            case 7: {
                const int nHours = q.DateMatchType[i] == 5 ? 12 : q.DateMatchType[i] == 6 ? 24 : 48;
                bLower = true;
                lower = FromQDateTime(m_dtNow.addSecs(-3600LL * nHours));
                break;
            }
            case 8:
                bLower = bUpper = true;
                lower = q.Date1[i];
                upper = q.Date2[i];
                break;
            default:
                break;
            }
            auto add = [&](const Piece& piece) {
                if (bAny)
                    joined.AppendText(m_strAnd);
                joined.Append(piece);
                bAny = true;
            };
            if (bLower)
                add(DateTest(q.Field[i], ">=", lower));
            if (bUpper)
                add(DateTest(q.Field[i], "<=", upper));
        }
        if (bAny)
            joined.Enclose(QStringLiteral("("), QStringLiteral(")"));
        return joined;
    }

    // The value as the literal form writes it, and the value that is bound.
    void PrepareValue(const QString& strRaw, int nType, QString& strLiteral, QString& strBound, bool& bEscaped,
                      bool& bBoundEscape) const
    {
        bBoundEscape = IsLikeKind(nType) && (m_nKind == 3 || m_nKind == 4);
        strLiteral = strRaw;
        strLiteral.replace(QStringLiteral("'"), QStringLiteral("''"));
        strBound = strRaw;
        bEscaped = false;
        if (IsLikeKind(nType)) {
            if (m_nKind == 3 || m_nKind == 4) {
                // LIKE of MySQL/MariaDB and SQLite: "!" escapes the wildcards.
                // The bound value is always escaped (the statement always says ESCAPE);
                // the literal form only when it has something to escape.
                bEscaped = strBound.contains(QLatin1Char('%')) || strBound.contains(QLatin1Char('_')) ||
                           strBound.contains(QLatin1Char('!'));
                for (QString* p : {&strLiteral, &strBound}) {
                    if (p == &strLiteral && !bEscaped)
                        continue;
                    p->replace(QStringLiteral("!"), QStringLiteral("!!"));
                    p->replace(QStringLiteral("%"), QStringLiteral("!%"));
                    p->replace(QStringLiteral("_"), QStringLiteral("!_"));
                }
            } else {
                for (QString* p : {&strLiteral, &strBound}) {
                    p->replace(QStringLiteral("%"), QStringLiteral("[%]"));
                    p->replace(QStringLiteral("_"), QStringLiteral("[_]"));
                }
            }
        }
        strLiteral = strLiteral.trimmed();
        strBound = strBound.trimmed();
    }

    Piece ValueTest(const QString& F, int nType, const QString& strRaw) const
    {
        QString v;
        QString b;
        bool bEscaped = false;
        bool bBoundEscape = false;
        PrepareValue(strRaw, nType, v, b, bEscaped, bBoundEscape);
        const QString strEscape = bEscaped ? QStringLiteral(" ESCAPE '!'") : QString();
        const QString strBoundEscape = bBoundEscape ? QStringLiteral(" ESCAPE '!'") : QString();
        Piece piece;
        auto like = [&](const char* pszOp, const QString& strBefore, const QString& strAfter) {
            if (v.isEmpty())
                return;
            const QString strOp = QString::fromLatin1(pszOp);
            piece.strSql = QStringLiteral("(%1 %2 ?%3)").arg(F, strOp, strBoundEscape);
            piece.strText = QStringLiteral("(%1 %2 '%3%4%5'%6)").arg(F, strOp, strBefore, v, strAfter, strEscape);
            piece.aParams.push_back(CFieldValue::FromText(strBefore + b + strAfter));
        };
        auto equals = [&](const char* pszOp, const char* pszNull) {
            const QString strOp = QString::fromLatin1(pszOp);
            piece.strSql = QStringLiteral("(%1 %2 ?").arg(F, strOp);
            piece.strText = QStringLiteral("(%1 %2 '%3'").arg(F, strOp, v);
            piece.aParams.push_back(CFieldValue::FromText(b));
            if (v.isEmpty())
                piece.AppendText(QStringLiteral(" OR %1 %2").arg(F, QString::fromLatin1(pszNull)));
            piece.AppendText(QStringLiteral(")"));
        };
        auto compare = [&](const char* pszOp) {
            if (v.isEmpty())
                return;
            const QString strOp = QString::fromLatin1(pszOp);
            piece.strSql = QStringLiteral("(%1 %2 ?)").arg(F, strOp);
            piece.strText = QStringLiteral("(%1 %2 %3)").arg(F, strOp, v);
            bool bNumber = false;
            const double dValue = b.toDouble(&bNumber);
            piece.aParams.push_back(bNumber ? CFieldValue::FromDouble(dValue) : CFieldValue::FromText(b));
        };
        switch (nType) {
        case 0: like("LIKE", QStringLiteral("%"), QStringLiteral("%")); break;
        case 1: equals("=", "IS NULL"); break;
        case 2: equals("<>", "IS NOT NULL"); break;
        case 3: like("NOT LIKE", QStringLiteral("%"), QStringLiteral("%")); break;
        case 4: like("LIKE", QString(), QStringLiteral("%")); break;
        case 5: like("LIKE", QStringLiteral("%"), QString()); break;
        case 6: compare("="); break;
        case 7: compare("<>"); break;
        case 8: compare(">"); break;
        case 9: compare("<"); break;
        case 10: compare(">="); break;
        case 11: compare("<="); break;
        default: break;
        }
        return piece;
    }

    static bool IsOneTerm(const QString& str)
    {
        if (!str.startsWith(QLatin1Char('(')))
            return false;
        int nDepth = 0;
        bool bQuoted = false;
        for (qsizetype i = 0; i < str.size(); ++i) {
            const QChar ch = str.at(i);
            if (ch == QLatin1Char('\''))
                bQuoted = !bQuoted;
            if (bQuoted)
                continue;
            if (ch == QLatin1Char('('))
                ++nDepth;
            else if (ch == QLatin1Char(')') && --nDepth == 0)
                return i == str.size() - 1;
        }
        return false;
    }

    Piece ValueText(const CLogbookQuery& q) const
    {
        Piece combined;
        for (int i = 0; i < kQueryRows; ++i) {
            if (!q.Enable[i])
                continue;
            const QStringList astrValues = q.Match[i].split(QLatin1Char(','));
            Piece row;
            int nTexts = 0;
            for (const QString& strValue : astrValues) {
                Piece test = ValueTest(q.Field[i], q.Type[i], strValue);
                if (test.IsEmpty())
                    continue;
                if (nTexts > 0)
                    row.AppendText(QStringLiteral(" OR "));
                row.Append(test);
                ++nTexts;
            }
            if (nTexts >= 2)
                row.Enclose(QStringLiteral("("), QStringLiteral(")"));
            if (row.IsEmpty())
                continue;
            if (combined.IsEmpty()) {
                combined = row;
            } else if (q.Logic[i] == 1) {
                combined.AppendText(m_strOr);
                combined.Append(row);
            } else {
                combined.Enclose(QStringLiteral("(("), QStringLiteral("))"));
                if (combined.strSql.startsWith(QStringLiteral("(((")) &&
                    combined.strSql.endsWith(QStringLiteral(")))"))) {
                    combined.strText = combined.strText.mid(1, combined.strText.size() - 2);
                    combined.strSql = combined.strSql.mid(1, combined.strSql.size() - 2);
                }
                combined.AppendText(m_strAnd);
                combined.Append(row);
            }
        }
        // Decided on the bound form, whose only literal is the constant ESCAPE '!': a
        // value can never change the structure.
        if (!combined.IsEmpty() && !IsOneTerm(combined.strSql))
            combined.Enclose(QStringLiteral("("), QStringLiteral(")"));
        return combined;
    }

    int m_nKind;
    QDateTime m_dtNow;
    QString m_strAnd;
    QString m_strOr;
};

}  // namespace

CLogbookQuery::CLogbookQuery()
{
    Distinct = QStringLiteral("COL_DXCC");
    DateMatchType.fill(5);
    Layout = DefaultColumnLayout();
}

void CLogbookQuery::Copy(const CLogbookQuery& other)
{
    *this = other;
    for (int i = 0; i < kQueryRows; ++i) {
        Date1[i] = AtTime(DayOf(other.Date1[i]), 0);
        Date2[i] = AtTime(DayOf(other.Date2[i]), 86398);
    }
}

void CLogbookQuery::SetDateRange(int nRow, const CDateTimeValue& dtFrom, const CDateTimeValue& dtTo)
{
    Date1.at(static_cast<size_t>(nRow)) = AtTime(DayOf(dtFrom), 0);
    Date2.at(static_cast<size_t>(nRow)) = AtTime(DayOf(dtTo), 86398);
}

void CLogbookQuery::Reset()
{
    const QString strTitle = Title;
    const QString strComment = Comment;
    const auto date1 = Date1;
    const auto date2 = Date2;
    *this = CLogbookQuery();
    Title = strTitle;
    Comment = strComment;
    Date1 = date1;
    Date2 = date2;
}

QString CLogbookQuery::BuildWhere(int nDatabaseKind, bool bMultiLine) const
{
    return BuildWhere(nDatabaseKind, bMultiLine, QDateTime::currentDateTime());
}

QString CLogbookQuery::BuildWhere(int nDatabaseKind, bool bMultiLine, const QDateTime& dtNow) const
{
    const CQueryCondition condition = BuildCondition(nDatabaseKind, bMultiLine, dtNow);
    AppServices::Log(1, QStringLiteral("Query"), condition.strText);
    return condition.strText;
}

CQueryCondition CLogbookQuery::BuildCondition(int nDatabaseKind) const
{
    return BuildCondition(nDatabaseKind, false, QDateTime::currentDateTime());
}

CQueryCondition CLogbookQuery::BuildCondition(int nDatabaseKind, bool bMultiLine, const QDateTime& dtNow) const
{
    ConditionBuilder builder(nDatabaseKind, bMultiLine, dtNow);
    return builder.Build(*this);
}

QString CLogbookQuery::GetTopClause() const
{
    return Maximum ? QStringLiteral("TOP %1").arg(Maximum) : QString();
}

QString FormatDateLiteral(int nDatabaseKind, const CDateTimeValue& dtValue)
{
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    dtValue.GetParts(y, mo, d, h, mi, s);
    const QString strDate = CDateTimeValue(dtValue.m_dt).Format(QStringLiteral("%Y-%m-%d"));
    const QString strTime = QStringLiteral("%1:%2:%3")
                                .arg(h, 2, 10, QLatin1Char('0'))
                                .arg(mi, 2, 10, QLatin1Char('0'))
                                .arg(s, 2, 10, QLatin1Char('0'));
    if (nDatabaseKind == 1)
        return QStringLiteral("#%1 %2#").arg(strDate, strTime);
    if (nDatabaseKind == 2 || nDatabaseKind == 3 || nDatabaseKind == 4)
        return QStringLiteral("'%1 %2'").arg(strDate, strTime);
    return {};
}

QString FormatDateParameter(int nDatabaseKind, const CDateTimeValue& dtValue)
{
    const QString strText = CDateTimeValue(dtValue.m_dt).Format(QStringLiteral("%Y-%m-%d %H:%M:%S"));
    // SQLite keeps date-times as the driver writes them, with milliseconds; the bound is
    // compared as text in that same form.
    return nDatabaseKind == 4 ? strText + QStringLiteral(".000") : strText;
}

bool DateMatchTypeNeedsDate(int nDateMatchType)
{
    return nDateMatchType == 2 || nDateMatchType == 3 || nDateMatchType == 4 || nDateMatchType == 8;
}

int GetTextMatchTypeCount() { return static_cast<int>(std::size(kTextTypes)); }
QueryMatchType GetTextMatchType(int nIndex) { return kTextTypes[nIndex]; }
int GetNumberMatchTypeCount() { return static_cast<int>(std::size(kNumberTypes)); }
QueryMatchType GetNumberMatchType(int nIndex) { return kNumberTypes[nIndex]; }
int GetDateMatchTypeCount() { return static_cast<int>(std::size(kDateTypes)); }
QueryMatchType GetDateMatchType(int nIndex) { return kDateTypes[nIndex]; }

QStringList DefaultColumnLayout()
{
    return {QStringLiteral("COL_QSO_DATE"), QStringLiteral("COL_TIME_ON"), QStringLiteral("COL_CALL"),
            QStringLiteral("COL_MODE"),     QStringLiteral("COL_RST_SENT"), QStringLiteral("COL_RST_RCVD"),
            QStringLiteral("COL_BAND"),     QStringLiteral("COL_NAME"),     QStringLiteral("COL_COUNTRY")};
}
