// The service window follows the service manager's state; the archive window copies.
#include "rig/cat/RigOptions.h"
#include "rig/shell/widgets/ArchiveDlg.h"
#include "rig/shell/widgets/ServiceWindow.h"
#include "servers/remote/tests/RemoteTestSupport.h"
#include "servers/remote/tests/ServiceFake.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

using namespace remotetest;

TEST(ServiceWindow, InstallStartAndSwitchServers)
{
    UsePrivateDataFolder();
    CServiceManagerFake fake;
    CServiceWindow window(nullptr, "/opt/zelvane/bin");
    EXPECT_EQ(window.m_pServiceName->text(), "ZLV RemoteSvr");
    EXPECT_TRUE(window.m_pInstall->isEnabled());
    EXPECT_FALSE(window.m_pRemove->isEnabled());
    EXPECT_TRUE(QFile::exists(DataFolder() + "/ZLVRemoteSvr.cfg"));
    EXPECT_TRUE(QFile::exists(DataFolder() + "/ZLVSerialPortSvr.cfg"));

    window.m_pInstall->click();
    EXPECT_EQ(window.m_strLastError, "");
    EXPECT_EQ(window.m_pStatus->text(), "Stopped");
    EXPECT_TRUE(window.m_pStart->isEnabled());
    EXPECT_FALSE(window.m_pInstall->isEnabled());
    window.m_pStart->click();
    EXPECT_TRUE(fake.CallLines().contains("start --no-block ZLV-RemoteSvr.service"));

    window.m_pSerial->setChecked(true);
    window.Refresh();
    EXPECT_EQ(window.m_pServiceName->text(), "ZLV SerialPortSvr");
    EXPECT_TRUE(window.m_pInstall->isEnabled());
    EXPECT_TRUE(window.m_pConfigFile->text().endsWith("/ZLVLLC/ZLVSerialPortSvr.cfg"));
}

TEST(ArchiveWindow, CopiesAndKeepsTheTarget)
{
    QTemporaryDir dir;
    const QString strSettings = dir.filePath("data/ZelvaneRig");
    QDir().mkpath(strSettings);
    QFile file(strSettings + "/Settings.txt");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    WriteRigOptionString("CArchiveNow::m_strFilename", "");
    CArchiveDlg window(nullptr, strSettings);
    EXPECT_FALSE(window.m_pCopy->isEnabled());
    window.SetTarget(dir.filePath("backup"));
    EXPECT_TRUE(window.m_pCopy->isEnabled());
    window.m_pCopy->click();
    EXPECT_EQ(window.m_pProgress->count(), 8);
    EXPECT_TRUE(QFile::exists(dir.filePath("backup/ZelvaneRig/Settings.txt")));
    EXPECT_EQ(ReadRigOptionString("CArchiveNow::m_strFilename"), dir.filePath("backup"));
}
