// Export of a fixture logbook to ADIF (the exact file against a golden copy) and its
// import into an empty logbook, on SQLite and MariaDB; the duplicate choices on a second
// import.

#include "logbook/exchange/AdifImport.h"
#include "logbook/exchange/AdifWriter.h"
#include "logbook/exchange/ExchangeServices.h"
#include "logbook/exchange/LogbookRows.h"
#include "logbook/exchange/tests/ExchangeTestSupport.h"
#include "testsupport/FileBytes.h"

using namespace dbtest;
using namespace exchangetest;

namespace {

QByteArray ExportAdif(const QString& strConnect, int nFieldMode, bool bShortTime = false)
{
    const std::vector<QsoFieldTexts> aRows = ReadLogbookRows(strConnect);
    CADIFWriter writer(aRows, std::vector<unsigned>(aRows.size(), 0), nFieldMode);
    writer.SetShortTime(bShortTime);
    writer.SetCrLf(true);
    writer.WriteHeader();
    EXPECT_EQ(writer.GetWrittenCount(), static_cast<int>(aRows.size()));
    return writer.GetOutput();
}

// Compares with the golden file; ZLV_UPDATE_GOLDEN=1 writes it instead.
void ExpectGolden(const QByteArray& abyText, const QString& strName)
{
    const QString strPath = FixturePath(strName);
    if (qEnvironmentVariable("ZLV_UPDATE_GOLDEN") == QLatin1String("1"))
        zlvtest::WriteFileBytes(strPath, abyText);
    const QByteArray abyGolden = zlvtest::ReadFileBytes(strPath);
    ASSERT_FALSE(abyGolden.isEmpty()) << strPath.toStdString();
    EXPECT_EQ(abyText.toStdString(), abyGolden.toStdString());
}

void ExpectSameQsos(const std::vector<StoredQso>& aExpected, const std::vector<StoredQso>& aActual,
                    const QStringList& astrSkip = {})
{
    ASSERT_EQ(aActual.size(), aExpected.size());
    for (size_t i = 0; i < aExpected.size(); ++i) {
        QStringList astrColumns = aExpected[i].astrNames;
        for (const QString& strName : aActual[i].astrNames)
            if (!astrColumns.contains(strName))
                astrColumns << strName;
        for (const QString& strColumn : astrColumns) {
            if (astrSkip.contains(strColumn))
                continue;
            EXPECT_EQ(aActual[i].Value(strColumn), aExpected[i].Value(strColumn))
                << "QSO " << i + 1 << " column " << strColumn.toStdString();
        }
    }
}

class AdifRoundTrip : public FixtureLogbooks {
protected:
    CADIFImport Import(const QString& strPath, int nDuplicate, bool bSave)
    {
        CADIFImport import(m_pTarget->ConnectString(), GetParam() == MySQL ? 3 : 1);
        import.m_nDuplicate = nDuplicate;
        import.SetFilePath(strPath);
        import.RunImport(bSave);
        return import;
    }
};

TEST_P(AdifRoundTrip, ExportMatchesGoldenFilesOfEachFieldSet)
{
    ExpectGolden(ExportAdif(m_pSource->ConnectString(), ADIFAllFields), QStringLiteral("fixture-all-fields.adi"));
    ExpectGolden(ExportAdif(m_pSource->ConnectString(), ADIFStandardFields), QStringLiteral("fixture-adif-fields.adi"));
    ExpectGolden(ExportAdif(m_pSource->ConnectString(), ADIFEqslFields, true), QStringLiteral("fixture-eqsl-fields.adi"));
}

TEST_P(AdifRoundTrip, ReimportGivesTheSameQsosFieldForField)
{
    const QString strPath = TempPath(QStringLiteral("roundtrip.adi"));
    zlvtest::WriteFileBytes(strPath, ExportAdif(m_pSource->ConnectString(), ADIFAllFields));

    CADIFImport analysis = Import(strPath, CADIFImport::Ignore, false);
    EXPECT_EQ(analysis.m_nRecords, m_nQsos);
    EXPECT_EQ(analysis.m_nErrors, 0);
    EXPECT_TRUE(ReadStoredQsos(m_pTarget->ConnectString()).empty()) << "an analysis run writes nothing";

    CADIFImport save = Import(strPath, CADIFImport::Ignore, true);
    EXPECT_EQ(save.m_nSaved, m_nQsos);
    EXPECT_EQ(save.m_nErrors, 0);
    for (const ImportMessage& message : save.m_aMessages)
        EXPECT_NE(message.nKind, 6) << message.strText.toStdString();
    ExpectSameQsos(ReadStoredQsos(m_pSource->ConnectString()), ReadStoredQsos(m_pTarget->ConnectString()));
}

TEST_P(AdifRoundTrip, DuplicateChoicesOnASecondImport)
{
    const QString strPath = TempPath(QStringLiteral("dupes.adi"));
    zlvtest::WriteFileBytes(strPath, ExportAdif(m_pSource->ConnectString(), ADIFAllFields));
    Import(strPath, CADIFImport::Ignore, true);

    CADIFImport ignore = Import(strPath, CADIFImport::Ignore, true);
    EXPECT_EQ(ignore.m_nDuplicates, m_nQsos);
    EXPECT_EQ(ignore.m_nSaved, 0);
    int nIgnoredTexts = 0;
    for (const ImportMessage& message : ignore.m_aMessages)
        nIgnoredTexts += message.nKind == 0 ? 1 : 0;
    EXPECT_EQ(nIgnoredTexts, m_nQsos);
    EXPECT_EQ(ReadStoredQsos(m_pTarget->ConnectString()).size(), static_cast<size_t>(m_nQsos));

    CADIFImport add = Import(strPath, CADIFImport::Add, true);
    EXPECT_EQ(add.m_nSaved, m_nQsos);
    EXPECT_EQ(ReadStoredQsos(m_pTarget->ConnectString()).size(), static_cast<size_t>(2 * m_nQsos));
}

TEST_P(AdifRoundTrip, OverwriteKeepsWhatTheIncomingRecordDoesNotCarry)
{
    const QString strPath = TempPath(QStringLiteral("overwrite.adi"));
    zlvtest::WriteFileBytes(strPath, ExportAdif(m_pSource->ConnectString(), ADIFAllFields));
    Import(strPath, CADIFImport::Ignore, true);
    const std::vector<StoredQso> aBefore = ReadStoredQsos(m_pTarget->ConnectString());

    // A later file from another program: the same contact, a corrected name and a new
    // comment, nothing about QSL cards, the state or the own station.
    const QString strUpdate = TempPath(QStringLiteral("update.adi"));
    zlvtest::WriteFileBytes(strUpdate, "Update\r\n<EOH>\r\n<CALL:5>K1ABC <QSO_DATE:8>20230405 <TIME_ON:6>123456 "
                                       "<BAND:3>20m <NAME:4>John <COMMENT:7>updated <EOR>\r\n");
    CADIFImport overwrite = Import(strUpdate, CADIFImport::Overwrite, true);
    EXPECT_EQ(overwrite.m_nDuplicates, 1);
    EXPECT_EQ(overwrite.m_nSaved, 1);

    const std::vector<StoredQso> aAfter = ReadStoredQsos(m_pTarget->ConnectString());
    ASSERT_EQ(aAfter.size(), aBefore.size());
    EXPECT_EQ(aAfter[0].Value(QStringLiteral("COL_NAME")), QStringLiteral("John"));
    EXPECT_EQ(aAfter[0].Value(QStringLiteral("COL_COMMENT")), QStringLiteral("updated"));
    ExpectSameQsos(aBefore, aAfter, {QStringLiteral("COL_NAME"), QStringLiteral("COL_COMMENT")});
}

INSTANTIATE_TEST_SUITE_P(Engines, AdifRoundTrip, testing::Values(SQLite, MySQL), EngineParamName());

}  // namespace
