#include "station/core/StaticTables.h"

const QHash<QString, int>& StateToDxccMap()
{
    static const QHash<QString, int> map = [] {
        QHash<QString, int> m;
        const char* const aKeys[] = {"AK", "AL", "AR", "AS", "AZ", "CA", "CO", "CT", "DC", "DE", "FL", "GA", "GU", "HI",
                                     "IA", "ID", "IL", "IN", "KS", "KY", "LA", "MA", "MD", "ME", "MI", "MN", "MO", "MP",
                                     "MS", "MT", "NC", "ND", "NE", "NH", "NJ", "NM", "NV", "NY", "OH", "OK", "OR", "PA",
                                     "PR", "RI", "SC", "SD", "TN", "TX", "UT", "VA", "VI", "VT", "WA", "WI", "WV", "WY"};
        for (const char* pszKey : aKeys)
            m.insert(QString::fromLatin1(pszKey), 291);
        // Alaska, American Samoa, Guam, Hawaii, Northern Marianas, Puerto Rico and the US
        // Virgin Islands are DXCC entities of their own.
        m.insert("AK", 6);
        m.insert("AS", 9);
        m.insert("GU", 103);
        m.insert("HI", 110);
        m.insert("MP", 166);
        m.insert("PR", 202);
        m.insert("VI", 285);
        return m;
    }();
    return map;
}

const QList<QPair<QString, int>>& DateFilterWords()
{
    static const QList<QPair<QString, int>> list = {
        {"Today", 0},         {"Yesterday", 1},     {"Before", 2},        {"Since", 3},   {"On", 4},
        {"Last 12 hours", 5}, {"Last 24 hours", 6}, {"Last 48 hours", 7}, {"Between", 8},
    };
    return list;
}

const QList<QPair<QString, int>>& ComparisonOperatorWords()
{
    static const QList<QPair<QString, int>> list = {
        {"=", 6}, {"<>", 7}, {"<", 9}, {"<=", 11}, {">", 8}, {">=", 10},
    };
    return list;
}

const QList<QPair<QString, int>>& TextMatchWords()
{
    static const QList<QPair<QString, int>> list = {
        {"Contains", 0}, {"Not contain", 3}, {"Equals", 1}, {"Not Equals", 2}, {"Starts with", 4}, {"Ends with", 5},
    };
    return list;
}

const QList<int>& LookupMethodIds()
{
    static const QList<int> list = {0, 2, 3, 4, 5, 6, 8, 9, 10, 20, 21};
    return list;
}

const QList<CMigrationRuleColumn>& MigrationRuleColumns()
{
    static const QList<CMigrationRuleColumn> list = {
        {"COL_QTH", "QTH"},           {"COL_NAME", "Name"},       {"COL_ADDRESS", "Address"},
        {"COL_QSLMSG", "QSL Message"}, {"COL_COMMENT", "Comment"}, {"COL_MY_CITY", "My City"},
        {"COL_MY_NAME", "My Name"},   {"COL_MY_RIG", "My Rig"},   {"COL_MY_STREET", "My Street"},
        {"COL_NOTES", "Notes"},
    };
    return list;
}

const std::array<QString, 6>& PrintQSLSettingNames()
{
    static const std::array<QString, 6> aNames = {
        QStringLiteral("CheckEnableAutomaticQSLSent"), QStringLiteral("CheckQSLVia"),
        QStringLiteral("CheckQSLSentDate"),            QStringLiteral("ComboQSLSent"),
        QStringLiteral("ComboQSLSentVia"),             QStringLiteral("EditQSLVia"),
    };
    return aNames;
}
