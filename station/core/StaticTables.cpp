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

const std::array<BandRow, 30> g_aBands = {{
    {"2190m", 0.136, 0.137},
    {"630m", 0.472, 0.479},
    {"560m", 0.501, 0.504},
    {"160m", 1.8, 2.0},
    {"80m", 3.5, 4.0},
    {"60m", 5.102, 5.45},
    {"40m", 7.0, 7.3},
    {"30m", 10.0, 10.15},
    {"20m", 14.0, 14.35},
    {"17m", 18.068, 18.168},
    {"15m", 21.0, 21.45},
    {"12m", 24.89, 24.99},
    {"10m", 28.0, 29.7},
    {"6m", 50.0, 54.0},
    {"4m", 70.0, 71.0},
    {"2m", 144.0, 148.0},
    {"1.25m", 222.0, 225.0},
    {"70cm", 420.0, 450.0},
    {"33cm", 902.0, 928.0},
    {"23cm", 1240.0, 1300.0},
    {"13cm", 2300.0, 2450.0},
    {"9cm", 3300.0, 3500.0},
    {"6cm", 5650.0, 5925.0},
    {"3cm", 10000.0, 10500.0},
    {"1.25cm", 24000.0, 24250.0},
    {"6mm", 47000.0, 47200.0},
    {"4mm", 75500.0, 81000.0},
    {"2.5mm", 119980.0, 120020.0},
    {"2mm", 142000.0, 149000.0},
    {"1mm", 241000.0, 250000.0},
}};

const std::array<QString, 6>& PrintQSLSettingNames()
{
    static const std::array<QString, 6> aNames = {
        QStringLiteral("CheckEnableAutomaticQSLSent"), QStringLiteral("CheckQSLVia"),
        QStringLiteral("CheckQSLSentDate"),            QStringLiteral("ComboQSLSent"),
        QStringLiteral("ComboQSLSentVia"),             QStringLiteral("EditQSLVia"),
    };
    return aNames;
}
