// The Elecraft configuration menu: the model tables, the display decoding and the
// exchanges of a full read, the Tech Mode step and an entry's edit against the K3 radio
// simulator on a pseudo-terminal, checked on the simulator's byte log and its menu state.
#include "rig/cat/Connection.h"
#include "rig/cat/RadioModelTable.h"
#include "rig/cat/tests/CatTestSupport.h"
#include "rig/cat/tests/RadioSimProcess.h"
#include "rig/radio-view/ElecraftMenu.h"
#include "rig/radio-view/tests/RadioViewTestSupport.h"

#include <gtest/gtest.h>

TEST(ElecraftMenu, DisplayBytesDecodeWithTheLcdMapAndDecimalPoints)
{
    struct Case {
        QByteArray abyDisplay;
        const char* pszText;
    };
    const Case aCases[] = {
        {QByteArray("\xD7", 1), ".I"},
        {QByteArray("\x51\x4D\x40\x40\x40\x40\x40\x40", 8), "ON      "},
        {QByteArray("\x3C\x3E\x4B\x56\x58\x5A\x5B\x31", 8), "L-HUCXR1"},
        {QByteArray("\x31\x31\xB5\x40\x40\x40\x40\x40", 8), "11.5     "},
        {QByteArray("\x31\xB1\x30\x40\x40\x40\x40\x40\x41\x42", 10), "1.10     "},
        {QByteArray("AB", 2), "AB"},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(DecodeElecraftDisplay(c.abyDisplay), c.pszText) << c.abyDisplay.toHex().constData();
}

TEST(ElecraftMenu, ShortDescriptionIsTheTextBetweenTheFirstTwoCarets)
{
    struct Case {
        const char* pszDescription;
        const char* pszShort;
    };
    const Case aCases[] = {
        {"^crystal filter bandwidth^ More text.", "Crystal filter bandwidth."},
        {"Lead ^  Ends with a point. ^ rest ^x^", "Ends with a point."},
        {"^only one caret", "."},
        {"", "."},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(ElecraftShortDescription(c.pszDescription), c.pszShort) << c.pszDescription;
    EXPECT_EQ(ElecraftFullDescription("^Sum^ more ^x^"), "Sum more x");
}

TEST(ElecraftMenu, TablesAndShownRowsByModel)
{
    struct Case {
        const char* pszModel;
        int nRows;
        int nFirstShown;
        int nLastShown;
        int nShown;
        int nProgress;
    };
    // The K3 shows rows 44 to 104 only: rows 0 to 27 have no title, 28 to 43 fall under
    // the K2 and KX3 table's empty rows.
    for (const Case& c : {Case{"K3", 105, 44, 104, 61, 105}, Case{"KX2", 70, 44, 64, 21, 65},
                          Case{"KX3", 70, 44, 69, 26, 70}, Case{"K2", 70, 44, 69, 26, 70}}) {
        EXPECT_EQ(ElecraftMenuTable(c.pszModel).size(), c.nRows) << c.pszModel;
        QList<int> lstShown;
        for (int i = -1; i <= c.nRows; ++i)
            if (IsElecraftMenuRowShown(c.pszModel, i))
                lstShown.append(i);
        ASSERT_EQ(lstShown.size(), c.nShown) << c.pszModel;
        EXPECT_EQ(lstShown.first(), c.nFirstShown) << c.pszModel;
        EXPECT_EQ(lstShown.last(), c.nLastShown) << c.pszModel;
        EXPECT_EQ(ElecraftMenuProgressRange(c.pszModel), c.nProgress) << c.pszModel;
        for (int i : lstShown)
            EXPECT_FALSE(ElecraftShortDescription(ElecraftMenuTable(c.pszModel)[i].strDescription) == ".")
                << c.pszModel << " row " << i;
    }
    const ElecraftMenuEntry* pTech = FindElecraftMenuEntry("K3", CElecraftMenuSession::kTechModeMenu);
    ASSERT_NE(pTech, nullptr);
    EXPECT_EQ(pTech->strTitle, "Technician Mode");
    EXPECT_EQ(FindElecraftMenuEntry("KX3", CElecraftMenuSession::kTechModeMenu), nullptr);
    EXPECT_EQ(ElecraftMenuTable("K3")[99].strDefault, "FP, low range, bias on");
    EXPECT_EQ(CElecraftMenuSession::KeypadCommand(4), "SWT24");
    EXPECT_EQ(CElecraftMenuSession::KeypadCommand(9), "SWT32");
}

namespace {

class ElecraftMenuRadio : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (CRadioSimProcess::Program().isEmpty())
            GTEST_SKIP() << "radio simulator not built";
        QString strError;
        ASSERT_TRUE(m_sim.Start("K3", {}, strError)) << qPrintable(strError);
        QString strMessage;
        uint8_t nId = 0;
        QString strServer;
        ASSERT_TRUE(m_connection.Connect(nullptr, FamilyElecraft, "K3", m_sim.PortPath(), "38400", "", false, false,
                                         false, true, nId, strServer, strMessage))
            << qPrintable(strMessage);
        UseShortReadTimeouts(m_connection);
        m_nLogStart = static_cast<int>(m_sim.Received().size());
    }
    QByteArray Sent() const { return m_sim.Received().mid(m_nLogStart); }
    QString MenuValue(int nMenu) { return m_sim.Control(QString::asprintf("setting MN%03d", nMenu)).mid(3); }

    CRadioSimProcess m_sim;
    CConnection m_connection;
    int m_nLogStart = 0;
};

}  // namespace

TEST_F(ElecraftMenuRadio, FullReadStepsThroughEveryShownEntryAndLeavesTheMenu)
{
    ASSERT_EQ(m_sim.Control("setting MN003 7"), "OK 7");
    CElecraftMenuSession session(m_connection, "K3");
    QList<int> lstProgress;
    const QList<ElecraftMenuRow> lstRows = session.ReadAllEntries([&](int nRow) { lstProgress.append(nRow); });
    ASSERT_EQ(lstRows.size(), 61);
    EXPECT_EQ(lstProgress.size(), 61);
    EXPECT_EQ(lstProgress.first(), 44);
    EXPECT_EQ(lstProgress.last(), 104);

    // What went to the radio: "DB00;", each entry opened and its display read in table
    // order, then the menu left twice.
    QByteArray abyWanted = "DB00;";
    for (int i = 0; i < ElecraftMenuTable("K3").size(); ++i)
        if (IsElecraftMenuRowShown("K3", i))
            abyWanted += QString::asprintf("MN%03d;DS;", ElecraftMenuTable("K3")[i].nMenu).toLatin1();
    abyWanted += "MN255;MN255;";
    EXPECT_TRUE(WaitUntil([&] { return Sent() == abyWanted; }, 3000)) << Sent().constData();
    EXPECT_EQ(m_sim.Control("setting MN072"), "OK OFF");

    // Sorted by group ("Config" before "Menu"), table order within a group.
    EXPECT_EQ(lstRows.first().strTitle, "Filter Gain");
    EXPECT_EQ(lstRows.last().strGroup, "Menu");
    EXPECT_EQ(lstRows.last().strTitle, "VOX Gain");
    QHash<QString, ElecraftMenuRow> mapRows;
    for (const ElecraftMenuRow& row : lstRows)
        mapRows.insert(row.strTitle, row);
    struct Expect {
        const char* pszTitle;
        const char* pszValue;
    };
    for (const Expect& e : {Expect{"LCD Brightness", "7"}, Expect{"RS232", "4800 B"}, Expect{"Technician Mode", "OFF"},
                            Expect{"Filter Gain", "0 DB"}, Expect{"Firmware Revision", "05.67"}, Expect{"Line Out", "0"}})
        EXPECT_EQ(mapRows.value(e.pszTitle).strValue, e.pszValue) << e.pszTitle;
    // Entries the K3 list leaves out although the table titles them.
    EXPECT_FALSE(mapRows.contains("CW Iambic"));
    EXPECT_FALSE(mapRows.contains("Battery Min."));
    EXPECT_EQ(mapRows.value("RS232").strDefault, "4800 b");
    EXPECT_EQ(mapRows.value("RS232").nMenu, 57);
    EXPECT_EQ(mapRows.value("AFX MD").strSummary, "Audio effects mode.");
    EXPECT_EQ(session.TechMode(), "off");

    // Tech Mode steps entry 72 on the radio; the next read sees it.
    m_nLogStart = static_cast<int>(m_sim.Received().size());
    session.ToggleTechMode();
    ASSERT_TRUE(WaitUntil([&] { return Sent() == "MN072;UP;MN255;"; }, 3000)) << Sent().constData();
    EXPECT_EQ(MenuValue(72), "ON");
}

TEST_F(ElecraftMenuRadio, EditDrivesTheEntryWithTheRadiosKeys)
{
    CElecraftMenuSession session(m_connection, "K3");
    session.OpenEntry(40);
    QString strValue;
    QString strEntry;
    session.ReadEntry(true, strValue, strEntry);
    EXPECT_EQ(strValue, "0 DB");
    EXPECT_EQ(strEntry, "FL1 GAI");
    session.SendKey("UP");
    session.ReadEntry(true, strValue, strEntry);
    EXPECT_EQ(strValue, "1 DB");
    session.SendKey("DN");
    session.SendKey("DN");
    session.ReadEntry(false, strValue, strEntry);
    EXPECT_EQ(strValue, "2 DB");
    EXPECT_EQ(MenuValue(40), "2 DB");
    session.SendKey(CElecraftMenuSession::KeypadCommand(5));
    session.LeaveMenu();
    ASSERT_TRUE(WaitUntil([&] { return Sent().endsWith("MN255;"); }, 3000)) << Sent().constData();
    EXPECT_EQ(Sent(), "MN040;DB;DS;UP;DB;DS;DN;DN;DS;SWT27;MN255;");
    EXPECT_EQ(m_connection.QueryTextCommand("MN"), "255");
    EXPECT_EQ(m_sim.Control("setting MN040"), "OK 2 DB");
}
