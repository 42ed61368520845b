// The New page's rules: companies and their radios, default CI-V addresses, the speeds
// of each radio, the serial-line defaults of each family, what the page shows when it
// opens with remembered choices, and a preset shown on the page.
#include "rig/connect/ConnectNewLogic.h"
#include "rig/connect/ConnectSettings.h"

#include "rig/cat/ConnectRoad.h"
#include "rig/cat/RadioModelTable.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

class ConnectNewTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_settings.SetDefaults();
        // A computer without serial ports.
        m_sources.strSysClassTty = m_dir.filePath("sys");
        m_sources.strDevFolder = m_dir.filePath("dev");
        CConnectNewState::PortList().clear();
    }
    void Open() { m_state.Open(m_settings, m_sources); }
    void ChooseCompany(const QString& strCompany)
    {
        ASSERT_TRUE(m_state.m_company.SelectText(strCompany)) << strCompany.toStdString();
        m_state.OnCompanyChanged();
    }
    void ChooseRadio(const QString& strRadio)
    {
        ASSERT_TRUE(m_state.m_radio.SelectText(strRadio)) << strRadio.toStdString();
        m_state.OnRadioChanged();
    }

    QTemporaryDir m_dir;
    CConnectSettings m_settings{m_dir.path()};
    SerialPortSources m_sources;
    CConnectNewState m_state;
};

TEST_F(ConnectNewTest, CompaniesWithModelsAreListedAndGeneralNever)
{
    Open();
    EXPECT_EQ(m_state.m_company.astrItems,
              QStringList({"Alinco", "DZ Company", "Elecraft", "ICOM", "FlexRadio", "Kenwood", "Microtelecom", "JRC",
                           "SDR-RADIO", "Ten-Tec", "Yaesu", "\u00AE Dem-o-Matic \u00AE"}));
    ChooseCompany("ICOM");
    EXPECT_TRUE(m_state.m_radio.astrItems.contains("PCR-1000"));
    EXPECT_TRUE(m_state.m_radio.astrItems.contains("IC-7300"));
}

TEST_F(ConnectNewTest, YaesuListsBinaryAndTextModelsInOneSortedList)
{
    Open();
    ChooseCompany("Yaesu");
    QStringList astrExpected;
    int nRows = 0;
    const RadioModelRow* pRows = RadioModelTable(nRows);
    for (int i = 0; i < nRows; ++i) {
        if (pRows[i].nFamily == 4)
            astrExpected << QString::fromUtf16(pRows[i].pszName);
    }
    ASSERT_FALSE(astrExpected.isEmpty());
    astrExpected << "FT-991A" << "FT-991" << "FT-891" << "FTDX-9000" << "FT-2000" << "FT-950" << "FT-450"
                 << "FTDX-5000" << "FTDX-3000" << "FTDX-1200" << "FTDX-101D-MP" << "FTDX-10";
    std::sort(astrExpected.begin(), astrExpected.end());
    EXPECT_EQ(m_state.m_radio.astrItems, astrExpected);
    EXPECT_EQ(m_state.m_radio.nSelected, 0);
}

TEST_F(ConnectNewTest, RadioChoiceSetsAddressSpeedsAndEnabledBoxes)
{
    Open();
    ChooseCompany("ICOM");
    ChooseRadio("IC-7300");
    EXPECT_EQ(m_state.m_strAddress, "94");
    EXPECT_EQ(m_state.m_speed.astrItems, QStringList({"4800", "9600", "19200", "38400", "57600", "115200", "Auto-detect"}));
    EXPECT_EQ(m_state.m_speed.Text(), "115200");
    EXPECT_TRUE(m_state.m_bEnableAddress);
    EXPECT_TRUE(m_state.m_bEnablePortSpeed);

    ChooseCompany("\u00AE Dem-o-Matic \u00AE");
    ChooseRadio("TS-2000: Demo");
    EXPECT_FALSE(m_state.m_bEnablePortSpeed);
    EXPECT_FALSE(m_state.m_bEnableAddress);
    EXPECT_EQ(m_state.m_strAddress, "94");  // a radio without an address row keeps the edit
    EXPECT_FALSE(m_state.GroupEnabled());

    ChooseCompany("Kenwood");
    EXPECT_TRUE(m_state.m_bCTS);
    EXPECT_FALSE(m_state.m_bDTR);
    EXPECT_TRUE(m_state.m_bRTS);
    EXPECT_TRUE(m_state.GroupEnabled());
}

TEST_F(ConnectNewTest, SpeedListsByFamilyAndModel)
{
    struct {
        const char* pszRadio;
        QStringList astrSpeeds;
    } const aCases[] = {
        {"IC-9700", {"4800", "9600", "19200", "38400", "57600", "115200"}},
        {"IC-706", {"300", "1200", "4800", "9600", "19200", "38400"}},
        {"K3", {"4800", "9600", "19200", "38400"}},
        {"K2", {"4800"}},
        {"TS-850", {"4800"}},
        {"TS-940S", {"4800", "9600"}},
        {"TS-590", {"4800", "9600", "19200", "38400", "57600", "115200"}},
        {"FT-847", {"4800", "9600", "57600"}},
        {"FT-100", {"4800"}},
        {"FT-817", {"4800", "9600", "38400"}},
        {"PCR-1000", {"9600"}},
        {"TS-2000: Demo", {"57600"}},
        {"FTDX-10", {"4800", "9600", "19200", "38400"}},
        {"NRD-535", {}},
        {"no such radio", {}},
    };
    for (const auto& c : aCases) {
        if (GetRadioFamily(c.pszRadio) == 0 && !c.astrSpeeds.isEmpty())
            ADD_FAILURE() << c.pszRadio << " is not in the model table";
        EXPECT_EQ(GetSpeedList(c.pszRadio), c.astrSpeeds) << c.pszRadio;
    }
}

TEST_F(ConnectNewTest, ClickingALineBoxResetsTheSpeedToTheFastest)
{
    Open();
    ChooseCompany("Kenwood");
    ChooseRadio("TS-590");
    ASSERT_TRUE(m_state.m_speed.SelectText("9600"));
    m_state.SetLine('D', true);
    EXPECT_TRUE(m_state.m_bDTR);
    EXPECT_EQ(m_state.m_speed.Text(), "115200");
    // A disabled box cannot be changed.
    ChooseCompany("Yaesu");
    EXPECT_FALSE(m_state.m_bEnableCTS);
    m_state.SetLine('C', true);
    EXPECT_FALSE(m_state.m_bCTS);
}

TEST_F(ConnectNewTest, OpeningShowsTheRememberedChoicesAfterTheFamilyDefaults)
{
    struct {
        QStringList astrRemembered;  // company, radio, port, speed, address, CTS, DTR, RTS
        QStringList astrShown;       // company, radio, port, speed, address, CTS, DTR, RTS
    } const aCases[] = {
        // Kenwood always opens with CTS on, DTR off and RTS on.
        {{"Kenwood", "TS-590", "COM3", "9600", "", "0", "1", "0"},
         {"Kenwood", "TS-590", "COM3", "9600", "", "1", "0", "1"}},
        // A radio with an address row opens with its default address.
        {{"ICOM", "IC-7300", "COM4", "19200", "5A", "0", "1", "1"},
         {"ICOM", "IC-7300", "COM4", "19200", "94", "0", "1", "1"}},
        // The exact model wins over a longer name that begins with it.
        {{"Yaesu", "FT-991", "Auto-detect", "Auto-detect", "", "0", "0", "0"},
         {"Yaesu", "FT-991", "Auto-detect", "Auto-detect", "", "0", "0", "0"}},
        // Nothing remembered (a new installation): an empty text selects the first entries.
        {{"", "", "", "", "", "0", "0", "0"}, {"Alinco", "DX-77", "COM1", "9600", "", "0", "0", "0"}},
        // Remembered texts no entry begins with leave the default selections.
        {{"Nobody", "Nothing", "/dev/ttyXYZ", "1", "77", "0", "0", "0"},
         {"Alinco", "DX-77", "COM2", "9600", "77", "0", "0", "0"}},
    };
    for (const auto& c : aCases) {
        const char* apszKeys[] = {"Company", "Radio", "Port", "Speed", "Address", "EnableCTS", "EnableDTR", "EnableRTS"};
        for (int i = 0; i < 8; ++i)
            m_settings.SetString(apszKeys[i], c.astrRemembered[i]);
        Open();
        const QStringList astrShown{m_state.m_company.Text(), m_state.m_radio.Text(), m_state.m_port.Text(),
                                    m_state.m_speed.Text(),   m_state.m_strAddress,   m_state.m_bCTS ? "1" : "0",
                                    m_state.m_bDTR ? "1" : "0", m_state.m_bRTS ? "1" : "0"};
        EXPECT_EQ(astrShown, c.astrShown) << c.astrRemembered.join(',').toStdString();
    }
}

TEST_F(ConnectNewTest, PortBoxWithoutPortsAndTheSerialPortsPagesChoice)
{
    Open();
    EXPECT_EQ(m_state.m_port.astrItems.mid(0, 6), QStringList({"COM1", "COM2", "COM3", "COM4", "Auto-detect", "Remote"}));
    EXPECT_EQ(m_state.m_port.astrItems.size(), 7);
    // The remote-station entry is the connection's own, so "Auto-detect" never tries it as
    // a port.
    EXPECT_EQ(m_state.m_port.astrItems.last(), CConnection::kRemoteStationPortEntry);
    ConnectChoices choices;
    choices.strPort = "Auto-detect";
    choices.lstPorts = m_state.m_port.astrItems;
    EXPECT_EQ(CConnectRoad::PortsToTry(choices), QStringList({"COM1", "COM2", "COM3", "COM4"}));
    EXPECT_EQ(m_state.m_port.Text(), "COM1");  // nothing remembered
    m_settings.SetString("Port", "/dev/ttyUSB9");
    Open();
    EXPECT_EQ(m_state.m_port.Text(), "COM2");  // a port no entry begins with: entry 1
    m_state.OnComPort(3);
    EXPECT_EQ(m_state.m_port.Text(), "COM3");
    m_state.OnComPort(12);
    EXPECT_EQ(m_state.m_port.Text(), "COM3");
}

TEST_F(ConnectNewTest, PortsTheBoxDoesNotListAreTakenWhenTheyAreTerminals)
{
    // A radio on a pseudo-terminal, reached through a link as a simulator offers it.
    const int fdMaster = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(fdMaster, 0);
    ASSERT_EQ(grantpt(fdMaster), 0);
    ASSERT_EQ(unlockpt(fdMaster), 0);
    const QString strLink = m_dir.filePath("ttyRadio");
    ASSERT_TRUE(QFile::link(QString::fromLocal8Bit(ptsname(fdMaster)), strLink));
    const QString strPlainFile = m_dir.filePath("notes.txt");
    {
        QFile file(strPlainFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    // Remembered: the terminal is the page's port, a plain file is not (entry 1 stays).
    m_settings.SetString("Port", strLink);
    Open();
    EXPECT_EQ(m_state.PortText(), strLink);
    EXPECT_EQ(m_state.m_port.Text(), "COM2");
    m_settings.SetString("Port", strPlainFile);
    Open();
    EXPECT_EQ(m_state.PortText(), "COM2");

    // Presets: a listed port selects its entry, the terminal is taken, a port that is
    // neither leaves the port as it was.
    const std::pair<QString, QString> aPresets[] = {
        {"TS-590,COM3,9600", "COM3"},
        {"TS-590," + strLink + ",9600", strLink},
        {"TS-590,/dev/ttyGone,9600", strLink},
        {"TS-590,com4,9600", "COM4"},
    };
    for (const auto& [strLine, strPort] : aPresets) {
        SPresetRow row;
        ASSERT_TRUE(ParsePresetLine(strLine, row));
        m_state.ApplyPreset(row);
        EXPECT_EQ(m_state.PortText(), strPort) << strLine.toStdString();
    }

    // Typed by the user: an entry's text selects the entry, anything else is the port.
    m_state.TypePort(" /dev/pts/77 ");
    EXPECT_EQ(m_state.PortText(), "/dev/pts/77");
    m_state.UpdateControls();
    EXPECT_EQ(m_state.PortText(), "/dev/pts/77");
    m_state.TypePort("com1");
    EXPECT_EQ(m_state.PortText(), "COM1");
    EXPECT_TRUE(m_state.m_strTypedPort.isEmpty());
    ::close(fdMaster);
}

TEST_F(ConnectNewTest, PresetShownOnThePageTakesItsColumns)
{
    Open();
    struct {
        QString strLine;
        QStringList astrShown;  // company, radio, port, speed, address, CTS, DTR, RTS
    } const aCases[] = {
        {"IC-7300,COM4,115200,Addr:94,DTR", {"ICOM", "IC-7300", "COM4", "115200", "94", "0", "1", "0"}},
        {"TS-590,COM3,4800,CTS,RTS", {"Kenwood", "TS-590", "COM3", "4800", "-", "1", "0", "1"}},
        // "Auto-detect" asks the Speed box for "0", so the fastest speed stays.
        {"TS-590,COM1,Auto-detect", {"Kenwood", "TS-590", "COM1", "115200", "-", "0", "0", "0"}},
        {"TS-2000: Demo,None,0", {"\u00AE Dem-o-Matic \u00AE", "TS-2000: Demo", "COM1", "57600", "-", "0", "0", "0"}},
        // A model that does not exist: its company is unknown, so the company stays and its
        // first radio is shown; a port the box lacks leaves the port.
        {"XR-9999,/dev/ttyNone,9600", {"\u00AE Dem-o-Matic \u00AE", "FT-2000: Demo", "COM1", "57600", "-", "0", "0", "0"}},
    };
    for (const auto& c : aCases) {
        SPresetRow row;
        ASSERT_TRUE(ParsePresetLine(c.strLine, row));
        m_state.ApplyPreset(row);
        const QStringList astrShown{m_state.m_company.Text(), m_state.m_radio.Text(), m_state.m_port.Text(),
                                    m_state.m_speed.Text(),   m_state.m_strAddress,   m_state.m_bCTS ? "1" : "0",
                                    m_state.m_bDTR ? "1" : "0", m_state.m_bRTS ? "1" : "0"};
        EXPECT_EQ(astrShown, c.astrShown) << c.strLine.toStdString();
    }
}

TEST_F(ConnectNewTest, DefaultAddressesOfTheTable)
{
    const std::pair<const char*, const char*> aCases[] = {{"IC-7300", "94"}, {"IC-7100", "88"}, {"Perseus", "E1"},
                                                          {"IC-705", "A4"},  {"TT-OMNI VI", "04"}, {"IC-7851", "8E"},
                                                          {"TS-590", ""},    {"ic-7300", ""}};
    for (const auto& [pszModel, pszAddress] : aCases)
        EXPECT_EQ(DefaultCivAddress(pszModel), pszAddress) << pszModel;
}

}  // namespace
