#pragma once

// Small country-data documents for the tests, and a scratch data folder.

#include "station/country/CountryData.h"
#include "station/country/PrefixPatterns.h"
#include "station/profile/ZLVDirectory.h"
#include "testsupport/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QUuid>

namespace countrytest {

// One "item": attribute name -> value, written in the order given.
using Item = QList<QPair<QString, QString>>;

inline QString Escape(const QString& strValue)
{
    QString str = strValue;
    str.replace(u'&', QStringLiteral("&amp;"));
    str.replace(u'"', QStringLiteral("&quot;"));
    str.replace(u'<', QStringLiteral("&lt;"));
    str.replace(u'>', QStringLiteral("&gt;"));
    return str;
}

inline void SetAttribute(Item& item, const QString& strName, const QString& strValue)
{
    for (auto& attribute : item) {
        if (attribute.first == strName) {
            attribute.second = strValue;
            return;
        }
    }
    item.append(qMakePair(strName, strValue));
}

inline QString ItemXml(const Item& item)
{
    QString str = QStringLiteral("<item");
    for (const auto& attribute : item)
        str += QStringLiteral(" %1=\"%2\"").arg(attribute.first, Escape(attribute.second));
    return str + QStringLiteral("/>");
}

// A country entry: name, DXCC, prefix patterns, status and optional dates.
inline Item Country(const QString& strName, const QString& strDXCC, const QString& strPatterns,
                    const QString& strStatus = QStringLiteral("Active"), const QString& strStart = QString(),
                    const QString& strEnd = QString())
{
    return Item{{"ARRLPrefix", strPatterns.section(u'|', 0, 0).section(u'.', 0, 0)},
                {"Country", strName},
                {"DXCC", strDXCC},
                {"Latitude", "10.0000N"},
                {"Longitude", "20.0000W"},
                {"PrefixList", strPatterns},
                {"Status", strStatus},
                {"StartDate", strStart},
                {"EndDate", strEnd}};
}

inline Item UniqueCall(const QString& strCall, const QString& strDXCC, const QString& strEnable = QStringLiteral("1"),
                       const QString& strStart = QString(), const QString& strEnd = QString(),
                       const QString& strIOTA = QString())
{
    return Item{{"Callsign", strCall}, {"Country", "x"},         {"QSL", ""},           {"DXCC", strDXCC},
                {"IOTA", strIOTA},     {"Enable", strEnable},    {"EndDate", strEnd}, {"StartDate", strStart}};
}

struct Document {
    QString strListsTitle = QStringLiteral("01-Jan-2020 00:00 UTC");
    QString strUniqueTitle = QStringLiteral("01-Jan-2020 00:00 UTC");
    QList<Item> aMain;
    QList<Item> aNonDXCC;
    QList<Item> aUnique;
    bool bLists = true;
    bool bUnique = true;
    QString strRoot = QStringLiteral("zelvane");

    QString Xml() const
    {
        QString str = QStringLiteral("<?xml version=\"1.0\"?>\n<%1 xml:lang=\"EN\">\n").arg(strRoot);
        if (bLists) {
            str += QStringLiteral("<Countries001 Title=\"%1\" Description=\"Main List\">\n").arg(strListsTitle);
            for (const Item& item : aMain)
                str += ItemXml(item) + u'\n';
            str += QStringLiteral("</Countries001>\n");
            str += QStringLiteral("<NonDXCCCountries001 Title=\"%1\" Description=\"Non-DXCC List\">\n")
                       .arg(strListsTitle);
            for (const Item& item : aNonDXCC)
                str += ItemXml(item) + u'\n';
            str += QStringLiteral("</NonDXCCCountries001>\n");
        }
        if (bUnique) {
            str += QStringLiteral("<UniqueCalls001 Title=\"%1\">\n").arg(strUniqueTitle);
            for (const Item& item : aUnique)
                str += ItemXml(item) + u'\n';
            str += QStringLiteral("</UniqueCalls001>\n");
        }
        return str + QStringLiteral("</%1>\n").arg(strRoot);
    }

    bool WriteTo(const QString& strPath) const
    {
        QFile file(strPath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        return file.write(Xml().toUtf8()) >= 0;
    }
};

// A fresh station data folder for one test; the previous folder is restored afterwards.
class ScratchDataFolder {
public:
    ScratchDataFolder()
        : m_strPrevious(GetStationDataFolder()),
          m_strFolder(zlvtest::TestRoot() + QStringLiteral("/data-") + QUuid::createUuid().toString(QUuid::Id128) + u'/')
    {
        QDir().mkpath(m_strFolder);
        SetStationDataFolder(m_strFolder);
    }
    ~ScratchDataFolder()
    {
        SetStationDataFolder(m_strPrevious);
        QDir(m_strFolder).removeRecursively();
    }
    QString Path(const QString& strFile) const { return m_strFolder + strFile; }
    const QString& Folder() const { return m_strFolder; }

private:
    QString m_strPrevious;
    QString m_strFolder;
};

}  // namespace countrytest
