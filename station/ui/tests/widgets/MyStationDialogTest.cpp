#include "platform/RegistryKey.h"
#include "station/core/AppServices.h"
#include "station/profile/SharedStationBlock.h"
#include "station/ui/tests/StationProfiles.h"
#include "station/ui/widgets/MyStationDialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <gtest/gtest.h>

namespace {

using platform::CRegistryKey;
using platform::RegistryRoot;

class MyStationDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(stationtest::StoreStationProfiles({"K1ABC", "QX1ABC"}, QStringLiteral("United States")));
        ASSERT_TRUE(MapSharedStationBlock());
        InitialiseStationData({"K1ABC", "QX1ABC"});
        SetSelectedStation(0);
        AppServices::SetUserMessageShower([this](const QString& s) { m_astrMessages << s; });
    }
    void TearDown() override
    {
        AppServices::SetUserMessageShower(nullptr);
        ReleaseSharedStationBlock();
    }
    QLineEdit* Edit(CPrefsWndMyStation& d, const char* pszField) { return qobject_cast<QLineEdit*>(d.Control(pszField)); }
    QStringList m_astrMessages;
};

TEST_F(MyStationDialogTest, EditsAreStoredOnMovesAndOnClosing)
{
    CPrefsWndMyStation dialog({"United States", "Canada"}, {"NA-046", "EU-005"}, {"Long Island", "Great Britain\tWight"});
    EXPECT_EQ(dialog.Tabs()->count(), 2);
    EXPECT_EQ(dialog.Tabs()->tabText(1), "QX1ABC");
    EXPECT_EQ(Edit(dialog, "Name")->text(), "Op K1ABC");
    EXPECT_EQ(Edit(dialog, "Description")->text(), "Home");
    EXPECT_EQ(qobject_cast<QComboBox*>(dialog.Control("Country"))->currentText(), "United States");
    EXPECT_EQ(Edit(dialog, "Locator")->maxLength(), 6);

    Edit(dialog, "Name")->setText("Alice");
    Edit(dialog, "Latitude")->setText("41 42 53 N");
    emit Edit(dialog, "Latitude")->editingFinished();
    EXPECT_EQ(Edit(dialog, "Latitude")->text(), "41.714722");
    dialog.Tabs()->setCurrentIndex(1);  // the move stores station 0
    StationProfile r;
    CopyStationRecord(0, -1, r);
    EXPECT_EQ(r.Name(), "Alice");
    EXPECT_EQ(GetStationProfileField(r, "Latitude"), "41.714722");
    EXPECT_EQ(Edit(dialog, "Name")->text(), "Op QX1ABC");
    EXPECT_EQ(GetSelectedStationIndex(), 1);

    Edit(dialog, "Name")->setText("Bob");
    dialog.reject();  // closing (Esc) stores too
    CopyStationRecord(1, -1, r);
    EXPECT_EQ(r.Name(), "Bob");
    EXPECT_TRUE(m_astrMessages.isEmpty());
}

TEST_F(MyStationDialogTest, InvalidLocatorIsRefusedAndTheDialogStays)
{
    CPrefsWndMyStation dialog({}, {}, {});
    Edit(dialog, "Name")->setText("Changed");
    Edit(dialog, "Locator")->setText("ZZ99");
    dialog.Tabs()->setCurrentIndex(1);
    EXPECT_EQ(m_astrMessages, QStringList{kInvalidLocatorText});
    EXPECT_EQ(dialog.Tabs()->currentIndex(), 0);
    StationProfile r;
    CopyStationRecord(0, -1, r);
    EXPECT_EQ(r.Name(), "Op K1ABC");
    // Locator and position buttons: a valid square gives its centre.
    Edit(dialog, "Locator")->setText("JO01");
    Edit(dialog, "Name")->setText("Fixed");
    dialog.Tabs()->setCurrentIndex(1);
    EXPECT_EQ(dialog.Tabs()->currentIndex(), 1);
    CopyStationRecord(0, -1, r);
    EXPECT_EQ(r.Name(), "Fixed");
    EXPECT_EQ(r.Locator(), "JO01");
}

TEST_F(MyStationDialogTest, LocationsAndIslands)
{
    CPrefsWndMyStation dialog({}, {"NA-046", "EU-005"}, {"Long Island", "Great Britain\tWight"});
    dialog.Tabs()->setCurrentIndex(1);
    ASSERT_TRUE(dialog.Model().AddLocation());
    dialog.LoadLocationToForm();
    auto* pIota = qobject_cast<QComboBox*>(dialog.Control("ComboIOTA"));
    pIota->setCurrentIndex(pIota->findText("EU-005"));
    emit pIota->activated(pIota->currentIndex());
    auto* pIslands = qobject_cast<QComboBox*>(dialog.Control("ComboIsland"));
    EXPECT_EQ(pIslands->count(), 3);  // an empty entry in front of two names
    pIslands->setCurrentIndex(2);
    Edit(dialog, "Description")->setText("Portable");
    ASSERT_TRUE(dialog.SaveFormToLocation());
    StationProfile r;
    CopyStationRecord(1, 0, r);
    EXPECT_EQ(r.Description(), "Portable");
    EXPECT_EQ(GetStationProfileField(r, "ComboIsland"), "Wight");
    EXPECT_EQ(r.Callsign(), "QX1ABC");
}

}  // namespace
