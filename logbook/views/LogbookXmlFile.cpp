#include "logbook/views/LogbookXmlFile.h"

#include <QLocale>

XmlElement CreateLogbookXmlRoot(CXMLMgr& xml, const QString& strDescription, const QDateTime& dtCreated)
{
    XmlElement pRoot = xml.CreateRootNode(QStringLiteral("ZLV"), QString(), true);
    xml.AddAttribute(pRoot, QStringLiteral("Description"), strDescription);
    xml.AddAttribute(pRoot, QStringLiteral("Created"), QLocale::c().toString(dtCreated, QStringLiteral("dd-MMM-yyyy HH:mm")));
    return pRoot;
}

QString LeadingIntegerText(const QString& strText)
{
    const QString str = strText.trimmed();
    qsizetype n = 0;
    if (n < str.size() && (str.at(n) == QLatin1Char('-') || str.at(n) == QLatin1Char('+')))
        ++n;
    while (n < str.size() && str.at(n).isDigit())
        ++n;
    return str.left(n);
}
