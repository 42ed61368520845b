// The "Connect" dialog as the user drives it: presets, the New page, failures and the
// auto-start options, against the demonstration radio and the simulator on a pty.

#include "rig/cat/tests/RadioSimProcess.h"
#include "rig/cat/widgets/ConnectDlg.h"
#include "testsupport/ModalWindows.h"
#include "testsupport/SimulatorFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class CMapSettings : public IConnectSettingsStore {
public:
    QString Value(const QString& strKey, const QString& strDefault) const override
    {
        return m_map.value(strKey, strDefault);
    }
    void SetValue(const QString& strKey, const QString& strValue) override { m_map.insert(strKey, strValue); }
    bool Save() override
    {
        ++m_nSaves;
        return true;
    }
    QHash<QString, QString> m_map;
    int m_nSaves = 0;
};

CMapSettings DemoSettings(bool bAutoConnect)
{
    CMapSettings settings;
    settings.m_map = {{"Radio", "TS-2000: Demo"},
                      {"Port", "None"},
                      {"Speed", "0"},
                      {"Presets", "TS-2000: Demo,None,0"},
                      {"AutoConnect", bAutoConnect ? "1" : "0"}};
    return settings;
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

}  // namespace

TEST(ConnectDlg, StartUpConnectsTheSelectedPresetOnItsOwn)
{
    CMapSettings settings = DemoSettings(true);
    CConnection connection;
    CConnectDlg dlg(nullptr, connection, settings, true);
    EXPECT_EQ(dlg.Tabs()->currentIndex(), CConnectDlg::TabPreset);
    EXPECT_EQ(ExecFor(dlg, 10000), QDialog::Accepted);
    EXPECT_EQ(dlg.Outcome().strMappedModel, "TS-2000");
    EXPECT_EQ(dlg.Tabs()->currentIndex(), CConnectDlg::TabNew);
    ASSERT_GT(dlg.LogList()->count(), 0);
    EXPECT_TRUE(dlg.LogList()->item(dlg.LogList()->count() - 1)->text().startsWith("TS-2000: Demo, None, 0, Frequency = "));
}

TEST(ConnectDlg, WithoutAutoConnectTheDialogWaitsForTheUser)
{
    for (const bool bCreatorAllows : {false, true}) {
        CMapSettings settings = DemoSettings(!bCreatorAllows);  // one of the two conditions is missing
        CConnection connection;
        CConnectDlg dlg(nullptr, connection, settings, bCreatorAllows);
        EXPECT_EQ(ExecFor(dlg, 600), -1) << bCreatorAllows;
        EXPECT_FALSE(connection.m_bDemo && connection.m_nFamily != 0);
    }
}

TEST(ConnectDlg, NewPageConnectsTheSimulatorOnAPseudoTerminal)
{
    ZLV_REQUIRE_RADIO_SIMULATOR();
    CRadioSimProcess sim;
    QString strError;
    ASSERT_TRUE(sim.Start("TS-2000", {}, strError)) << qPrintable(strError);
    CMapSettings settings = DemoSettings(false);
    CConnection connection;
    CConnectDlg dlg(nullptr, connection, settings, false);
    dlg.Tabs()->setCurrentIndex(CConnectDlg::TabNew);
    dlg.RadioList()->setCurrentText("TS-2000");
    dlg.PortList()->setCurrentText(sim.PortPath());
    dlg.SpeedList()->setCurrentText("9600");
    QTimer::singleShot(0, dlg.ConnectButton(), &QPushButton::click);
    EXPECT_EQ(ExecFor(dlg, 10000), QDialog::Accepted);
    EXPECT_TRUE(connection.IsPortOpen());
    EXPECT_EQ(settings.m_map["Presets"], "TS-2000," + sim.PortPath() + ",9600\nTS-2000: Demo,None,0");
    EXPECT_EQ(settings.m_map["Radio"], "TS-2000");
}

TEST(ConnectDlg, FailureIsShownAndTheDialogStaysOpenWithTheGoodPresets)
{
    struct Case {
        const char* pszModel;
        const char* pszPort;
        const char* pszMessage;
    };
    const Case aCases[] = {
        {"TS-2000", "/nonexistent/ttyZLV7", "The system cannot find"},
        {"No Such Radio", "/nonexistent/ttyZLV7", "No Such Radio, /nonexistent/ttyZLV7, 9600, "},
    };
    for (const Case& c : aCases) {
        CMapSettings settings = DemoSettings(false);
        CConnection connection;
        CConnectDlg dlg(nullptr, connection, settings, false);
        QString strShown;
        zlvtest::OnNextModal<QMessageBox>([&strShown](QMessageBox* pBox) {
            strShown = pBox->windowTitle() + "|" + pBox->text();
            pBox->accept();
        });
        dlg.Tabs()->setCurrentIndex(CConnectDlg::TabNew);
        dlg.RadioList()->setEditable(true);
        dlg.RadioList()->setCurrentText(c.pszModel);
        dlg.PortList()->setCurrentText(c.pszPort);
        dlg.SpeedList()->setCurrentText("9600");
        QTimer::singleShot(0, dlg.ConnectButton(), &QPushButton::click);
        EXPECT_EQ(ExecFor(dlg, 1500), -1) << c.pszModel;
        EXPECT_TRUE(strShown.startsWith("Error|")) << qPrintable(strShown);
        EXPECT_TRUE(strShown.contains(c.pszMessage)) << qPrintable(strShown);
        EXPECT_TRUE(strShown.contains("Make sure your radio is switched on and not in memory mode."));
        EXPECT_EQ(settings.m_map["Presets"], "TS-2000: Demo,None,0");
        EXPECT_FALSE(connection.IsPortOpen());
    }
}

TEST(ConnectDlg, TickingOneAutoStartBoxSavesAllSix)
{
    CMapSettings settings = DemoSettings(false);
    settings.m_map["AutoLogbook"] = "1";
    CConnection connection;
    CConnectDlg dlg(nullptr, connection, settings, false);
    EXPECT_TRUE(dlg.AutoStartBox(2)->isChecked());
    dlg.AutoStartBox(5)->click();
    EXPECT_EQ(settings.m_nSaves, 1);
    for (const char* pszKey : {"AutoConnect", "AutoDigital", "AutoRotator", "AutoSatellite"})
        EXPECT_EQ(settings.m_map[pszKey], "0") << pszKey;
    EXPECT_EQ(settings.m_map["AutoLogbook"], "1");
    EXPECT_EQ(settings.m_map["FullScreen"], "1");

    // Connect and the boxes follow the tab: on Preset only with one preset selected.
    dlg.Tabs()->setCurrentIndex(CConnectDlg::TabPreset);
    dlg.PresetList()->clearSelection();
    EXPECT_FALSE(dlg.ConnectButton()->isEnabled());
    dlg.PresetList()->setCurrentRow(0);
    EXPECT_TRUE(dlg.ConnectButton()->isEnabled());
    dlg.Tabs()->setCurrentIndex(CConnectDlg::TabHelp);
    EXPECT_FALSE(dlg.ConnectButton()->isEnabled());
    EXPECT_FALSE(dlg.AutoStartBox(0)->isEnabled());
}
