// The "Connect" dialog as the user drives it: presets, the New page, failures and the
// auto-start options, against the demonstration radio and the simulator on a pty, over a
// real connection settings file.

#include "rig/cat/tests/RadioSimProcess.h"
#include "rig/cat/widgets/ConnectDlg.h"
#include "rig/connect/ConnectSettings.h"
#include "rig/connect/EmulatedPortFolder.h"
#include "rig/connect/widgets/ConnectNew.h"
#include "rig/connect/widgets/ConnectPorts.h"
#include "rig/connect/widgets/ConnectPreset.h"
#include "rig/controls/widgets/MagicControls.h"
#include "platform/RegistryKey.h"
#include "station/profile/SharedStationBlock.h"
#include "testsupport/ModalWindows.h"
#include "testsupport/SimulatorFixture.h"
#include "testsupport/TestEnvironment.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// The settings file of the connection in a folder of its own, counting the saves of the
// store.
class CFileSettings : public IConnectDlgSettings {
public:
    CFileSettings() : m_settings(m_dir.path()) { m_settings.SetDefaults(); }
    QString Value(const QString& strKey, const QString& strDefault) const override
    {
        return m_settings.m_mapValues.value(strKey, strDefault);
    }
    void SetValue(const QString& strKey, const QString& strValue) override { m_settings.SetString(strKey, strValue); }
    bool Save() override
    {
        ++m_nSaves;
        return m_settings.Save();
    }
    CConnectSettings& Settings() override { return m_settings; }
    // What the file holds.
    CConnectSettings Stored() const
    {
        CConnectSettings stored(m_dir.path());
        stored.SetDefaults();
        stored.Load();
        return stored;
    }

    QTemporaryDir m_dir{zlvtest::TestRoot() + "/connectdlg-XXXXXX"};
    CConnectSettings m_settings;
    int m_nSaves = 0;
};

void SetDemo(CFileSettings& settings, bool bAutoConnect)
{
    for (const auto& [strKey, strValue] : {std::pair<QString, QString>{"Company", "\u00AE Dem-o-Matic \u00AE"},
                                           {"Radio", "TS-2000: Demo"},
                                           {"Port", "None"},
                                           {"Speed", "0"},
                                           {"Presets", "TS-2000: Demo,None,0"},
                                           {"AutoConnect", bAutoConnect ? "1" : "0"}})
        settings.SetValue(strKey, strValue);
}

// Runs the dialog modally for at most nMs; the result, or -1 when it was still open.
int ExecFor(CConnectDlg& dlg, int nMs)
{
    QTimer::singleShot(nMs, &dlg, [&dlg] {
        if (dlg.isVisible())
            dlg.done(-1);
    });
    return dlg.exec();
}

// Picks an entry the way the user does: the box's selection is confirmed.
void Pick(CMagicComboBox* pBox, const QString& strText)
{
    const int n = pBox->findText(strText);
    ASSERT_GE(n, 0) << qPrintable(strText);
    pBox->setCurrentIndex(n);
    emit pBox->activated(n);
}

// Types a device path into the port box, as the user does over its text.
void TypePort(CMagicComboBox* pBox, const QString& strPath)
{
    ASSERT_NE(pBox->lineEdit(), nullptr);
    pBox->lineEdit()->selectAll();
    QTest::keyClicks(pBox->lineEdit(), strPath);
}

// Fills the New page with the radio, the port (picked when listed, else typed) and 9600.
void FillNewPage(CConnectDlg& dlg, const QString& strCompany, const QString& strRadio, const QString& strPort)
{
    dlg.Tabs()->setCurrentIndex(CConnectDlg::TabNew);
    CConnectNew* pPage = dlg.NewPage();
    Pick(pPage->m_pCompany, strCompany);
    Pick(pPage->m_pRadio, strRadio);
    if (pPage->m_pPort->findText(strPort) >= 0)
        Pick(pPage->m_pPort, strPort);
    else
        TypePort(pPage->m_pPort, strPort);
    Pick(pPage->m_pSpeed, "9600");
}

QString LastStatusRow(CConnectDlg& dlg)
{
    QTreeWidget* pStatus = dlg.NewPage()->m_pStatus;
    return pStatus->topLevelItemCount() ? pStatus->topLevelItem(pStatus->topLevelItemCount() - 1)->text(1) : QString();
}

}  // namespace

TEST(ConnectDlg, StartUpConnectsTheSelectedPresetOnItsOwn)
{
    CFileSettings settings;
    SetDemo(settings, true);
    CConnection connection;
    CConnectDlg dlg(nullptr, connection, settings, true);
    EXPECT_EQ(dlg.Tabs()->currentIndex(), CConnectDlg::TabPreset);
    EXPECT_EQ(ExecFor(dlg, 10000), QDialog::Accepted);
    EXPECT_EQ(dlg.Outcome().strMappedModel, "TS-2000");
    EXPECT_EQ(dlg.Tabs()->currentIndex(), CConnectDlg::TabNew);
    EXPECT_TRUE(LastStatusRow(dlg).startsWith("TS-2000: Demo, None, 0, Frequency = ")) << qPrintable(LastStatusRow(dlg));
    EXPECT_EQ(settings.Stored().GetPresets(), QStringList{"TS-2000: Demo,None,0"});
}

TEST(ConnectDlg, WithoutAutoConnectTheDialogWaitsForTheUser)
{
    for (const bool bCreatorAllows : {false, true}) {
        CFileSettings settings;
        SetDemo(settings, !bCreatorAllows);  // one of the two conditions is missing
        CConnection connection;
        CConnectDlg dlg(nullptr, connection, settings, bCreatorAllows);
        EXPECT_EQ(ExecFor(dlg, 600), -1) << bCreatorAllows;
        EXPECT_FALSE(connection.m_bDemo && connection.m_nFamily != 0);
    }
}

TEST(ConnectDlg, NewPageConnectsTheSimulatorOnATypedPseudoTerminalAndItsPresetReconnects)
{
    ZLV_REQUIRE_RADIO_SIMULATOR();
    CRadioSimProcess sim;
    QString strError;
    ASSERT_TRUE(sim.Start("TS-2000", {}, strError)) << qPrintable(strError);
    CFileSettings settings;
    SetDemo(settings, true);
    {
        CConnection connection;
        CConnectDlg dlg(nullptr, connection, settings, false);
        FillNewPage(dlg, "Kenwood", "TS-2000", sim.PortPath());
        // Ticking a line box keeps the typed port (and falls back to the fastest speed).
        dlg.NewPage()->m_pDTR->click();
        EXPECT_EQ(dlg.NewPage()->m_pPort->currentText(), sim.PortPath());
        Pick(dlg.NewPage()->m_pSpeed, "9600");
        QTimer::singleShot(0, dlg.ConnectButton(), &QPushButton::click);
        EXPECT_EQ(ExecFor(dlg, 10000), QDialog::Accepted);
        EXPECT_TRUE(connection.IsPortOpen());
        EXPECT_TRUE(LastStatusRow(dlg).startsWith("TS-2000, " + sim.PortPath() + ", 9600, ")) << qPrintable(LastStatusRow(dlg));
    }
    const QString strLine = "TS-2000," + sim.PortPath() + ",9600,CTS,RTS";
    const CConnectSettings stored = settings.Stored();
    EXPECT_EQ(stored.GetPresets(), QStringList({strLine, "TS-2000: Demo,None,0"}));
    EXPECT_EQ(stored.GetString("Radio"), "TS-2000");
    EXPECT_EQ(stored.GetString("Company"), "Kenwood");
    EXPECT_EQ(stored.GetString("Port"), sim.PortPath());

    // The next start opens on that preset and connects through it on its own: the preset's
    // port, which no entry of the port box holds, reaches the New page.
    settings.Settings().SetString("Preset", strLine);
    CConnection connection;
    CConnectDlg dlg(nullptr, connection, settings, true);
    ASSERT_EQ(dlg.PresetPage()->m_pList->selectedItems().size(), 1);
    EXPECT_EQ(dlg.PresetPage()->m_pList->selectedItems().first()->text(CConnectPreset::ColPort), sim.PortPath());
    EXPECT_EQ(ExecFor(dlg, 10000), QDialog::Accepted);
    EXPECT_EQ(dlg.Outcome().strPort, sim.PortPath());
    EXPECT_TRUE(connection.IsPortOpen());
}

TEST(ConnectDlg, DoubleClickedSerialPortGoesToTheNewPageAndConnects)
{
    ZLV_REQUIRE_RADIO_SIMULATOR();
    CRadioSimProcess sim;
    QString strError;
    ASSERT_TRUE(sim.Start("TS-2000", {}, strError)) << qPrintable(strError);
    // The radio's pseudo-terminal offered as an emulated port "COM7".
    const QString strFolder = EmulatedPortFolder();
    ASSERT_FALSE(strFolder.isEmpty());
    const QString strPort = strFolder + "/COM7";
    QFile::remove(strPort);
    ASSERT_TRUE(QFile::link(QFileInfo(sim.PortPath()).symLinkTarget(), strPort));

    CFileSettings settings;
    SetDemo(settings, false);
    CConnection connection;
    CConnectDlg dlg(nullptr, connection, settings, false);
    dlg.Tabs()->setCurrentIndex(CConnectDlg::TabNew);
    Pick(dlg.NewPage()->m_pCompany, "Kenwood");
    Pick(dlg.NewPage()->m_pRadio, "TS-2000");
    dlg.Tabs()->setCurrentIndex(CConnectDlg::TabSerialPorts);
    CConnectPorts* pPorts = dlg.PortsPage();
    QPushButton* pRefresh = nullptr;
    for (QPushButton* pButton : pPorts->findChildren<QPushButton*>())
        if (pButton->text() == "&Refresh")
            pRefresh = pButton;
    ASSERT_NE(pRefresh, nullptr);
    pRefresh->click();
    const QList<QTreeWidgetItem*> lstRows = pPorts->List()->findItems(strPort, Qt::MatchExactly, 0);
    ASSERT_EQ(lstRows.size(), 1);
    pPorts->List()->setCurrentItem(lstRows.first());
    emit pPorts->List()->itemDoubleClicked(lstRows.first(), 0);
    EXPECT_EQ(dlg.Tabs()->currentIndex(), CConnectDlg::TabNew);
    EXPECT_EQ(dlg.NewPage()->m_pPort->currentText(), strPort);

    Pick(dlg.NewPage()->m_pSpeed, "9600");
    QTimer::singleShot(0, dlg.ConnectButton(), &QPushButton::click);
    EXPECT_EQ(ExecFor(dlg, 10000), QDialog::Accepted);
    EXPECT_EQ(dlg.Outcome().strPort, strPort);
    EXPECT_TRUE(connection.IsPortOpen());
    connection.ClosePort();
    QFile::remove(strPort);
}

TEST(ConnectDlg, FailureIsShownAndTheDialogStaysOpenWithTheGoodPresets)
{
    struct Case {
        const char* pszCompany;
        const char* pszModel;
        const char* pszPort;
        const char* pszMessage;
    };
    const Case aCases[] = {
        {"Kenwood", "TS-2000", "/nonexistent/ttyZLV7", "The system cannot find"},
        {"ICOM", "IC-7300", "/nonexistent/ttyZLV7", "IC-7300, /nonexistent/ttyZLV7, 9600, "},
    };
    for (const Case& c : aCases) {
        CFileSettings settings;
        SetDemo(settings, false);
        CConnection connection;
        CConnectDlg dlg(nullptr, connection, settings, false);
        QString strShown;
        zlvtest::OnNextModal<QMessageBox>([&strShown](QMessageBox* pBox) {
            strShown = pBox->windowTitle() + "|" + pBox->text();
            pBox->accept();
        });
        FillNewPage(dlg, c.pszCompany, c.pszModel, c.pszPort);
        QTimer::singleShot(0, dlg.ConnectButton(), &QPushButton::click);
        EXPECT_EQ(ExecFor(dlg, 1500), -1) << c.pszModel;
        EXPECT_TRUE(strShown.startsWith("Error|")) << qPrintable(strShown);
        EXPECT_TRUE(strShown.contains(c.pszMessage)) << qPrintable(strShown);
        EXPECT_TRUE(strShown.contains("Make sure your radio is switched on and not in memory mode."));
        EXPECT_EQ(settings.Value("Presets", {}), "TS-2000: Demo,None,0");
        EXPECT_FALSE(connection.IsPortOpen());
    }
}

TEST(ConnectDlg, TickingOneAutoStartBoxSavesAllSix)
{
    CFileSettings settings;
    SetDemo(settings, false);
    settings.SetValue("AutoLogbook", "1");
    CConnection connection;
    CConnectDlg dlg(nullptr, connection, settings, false);
    EXPECT_TRUE(dlg.AutoStartBox(2)->isChecked());
    dlg.AutoStartBox(5)->click();
    EXPECT_EQ(settings.m_nSaves, 1);
    const CConnectSettings stored = settings.Stored();
    for (const char* pszKey : {"AutoConnect", "AutoDigital", "AutoRotator", "AutoSatellite"})
        EXPECT_EQ(stored.GetString(pszKey), "0") << pszKey;
    EXPECT_EQ(stored.GetString("AutoLogbook"), "1");
    EXPECT_EQ(stored.GetString("FullScreen"), "1");

    // Connect and the boxes follow the tab: on Preset only with one preset selected.
    QTreeWidget* pPresets = dlg.PresetPage()->m_pList;
    dlg.Tabs()->setCurrentIndex(CConnectDlg::TabPreset);
    pPresets->clearSelection();
    EXPECT_FALSE(dlg.ConnectButton()->isEnabled());
    pPresets->topLevelItem(0)->setSelected(true);
    EXPECT_TRUE(dlg.ConnectButton()->isEnabled());
    dlg.Tabs()->setCurrentIndex(CConnectDlg::TabHelp);
    EXPECT_FALSE(dlg.ConnectButton()->isEnabled());
    EXPECT_FALSE(dlg.AutoStartBox(0)->isEnabled());
}

// The title names the operator and country of the selected station profile, the country's
// dashes shown as blanks; it follows a change of the selected station.
TEST(ConnectDlg, TitleNamesTheSelectedStationsOperatorAndCountry)
{
    platform::CRegistryKey root;
    if (root.Open(platform::RegistryRoot::CurrentUser, "Software\\Amateur Radio", platform::RegAccess::AllAccess) == 0)
        root.DeleteKey("ZLV User Profile");
    struct Station {
        const char* pszCall;
        const char* pszOperator;
        const char* pszCountry;
    };
    const Station aStations[] = {{"K1ABC", "K1ABC", "United States"}, {"QX1ABC", "QX9OP", "Bosnia-Herzegovina"}};
    for (const Station& station : aStations) {
        platform::CRegistryKey key;
        ASSERT_EQ(key.Create(platform::RegistryRoot::CurrentUser, SharedStation::kProfileKey + "\\" + station.pszCall), 0u);
        key.SetString("Operator", station.pszOperator);
        key.SetString("Country", station.pszCountry);
    }
    ASSERT_TRUE(MapSharedStationBlock());
    InitialiseStationData({"K1ABC", "QX1ABC"});

    struct Case {
        int nStation;
        const char* pszTitle;
    };
    for (const Case& c : {Case{1, "Connect: QX9OP in Bosnia Herzegovina"}, Case{0, "Connect: K1ABC in United States"}}) {
        SetSelectedStation(c.nStation);
        CFileSettings settings;
        SetDemo(settings, false);
        CConnection connection;
        CConnectDlg dlg(nullptr, connection, settings, false);
        EXPECT_EQ(dlg.windowTitle(), c.pszTitle);
    }
    ReleaseSharedStationBlock();
}
