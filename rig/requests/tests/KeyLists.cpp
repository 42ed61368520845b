#include "rig/requests/tests/KeyLists.h"

#include "testsupport/TestEnvironment.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace keylists {

namespace {

QStringList ReadLines(const QString& strFile)
{
    QFile file(zlvtest::SourceDir() + "/rig/requests/data/keylists/" + strFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        ADD_FAILURE() << "cannot read " << qPrintable(file.fileName());
        return {};
    }
    return QString::fromUtf8(file.readAll()).split(u'\n');
}

}  // namespace

QString Line(const QString& strFile, const QString& strMarker)
{
    for (const QString& strLine : ReadLines(strFile)) {
        if (strLine.contains(strMarker))
            return strLine;
    }
    ADD_FAILURE() << "no line with " << qPrintable(strMarker) << " in " << qPrintable(strFile);
    return {};
}

ModelNames Pairs(const QString& strText)
{
    qsizetype nEnd = strText.size();
    for (const char* pszEnd : {". Example", "; e.g.", ". Values", ". The packed", " (each of these", ". Examples"}) {
        const qsizetype n = strText.indexOf(QLatin1String(pszEnd));
        if (n >= 0)
            nEnd = std::min(nEnd, n);
    }
    ModelNames list;
    static const QRegularExpression re(QStringLiteral("\"([^\"]*)\"(:?)"));
    auto it = re.globalMatch(QStringView(strText).left(nEnd));
    while (it.hasNext()) {
        const auto match = it.next();
        if (match.captured(2) == u":")
            list.emplace_back(match.captured(1), QStringList());
        else if (!list.empty())
            list.back().second.append(match.captured(1));
    }
    std::erase_if(list, [](const auto& pair) { return pair.second.isEmpty(); });
    return list;
}

ModelNames TableKeys(const QString& strFile, const QString& strTable, const QString& strStart)
{
    QString strLine = Line(strFile, "`" + strTable + "`");
    if (!strStart.isEmpty()) {
        const qsizetype n = strLine.indexOf(strStart);
        EXPECT_GE(n, 0) << qPrintable(strStart);
        strLine = strLine.mid(n + strStart.size());
    }
    return Pairs(strLine);
}

QStringList Flatten(const ModelNames& list)
{
    QStringList lst;
    for (const auto& [strModel, lstNames] : list) {
        for (const QString& strName : lstNames)
            lst.append(strModel + "|" + strName);
    }
    return lst;
}

QStringList SliderKeys()
{
    static const QRegularExpression re(QStringLiteral("^- (.+), rows? (\\d+)(?:-(\\d+))?: (.*)$"));
    QStringList lst;
    for (const QString& strLine : ReadLines("SliderKeys.txt")) {
        if (!strLine.startsWith(u"- "))
            continue;
        const auto match = re.match(strLine);
        EXPECT_TRUE(match.hasMatch()) << qPrintable(strLine);
        const int nFirst = match.captured(2).toInt();
        const int nLast = match.captured(3).isEmpty() ? nFirst : match.captured(3).toInt();
        const QStringList lstNames = match.captured(4).split(QStringLiteral("; "));
        EXPECT_EQ(lstNames.size(), nLast - nFirst + 1) << qPrintable(strLine.left(60));
        EXPECT_EQ(lst.size(), nFirst) << "rows out of order at " << qPrintable(strLine.left(60));
        for (const QString& strName : lstNames)
            lst.append(match.captured(1) + "|" + strName);
    }
    return lst;
}

}  // namespace keylists
