// Request files and the "QSO Interchange Fields" text.

#include "logbook/views/QSOInterchange.h"
#include "station/core/StrList.h"
#include "station/core/XMLMgr.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <gtest/gtest.h>

namespace {

QString Attribute(const QString& strPath, const QString& strElement, const QString& strName)
{
    CXMLMgr xml;
    xml.Initialize(false);
    if (!xml.Load(strPath))
        return QStringLiteral("<no file>");
    XmlNode p = xml.GetChildNode(xml.m_pRoot, strElement);
    return p ? xml.GetNamedItem(p, strName) : QStringLiteral("<no element>");
}

void WriteFile(const QString& strPath, const QByteArray& abyText)
{
    QFile file(strPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(abyText);
}

}  // namespace

TEST(Interchange, RequestRoundTripKeepsNamesValuesAndOrder)
{
    CQSOInterchange interchange;
    const QStringList astrNames = {QStringLiteral("CALL"), QStringLiteral("COL_NAME"), QStringLiteral("QSO_DATE"),
                                   QStringLiteral("QSLRDATE"), QStringLiteral("COMMENT")};
    const QStringList astrValues = {QStringLiteral("VP2E/K1ABC"), QStringLiteral("Jörg <&> \"x\""),
                                    QStringLiteral("18991230"), QStringLiteral("189912301"), QStringLiteral("a\nb")};
    QString strPath;
    ASSERT_TRUE(interchange.WriteRequest(astrNames, astrValues, strPath));
    EXPECT_TRUE(QFileInfo(strPath).fileName().startsWith(QStringLiteral("ZLV_QSO_")));
    EXPECT_EQ(QFileInfo(QFileInfo(strPath).absolutePath()).permissions() & 0x0077, 0);

    QStringList astrReadNames, astrReadValues;
    interchange.ReadRequest(strPath, astrReadNames, astrReadValues);
    EXPECT_EQ(astrReadNames, astrNames);
    // The zero date is written empty; a value that only begins with it is not.
    EXPECT_EQ(astrReadValues, QStringList({astrValues[0], astrValues[1], QString(), astrValues[3], astrValues[4]}));
    EXPECT_EQ(Attribute(strPath, QStringLiteral("QSO"), QStringLiteral("CALL")), QStringLiteral("VP2E/K1ABC"));

    ifc::CStrList names, values;
    interchange.ReadRequest(strPath, names, values);
    ASSERT_EQ(names.GetCount(), 5);
    EXPECT_EQ(values.Get(1), astrValues[1]);

    CXMLMgr xml;
    xml.Initialize(false);
    ASSERT_TRUE(xml.Load(strPath));
    EXPECT_EQ(xml.GetNamedItem(xml.m_pRoot, QStringLiteral("Description")), QStringLiteral("QSO Interchange Record"));
    EXPECT_EQ(xml.GetNamedItem(xml.m_pRoot, QStringLiteral("xml:lang")), QStringLiteral("EN"));
    interchange.DeleteRequest(strPath);
    EXPECT_FALSE(QFileInfo::exists(strPath));
}

TEST(Interchange, ResultsAreReadAsTheyWereWritten)
{
    CQSOInterchange interchange;
    QString strPath;
    ASSERT_TRUE(interchange.WriteRequest({QStringLiteral("CALL")}, {QStringLiteral("G4ABC")}, strPath));
    bool bStatus = true;
    QString strError;
    interchange.ReadResults(strPath, bStatus, strError);
    EXPECT_FALSE(bStatus);
    EXPECT_EQ(strError, QStringLiteral("Results node not found"));
    EXPECT_FALSE(interchange.HasResults(strPath));

    interchange.WriteResults(strPath, true, QString());
    interchange.ReadResults(strPath, bStatus, strError);
    EXPECT_TRUE(bStatus);
    EXPECT_TRUE(interchange.HasResults(strPath));

    struct Case {
        const char* pszResults;
        bool bStatus;
        const char* pszError;
    };
    const Case aCases[] = {
        {"<Results Error=\"\" Status=\"0\"/>", false, "Failed with no error string"},
        {"<Results Error=\"  Disk full \" Status=\"0\"/>", false, "Disk full"},
        {"<Results Error=\"\" Status=\"2\"/>", true, ""},
        {"<Results Error=\"x\"/>", false, "x"},
    };
    for (const Case& c : aCases) {
        WriteFile(strPath, QByteArray("<?xml version=\"1.0\"?><ZLV><QSO CALL=\"G4ABC\"/>") + c.pszResults +
                               QByteArray("</ZLV>"));
        interchange.ReadResults(strPath, bStatus, strError);
        EXPECT_EQ(bStatus, c.bStatus) << c.pszResults;
        EXPECT_EQ(strError.toStdString(), c.pszError);
    }
    interchange.DeleteRequest(strPath);
    interchange.ReadResults(strPath, bStatus, strError);
    EXPECT_EQ(strError, QStringLiteral("Document could not be loaded"));
    interchange.DeleteRequest(strPath);  // a missing file is no error
}

TEST(Interchange, FilesThatAreNoRequestReadEmpty)
{
    CQSOInterchange interchange;
    QString strPath;
    ASSERT_TRUE(interchange.WriteRequest({QStringLiteral("CALL")}, {QStringLiteral("G4ABC")}, strPath));
    for (const char* pszXml : {"<?xml version=\"1.0\"?><zlv><QSO CALL=\"K\"/></zlv>",
                               "<?xml version=\"1.0\"?><ZLV><qso CALL=\"K\"/></ZLV>", "<ZLV><QSO CALL=\"K\"",
                               "not xml at all",
                               "<?xml version=\"1.0\"?><!DOCTYPE ZLV [<!ENTITY e \"K\">]><ZLV><QSO CALL=\"&e;\"/></ZLV>"}) {
        WriteFile(strPath, pszXml);
        QStringList astrNames{QStringLiteral("stale")}, astrValues{QStringLiteral("stale")};
        interchange.ReadRequest(strPath, astrNames, astrValues);
        EXPECT_TRUE(astrNames.isEmpty()) << pszXml;
        EXPECT_TRUE(astrValues.isEmpty());
    }
    interchange.DeleteRequest(strPath);
}

TEST(Interchange, WritersInTheSameMillisecondGetTheirOwnFiles)
{
    CQSOInterchange interchange;
    QSet<QString> paths;
    for (int i = 0; i < 50; ++i) {
        QString strPath;
        ASSERT_TRUE(interchange.WriteRequest({QStringLiteral("CALL")}, {QStringLiteral("K%1").arg(i)}, strPath));
        quint32 nSeconds = 0, nMilliseconds = 0;
        ASSERT_TRUE(CQSOInterchange::ParseRequestName(strPath, nSeconds, nMilliseconds));
        EXPECT_EQ(CQSOInterchange::RequestPath(nSeconds, nMilliseconds), strPath);
        paths.insert(strPath);
    }
    EXPECT_EQ(paths.size(), 50);
    for (const QString& strPath : paths) {
        QStringList astrNames, astrValues;
        interchange.ReadRequest(strPath, astrNames, astrValues);
        ASSERT_EQ(astrValues.size(), 1);
        interchange.DeleteRequest(strPath);
    }
    quint32 a = 0, b = 0;
    EXPECT_FALSE(CQSOInterchange::ParseRequestName(QStringLiteral("/x/ZLV_QSO_1_2.txt"), a, b));
    EXPECT_FALSE(CQSOInterchange::ParseRequestName(QStringLiteral("/x/../ZLV_QSO_0000000G_00000001.txt"), a, b));
}

TEST(Interchange, FieldsTextAppliesTheZeroDateOnlyForStringLists)
{
    CQSOInterchange interchange;
    const QStringList astrNames = {QStringLiteral("CALL"), QStringLiteral("QSLSDATE")};
    const QStringList astrValues = {QStringLiteral("G4ABC"), QStringLiteral("18991230")};
    QString strText;
    interchange.WriteFieldsText(astrNames, astrValues, strText);
    EXPECT_TRUE(strText.contains(QStringLiteral("QSO Interchange Fields")));
    QStringList astrReadNames, astrReadValues;
    interchange.ReadFieldsText(strText, astrReadNames, astrReadValues);
    EXPECT_EQ(astrReadNames, astrNames);
    EXPECT_EQ(astrReadValues, astrValues);

    ifc::CStrList names, values;
    names.Add(astrNames[0]);
    names.Add(astrNames[1]);
    values.Add(astrValues[0]);
    values.Add(astrValues[1]);
    interchange.WriteFieldsText(names, values, strText);
    interchange.ReadFieldsText(strText, astrReadNames, astrReadValues);
    EXPECT_EQ(astrReadValues, QStringList({QStringLiteral("G4ABC"), QString()}));
    interchange.ReadFieldsText(QStringLiteral("<ZLV><QSO"), astrReadNames, astrReadValues);
    EXPECT_TRUE(astrReadNames.isEmpty());
}
