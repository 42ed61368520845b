#pragma once

// Shared set-up of the exchange tests: fixed neighbour services (a small country table,
// the state table, a station profile, a fixed clock and product version), a fixture
// logbook of QSOs that use every kind of column, and readers of what a logbook holds.

#include "logbook/db/tests/DbTestSupport.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace exchangetest {

// Installs the fixed services; the station profile answers from the map (empty: nothing).
void InstallServices(const QMap<QString, QString>& mapProfile = {});

// Adds the fixture QSOs to a logbook whose QSO table exists. Returns their number.
int AddFixtureQsos(const QString& strConnect);

// One QSO: its column names and stored texts (GetFieldStrings), without the key.
struct StoredQso {
    QStringList astrNames;
    QStringList astrValues;
    QString Value(const QString& strColumn) const;
};
// Every QSO of a logbook, in key order.
std::vector<StoredQso> ReadStoredQsos(const QString& strConnect);
// Runs a statement on the logbook.
void Execute(const QString& strConnect, const QString& strSql);

// A source logbook holding the fixture QSOs and an empty target logbook, both on the
// engine the test is run with, under the fixed services.
class FixtureLogbooks : public testing::TestWithParam<DatabaseEngine> {
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<dbtest::TestDatabase> m_pSource, m_pTarget;
    int m_nQsos = 0;  // QSOs in the source
};

// A file in the test's temporary folder.
QString TempPath(const QString& strName);
// A file of the tests' fixture folder.
QString FixturePath(const QString& strName);

}  // namespace exchangetest
