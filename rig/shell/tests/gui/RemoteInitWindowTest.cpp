// The remote connection window against the real remote server: connect, log in, choose
// the ports, keep the connection, and a ".rem" file saved and loaded back.
#include "rig/cat/RigOptions.h"
#include "rig/shell/widgets/RemoteInitDlg.h"
#include "servers/remote/RemoteListener.h"
#include "servers/remote/RemoteServerContext.h"
#include "servers/remote/tests/RemoteTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace remotetest;

TEST(RemoteInitWindow, ConnectChooseKeepAndFiles)
{
    UsePrivateDataFolder();
    WriteServerValues(0, {HashedUser("op", "Pass Word", "restart")}, {"COM3", "COM4"}, "Hi");
    servers::CRemoteServerContext context;
    servers::CRemoteListener listener(context);
    ASSERT_TRUE(listener.Start("127.0.0.1"));
    const QString strPort = QString::number(listener.BoundPort());
    QStringList lstBoxes;
    CRemoteInitDlg::s_fnErrorBox = [&lstBoxes](const QString& strCaption, const QString&) { lstBoxes.append(strCaption); };

    CPortTransport transport;
    {
        CRemoteInitDlg dialog(nullptr, transport);
        EXPECT_EQ(dialog.m_pAddress->text(), "127.0.0.1");
        EXPECT_FALSE(dialog.m_pConnect->isEnabled());  // no user yet
        EXPECT_FALSE(dialog.m_pOk->isEnabled());
        dialog.m_pPort->setText(strPort);
        dialog.m_pUser->setText("op");
        dialog.m_pPassword->setText("wrong");
        dialog.Connect();
        EXPECT_EQ(dialog.m_pStatus->text(), "Invalid username/password.");
        EXPECT_FALSE(dialog.m_pOk->isEnabled());
        dialog.m_pPassword->setText("Pass Word  ");  // blanks at the end are dropped
        dialog.Connect();
        EXPECT_TRUE(dialog.m_pStatus->text().startsWith("Connected to 127.0.0.1:" + strPort + ", username/password"))
            << qPrintable(dialog.m_pStatus->text());
        EXPECT_TRUE(dialog.m_pOk->isEnabled());
        EXPECT_TRUE(dialog.m_pRestart->isEnabled());
        ASSERT_EQ(dialog.m_pRadioPort->count(), 2);
        dialog.m_pRadioPort->setCurrentIndex(1);
        dialog.m_pEnable->setChecked(true);
        dialog.m_pPttPort->setCurrentIndex(1);
        dialog.accept();  // the same port twice
        EXPECT_EQ(lstBoxes, QStringList{"COM Port"});
        EXPECT_EQ(dialog.result(), 0);
        dialog.m_pPttPort->setCurrentIndex(0);
        dialog.m_apEscape[1]->setChecked(true);
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        const CRemoteChoice choice = dialog.Choice();
        EXPECT_EQ(choice.strRadioPort, "COM4");
        EXPECT_TRUE(choice.bPtt);
        EXPECT_EQ(choice.strPttPort, "COM3");
        EXPECT_EQ(choice.nPttLine, 1);
        EXPECT_EQ(choice.strServerInfo, "restart");
    }
    EXPECT_EQ(ReadRigOptionString("CRemoteInit::m_strCOMPort"), "COM4");
    EXPECT_NE(ReadRigOptionString("CRemoteInit::m_strPassword"), "Pass Word");  // stored protected

    // The next time: the connection is among the previous ones and comes back whole.
    CRemoteInitDlg again(nullptr, transport);
    ASSERT_EQ(again.m_pPrevious->topLevelItemCount(), 1);
    const QTreeWidgetItem* pRow = again.m_pPrevious->topLevelItem(0);
    EXPECT_EQ(pRow->text(0), "127.0.0.1:" + strPort);
    EXPECT_EQ(pRow->text(3), "COM3, RTS");
    EXPECT_EQ(pRow->text(4), "TCP");
    again.m_pPassword->clear();
    again.SelectRecord(0);
    EXPECT_EQ(again.m_pPassword->text(), "Pass Word");
    EXPECT_TRUE(again.m_pEnable->isChecked());
    EXPECT_TRUE(again.m_apEscape[1]->isChecked());

    // A ".rem" file saved and loaded back into empty fields.
    QTemporaryDir dir;
    ASSERT_TRUE(again.SaveFile(dir.filePath("shack.rem")));
    for (QLineEdit* pEdit : {again.m_pAddress, again.m_pPort, again.m_pUser, again.m_pPassword})
        pEdit->clear();
    ASSERT_TRUE(again.LoadFile(dir.filePath("shack.rem")));
    EXPECT_EQ(again.m_pAddress->text(), "127.0.0.1");
    EXPECT_EQ(again.m_pPort->text(), strPort);
    EXPECT_EQ(again.m_pUser->text(), "op");
    EXPECT_EQ(again.m_pPassword->text(), "Pass Word");
    EXPECT_TRUE(again.m_pConnect->isEnabled());
    again.reject();
    EXPECT_FALSE(transport.HasSocket());
}
