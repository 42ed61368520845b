#include "logbook/exchange/QsoImportWriter.h"

#include "logbook/db/LogbookQSORecordset.h"
#include "logbook/db/OdbcDatabase.h"

#include <cmath>

namespace {

std::unique_ptr<COdbcDatabase> OpenDatabase(const QString& strConnect)
{
    auto pDatabase = std::make_unique<COdbcDatabase>();
    pDatabase->SetLoginTimeout(30);
    pDatabase->SetQueryTimeout(120);
    pDatabase->OpenEx(strConnect);
    return pDatabase;
}

QString SelectNone()
{
    return QStringLiteral("SELECT %1 FROM [%2] WHERE 1=0")
        .arg(CLogbookQSORecordset::GetSelectColumns(), QString::fromUtf16(kQsoTableName));
}

}  // namespace

CQsoImportWriter::CQsoImportWriter() = default;

CQsoImportWriter::~CQsoImportWriter()
{
    try {
        Close();
    } catch (...) {
    }
}

bool CQsoImportWriter::OpenConnections(const QString& strConnect, int nDatabaseKind)
{
    m_nDatabaseKind = nDatabaseKind;
    if (nDatabaseKind < 1 || nDatabaseKind > 3)
        return false;
    m_pImport = OpenDatabase(strConnect);
    m_pLookup = OpenDatabase(strConnect);
    return ConnectionsOpen();
}

bool CQsoImportWriter::ConnectionsOpen() const
{
    return m_pImport && m_pImport->IsOpen() && m_pLookup && m_pLookup->IsOpen();
}

bool CQsoImportWriter::OpenRecordset()
{
    m_pRecordset = std::make_unique<CLogbookQSORecordset>(m_pImport.get());
    if (!m_pImport || !m_pImport->IsOpen())
        return false;
    m_pRecordset->LoadColumnWidths();
    return m_pRecordset->Open(m_nDatabaseKind == 3 ? CRecordset::snapshot : CRecordset::dynaset, SelectNone(),
                              CRecordset::appendOnly);
}

bool CQsoImportWriter::RecordsetOpen() const
{
    return m_pRecordset && m_pRecordset->IsOpen();
}

QString CQsoImportWriter::TableName() const
{
    return QString::fromUtf16(kQsoTableName);
}

void CQsoImportWriter::Add(const QStringList& astrNames, const QStringList& astrValues, const QString& strLogClass)
{
    CLogbookQSORecordset& rs = *m_pRecordset;
    rs.AddNew();
    rs.SetFieldsFromLists(astrNames, WithStoredFlagValues(astrNames, astrValues), true, true, true);
    rs.ComputeDistanceAndHeading(strLogClass, false);
    if (std::fabs(rs.m_COL_DISTANCE) > 1000000.0)
        rs.m_COL_DISTANCE = 0.0;
    rs.Update();
}

bool CQsoImportWriter::Overwrite(int32_t nKey, const QStringList& astrNames, const QStringList& astrValues)
{
    CLogbookQSORecordset rs(m_pLookup.get());
    rs.LoadColumnWidths();
    const QString strSql = QStringLiteral("SELECT %1 FROM [%2] WHERE %3 = %4")
                               .arg(CLogbookQSORecordset::GetSelectColumns(), QString::fromUtf16(kQsoTableName),
                                    QStringLiteral("COL_PRIMARY_KEY"))
                               .arg(nKey);
    if (!rs.Open(m_nDatabaseKind == 3 ? CRecordset::snapshot : CRecordset::dynaset, strSql))
        return false;
    if (rs.IsEOF()) {
        rs.Close();
        return false;
    }
    rs.Edit();
    // The stored QSO keeps every column that the incoming record does not name, its QSL
    // statuses included.
    rs.SetFieldsFromLists(astrNames, WithStoredFlagValues(astrNames, astrValues), false, false, false);
    rs.Update();
    rs.Close();
    return true;
}

void CQsoImportWriter::Close()
{
    if (m_pRecordset && m_pRecordset->IsOpen())
        m_pRecordset->Close();
    m_pRecordset.reset();
    if (m_pLookup)
        m_pLookup->Close();
    if (m_pImport)
        m_pImport->Close();
    m_pLookup.reset();
    m_pImport.reset();
}

QStringList WithStoredFlagValues(const QStringList& astrNames, const QStringList& astrValues)
{
    QStringList astrResult = astrValues;
    for (qsizetype i = 0; i < astrNames.size() && i < astrResult.size(); ++i) {
        QString strName = astrNames.at(i);
        if (strName.startsWith(QLatin1String("COL_")))
            strName = strName.mid(4);
        if (strName == QLatin1String("FORCE_INIT") || strName == QLatin1String("QSO_RANDOM") ||
            strName == QLatin1String("SWL")) {
            const QString& strValue = astrResult.at(i);
            const QChar ch = strValue.isEmpty() ? QChar() : strValue.at(0);
            astrResult[i] = (!ch.isNull() && QStringLiteral("1TYty").contains(ch)) ? QStringLiteral("1") : QStringLiteral("0");
        }
    }
    return astrResult;
}
