// The capability listing of a model: sections in order, each row's details in the listing's
// formats, alias resolution and the rows of an unknown model.

#include "rig/requests/RadioCapabilityListing.h"

#include <gtest/gtest.h>

namespace {

struct Listed {
    QList<unsigned int> lstFound;
    QStringList lstSections, lstItems, lstDetails;

    explicit Listed(const QString& strModel) { ListRadioCapabilities(lstFound, strModel, lstSections, lstItems, lstDetails); }

    // The details of the first row of the section with the item; "-" when there is none.
    std::string Details(const QString& strSection, const QString& strItem) const
    {
        for (qsizetype i = 0; i < lstItems.size(); ++i) {
            if (lstSections.at(i) == strSection && lstItems.at(i) == strItem)
                return lstDetails.at(i).toStdString();
        }
        return "-";
    }
    QStringList Items(const QString& strSection) const
    {
        QStringList lst;
        for (qsizetype i = 0; i < lstItems.size(); ++i) {
            if (lstSections.at(i) == strSection)
                lst.append(lstItems.at(i));
        }
        return lst;
    }
    // Section names in listing order, runs collapsed; "Advanced: ..." and "Dropdown: ..." as one.
    QStringList Order() const
    {
        QStringList lst;
        for (QString strSection : lstSections) {
            if (strSection.startsWith("Advanced: "))
                strSection = "Advanced";
            else if (strSection.startsWith("Dropdown: "))
                strSection = "Dropdown";
            if (lst.isEmpty() || lst.last() != strSection)
                lst.append(strSection);
        }
        return lst;
    }
};

}  // namespace

TEST(CapabilityListing, Ic7300ListsEverySectionWithItsCommands)
{
    const Listed l("IC-7300");
    ASSERT_EQ(l.lstSections.size(), l.lstItems.size());
    ASSERT_EQ(l.lstSections.size(), l.lstDetails.size());
    ASSERT_EQ(l.lstSections.size(), l.lstFound.size());
    EXPECT_EQ(l.Order(), QStringList({"Main Sliders", "Advanced", "Dropdown", "TX Meters", "Buttons: VFO", "Buttons: Memory",
                                      "Buttons: On/Off", "Status"}));

    EXPECT_EQ(l.Details("Main Sliders", "[0] AF gain"), "");
    EXPECT_EQ(l.Details("Main Sliders", "[2] SSB TX treble"), "");
    EXPECT_EQ(l.Details("Advanced: Basic", "AF gain"), "Cmd = 14-01,Min = 0.00,Max = 255.00,Prefix = ,Suffix = %");
    EXPECT_EQ(l.Details("Advanced: CW", "Keyer ./- ratio"), "Cmd = 1A-05-01-61,Min = 2.80,Max = 4.50,Prefix = 1:1:,Suffix = ");
    EXPECT_EQ(l.Details("Advanced: Filter", "IF shift"), "Cmd = 14-07:14-08,Min = 0.00,Max = 255.00,Prefix = ,Suffix = %");
    EXPECT_EQ(l.Details("Dropdown: Data", "On"), "Set = 1A-06-01,Get = 1A-06,On = 01");
    EXPECT_EQ(l.Details("Dropdown: Mode", "USB"), "Set = 01,Get = 04,On = 01");
    EXPECT_EQ(l.Items("TX Meters"), QStringList({"ALC", "PWR", "SWR", "COMP"}));
    EXPECT_EQ(l.Details("TX Meters", "COMP"), "Get = 15-14,Max = 255");
    EXPECT_EQ(l.Items("Buttons: Memory"), QStringList({"MEM", "M > V", "MW"}));
    EXPECT_EQ(l.Details("Buttons: Memory", "MEM"), "Set = 08-FF,Tooltip = Memory mode");
    EXPECT_EQ(l.Details("Buttons: Memory", "M > V"), "Set = 0A-FF,Tooltip = Copy the memory to the VFO");
    EXPECT_EQ(l.Details("Buttons: On/Off", "Power"), "Cmd = 18,On = 01,Off = 00,Readable = No,Tooltip = ");
    EXPECT_EQ(l.Details("Buttons: On/Off", "TX"), "Cmd = 1C-00,On = 01,Off = 00,Readable = Yes,Tooltip = Transmit");
    EXPECT_EQ(l.Details("Buttons: On/Off", "Split"),
              "Cmd = 0F,On = 00,Off = 01,Readable = Yes,Tooltip = Split operation (transmit on the other VFO)");
    // The Icom VFO operations and status read-outs of the start-up maps keep their places.
    ASSERT_GE(l.Items("Buttons: VFO").size(), 4);
    EXPECT_EQ(l.lstDetails.at(l.lstSections.indexOf("Buttons: VFO")).left(12), "Set = 07-00,");
    EXPECT_EQ(l.lstSections.last(), "Status");
    EXPECT_EQ(l.lstDetails.last(), "Cmd = 15-16,result = 0.0 + (n - 0.0) / 9.6");
    EXPECT_FALSE(l.lstFound.contains(0u));
}

TEST(CapabilityListing, Ts590AndFt991ListSlidersDropdownsAndButtons)
{
    const Listed ts590("TS-590");
    EXPECT_EQ(ts590.Details("Advanced: Basic", "AF gain"), "Cmd = AG0-03,Min = 0.00,Max = 255.00,Prefix = ,Suffix = %");
    EXPECT_EQ(ts590.Details("Dropdown: AGC", "Slow"), "Set = GC3;GC1,Get = GC,On = 1");
    EXPECT_EQ(ts590.Details("Dropdown: Mode", "FSK-R"), "Set = MD9,Get = IF-27-01,On = 9");
    EXPECT_TRUE(ts590.Items("TX Meters").isEmpty());       // Kenwood meters are read and named by the reading
    EXPECT_TRUE(ts590.Items("Buttons: Memory").isEmpty());  // memory buttons are Icom's
    EXPECT_EQ(ts590.Details("Buttons: VFO", "TX - B"), "Set = FT1,Get = FT,On = 1,Tooltip = Transmit on VFO B");
    EXPECT_EQ(ts590.Details("Main Sliders", "[0] AF gain"), "");

    const Listed ft991("FT-991");
    EXPECT_TRUE(ft991.Items("TX Meters").isEmpty());  // Yaesu text meters are not listed either
    EXPECT_FALSE(ft991.Items("Advanced: Basic").isEmpty());
    EXPECT_EQ(ft991.Details("Dropdown: Mode", "USB"), "Set = MD02,Get = MD0,On = 2");
    EXPECT_EQ(ft991.Details("Advanced: Basic", "IF shift"), "Cmd = IS0-04,Min = 0.00,Max = 2000.00,Prefix = ,Suffix =  Hz");
    EXPECT_EQ(ft991.Details("Status", "High SWR"), "Cmd = RI0,Status (offset,length) = 0,1,Value (offset,length) = 0,0,Insert = -1,\"1\"");
    EXPECT_EQ(Listed("FT-991A").lstItems, ft991.lstItems);  // alias
}

TEST(CapabilityListing, FormatsOfTheOtherFamiliesTables)
{
    const Listed pcr("PCR-1000");
    EXPECT_EQ(pcr.Details("Advanced: PCR-1000", "IF Shift"), "Cmd = J43,Min = -1280.00,Max = 1270.00,Prefix = ,Suffix =  Hz");
    EXPECT_EQ(pcr.Details("Buttons: On/Off", "AGC"), "On = J4501,Off = J4500,Get = J45?,On = 01,Tooltip = Automatic gain control");
    EXPECT_EQ(pcr.Details("Status", "Center: "), "Cmd = I2?");

    const Listed ft817("FT-817D");  // alias of the FT-817
    EXPECT_EQ(ft817.Details("Dropdown: Various", "Clarifier On"), "Set = 05,Get = Default,On = ");
    EXPECT_EQ(ft817.Details("Dropdown: Mode", "USB"), "Set = 07-01,Get = Default,On = 01");
    EXPECT_EQ(ft817.Items("Dropdown: Various").size(), 10);  // separators are not listed
    EXPECT_EQ(ft817.Details("Main Sliders", "[0] AM Mic Gain"), "Not found");
    EXPECT_EQ(ft817.lstFound.at(ft817.lstItems.indexOf("[0] AM Mic Gain")), 0u);
    EXPECT_EQ(ft817.Details("TX Meters", "MOD"), "Max = 15,Mask = 0x00");

    const Listed ft100("FT-100");
    EXPECT_EQ(ft100.Details("Buttons: On/Off", "Split"),
              "On = 01-00-00-00-01,Off = 01-00-00-00-00,Reg = SF,Mask = 00-01,Value = 01,Tooltip = Split operation (transmit on the other VFO)");
    EXPECT_EQ(ft100.Details("Buttons: On/Off", "Simp"), "On = 84-00-00-00-00,Off = ,Reg = ,Mask = ,Value = ,Tooltip = Simplex (no repeater shift)");
    EXPECT_EQ(ft100.Details("Buttons: VFO", "VFO B"), "Set = 05-00-00-00-01,Get flag = 1,Mask = 0x04,Value = 0x04,Tooltip = Select VFO B");

    EXPECT_EQ(Listed("FT-600").Details("Status", "Lock"), "Reg = SF,Offset = 00,Mask = 01,Value = 01,Modes = All");
    EXPECT_EQ(Listed("K2").Details("Status", "Filter: "),
              "Cmd = FW,Status (offset,length) = 04 01,Value (offset,length) = 00 04,Suffix = ");
    EXPECT_EQ(Listed("K2").Details("TX Meters", "PWR"), "Get = BG,Max = 10");
    EXPECT_EQ(Listed("IC-706").Details("Buttons: On/Off", "TX"), "Cmd = COM Port");
    EXPECT_EQ(Listed("TT-Orion").Details("TX Meters", "SWR"), "Max = 50");
    EXPECT_EQ(Listed("TT-RX-350").Details("Status", "V"), "Cmd = ?V");

    const Listed ft847("FT-847");
    const QStringList lstCat = ft847.Items("CAT: On/Off");
    EXPECT_EQ(lstCat, QStringList({"On", "Off"}));
    EXPECT_EQ(ft847.Details("CAT: On/Off", "Off"), "Cmd = 00-00-00-00-80");
    EXPECT_EQ(ft847.lstSections.last(), "CAT: On/Off");

    const Listed ts2000("TS-B2000");  // alias of the TS-2000: its text on/off buttons from the start-up map
    EXPECT_EQ(ts2000.Details("Buttons: On/Off", "67Hz"), "On = TN01,Off = CT0,Get = TN,On = 01,Tooltip = ");
}

TEST(CapabilityListing, AliasesListTheirBaseAndUnknownModelsNothing)
{
    const Listed alias("IC-7851");  // IC-7851 -> IC-7850 -> IC-7800-V2
    const Listed base("IC-7800-V2");
    EXPECT_FALSE(base.lstItems.isEmpty());
    EXPECT_EQ(alias.lstItems, base.lstItems);
    EXPECT_EQ(alias.lstDetails, base.lstDetails);

    QList<unsigned int> lstFound{1};
    QStringList lstSections{"stale"}, lstItems{"stale"}, lstDetails{"stale"};
    ListRadioCapabilities(lstFound, "Unknown Radio", lstSections, lstItems, lstDetails);
    EXPECT_TRUE(lstFound.isEmpty());
    EXPECT_TRUE(lstSections.isEmpty());
    EXPECT_TRUE(lstItems.isEmpty());
    EXPECT_TRUE(lstDetails.isEmpty());
}
