#include "station/country/CountryData.h"
#include "station/profile/ZLVDirectory.h"
#include "station/ui/widgets/CountryEditorWindow.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <gtest/gtest.h>

TEST(CountryEditorWindowTest, EditLookupAndSaveOnClose)
{
    QDir().mkpath(GetStationDataFolder());
    QFile::remove(CountryDataFilePath(kMainCountryDataFile));
    CCountryEditorWindow w;
    w.show();
    EXPECT_GT(w.Table()->rowCount(), 300);
    w.fnEditRow = [](CCountryEditorModel::Row& row) {
        EXPECT_EQ(row.astr[CCountryEditorModel::Status], "Active");
        row.astr[CCountryEditorModel::Country] = "Testland";
        row.astr[CCountryEditorModel::DXCC] = "990";
        row.astr[CCountryEditorModel::PrefixList] = "QQ9.*";
        return true;
    };
    const int nRows = w.Table()->rowCount();
    w.OnNew();
    EXPECT_EQ(w.Table()->rowCount(), nRows + 1);
    EXPECT_TRUE(w.windowTitle().endsWith(" *"));

    // Lookup off: the results stay empty.
    w.Callsign()->setText("QQ9A");
    w.RunLookup();
    EXPECT_EQ(w.Results()->text(), "");
    w.SetLookup(true);
    w.RunLookup();
    EXPECT_EQ(w.Results()->text(), "1 match");
    ASSERT_EQ(w.Table()->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(w.Table()->selectionModel()->selectedRows()[0].row(), nRows);
    EXPECT_EQ(w.Matches()->itemText(0), "Testland");

    w.close();  // closing with changes saves without asking
    CLogbookCountriesData saved;
    ASSERT_TRUE(saved.Load(CountryDataFilePath(kMainCountryDataFile), 0, QString(), true, false));
    EXPECT_TRUE(saved.m_MainList.m_astrCountry.contains("Testland"));
}
