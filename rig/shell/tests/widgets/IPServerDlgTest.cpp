// The "IP Server" dialog, offscreen, over a real text-command server on loopback.
#include "rig/shell/widgets/IPServerDlg.h"

#include "rig/interface/RigInterfaceClient.h"
#include "rig/shell/HostInformation.h"
#include "rig/shell/IpCommandServer.h"
#include "testsupport/FreePort.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

struct ServerFixture {
    ServerFixture()
    {
        server.SetMailboxName(QStringLiteral("zlv-ipserver-dlg-%1").arg(getpid()));
        settings.m_wListenerPort = 0;
        server.SetSettings(settings);
    }
    CIpServerSettings settings;
    CIpCommandServer server;
};

}  // namespace

TEST(IPServerDlg, ShowsTheSettingsAndEnablesOKOnlyForAPortAboveZero)
{
    ServerFixture f;
    f.settings.m_wListenerPort = 7809;
    CIPServer dlg(f.server, f.settings);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("IP Server"));
    EXPECT_EQ(dlg.m_pPort->text(), QStringLiteral("7809"));
    EXPECT_EQ(dlg.m_pDefault->text(), QStringLiteral("Default = 7809"));
    EXPECT_TRUE(dlg.m_pStartWithProgram->isChecked());
    EXPECT_TRUE(dlg.m_pSamePcOnly->isChecked());
    EXPECT_EQ(dlg.m_pPassword->echoMode(), QLineEdit::Password);
    const struct {
        const char* pszPort;
        bool bOK;
    } aCases[] = {{"0", false}, {"", false}, {"7810", true}, {"x1", false}, {"65535", true}, {"1", true}};
    for (const auto& c : aCases) {
        dlg.m_pPort->setText(QString::fromLatin1(c.pszPort));
        EXPECT_EQ(dlg.m_pOK->isEnabled(), c.bOK) << c.pszPort;
    }
    const QString strHost = HostInformationText();
    EXPECT_EQ(dlg.m_pHostInfo->toPlainText().isEmpty(), strHost.isEmpty());
    if (!strHost.isEmpty()) {
        char aName[256] = {};
        gethostname(aName, sizeof aName - 1);
        EXPECT_TRUE(strHost.startsWith(QStringLiteral("Network name\r\n------------\r\n") + QString::fromLocal8Bit(aName) + "\r\n\r\n"))
            << strHost.toStdString();
        EXPECT_TRUE(strHost.contains(QStringLiteral("Addresses\r\n---------\r\n")));
    }
}

TEST(IPServerDlg, StartAndStopFollowTheServer)
{
    ServerFixture f;
    CIPServer dlg(f.server, f.settings);
    EXPECT_EQ(dlg.m_pStatus->text(), QStringLiteral("Listener status: Stopped"));
    EXPECT_TRUE(dlg.m_pStart->isEnabled());
    EXPECT_FALSE(dlg.m_pStop->isEnabled());
    dlg.m_pStart->click();
    ASSERT_TRUE(f.server.IsRunning());
    EXPECT_EQ(dlg.m_pStatus->text(), QStringLiteral("Listener status: Started"));
    EXPECT_FALSE(dlg.m_pStart->isEnabled());
    EXPECT_TRUE(dlg.m_pStop->isEnabled());
    CRigInterfaceClient client;
    EXPECT_TRUE(client.Connect(QStringLiteral("127.0.0.1"), f.server.BoundPort()));
    dlg.m_pStop->click();
    EXPECT_FALSE(f.server.IsRunning());
    EXPECT_EQ(dlg.m_pStatus->text(), QStringLiteral("Listener status: Stopped"));
}

TEST(IPServerDlg, EveryAddressWithoutPasswordIsRefusedWithAMessage)
{
    ServerFixture f;
    f.server.Start();
    ASSERT_TRUE(f.server.IsRunning());
    CIPServer dlg(f.server, f.settings);
    dlg.m_pSamePcOnly->click();  // every address, no password
    EXPECT_TRUE(f.settings.m_bListenerAny);
    EXPECT_FALSE(f.server.IsRunning());
    EXPECT_TRUE(dlg.m_pError->text().contains(QStringLiteral("password"))) << dlg.m_pError->text().toStdString();
    EXPECT_EQ(dlg.m_pStatus->text(), QStringLiteral("Listener status: Stopped"));

    // "Start" uses the stored settings, not what is being edited: still refused.
    dlg.m_pPassword->setText(QStringLiteral("pw"));
    dlg.m_pStart->click();
    EXPECT_FALSE(f.server.IsRunning());
    // With the password stored, the server listens on every address.
    dlg.m_pPort->setText(QString::number(zlvtest::FreeLoopbackPort()));
    dlg.m_pOK->click();
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(f.server.Start()) << f.server.LastError().toStdString();
}

TEST(IPServerDlg, OKStoresTheSettingsWithTheProtectedPassword)
{
    ServerFixture f;
    CIPServer dlg(f.server, f.settings);
    dlg.m_pPort->setText(QStringLiteral("7811"));
    dlg.m_pStartWithProgram->setChecked(false);
    dlg.m_pPassword->setText(QStringLiteral("Top$ecret"));
    dlg.m_pOK->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    CIpServerSettings loaded;
    loaded.Load();
    EXPECT_EQ(loaded.m_wListenerPort, 7811);
    EXPECT_FALSE(loaded.m_bListenerStart);
    EXPECT_FALSE(loaded.m_bListenerAny);
    EXPECT_EQ(loaded.m_strListenerPassword, QStringLiteral("Top$ecret"));
}
