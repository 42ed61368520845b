// The thin windows: the configuration editor writes what the server reads at the next
// login, and the link status window shows the link's counters.
#include "rig/cat/RigMessages.h"
#include "rig/cat/RigOptions.h"
#include "rig/shell/widgets/RemoteConfigureDlg.h"
#include "rig/shell/widgets/RemoteStatusDlg.h"
#include "servers/remote/RemoteListener.h"
#include "servers/remote/RemoteServerContext.h"
#include "servers/remote/tests/RemoteTestSupport.h"
#include "station/core/RegisteredMessage.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

using namespace remotetest;

TEST(RemoteConfigureWindow, OkWritesWhatTheServerReadsAtTheNextLogin)
{
    UsePrivateDataFolder();
    WriteServerValues(0, {"old,oldpw"}, {"COM5"}, "Old welcome");
    servers::CRemoteServerContext context;
    servers::CRemoteListener listener(context);
    ASSERT_TRUE(listener.Start("127.0.0.1"));

    CRemoteConfigureDlg dialog(nullptr, [] { return QStringList{"COM1", "COM5", "COM7"}; });
    EXPECT_FALSE(dialog.m_pShareAll->isChecked());
    ASSERT_EQ(dialog.m_pPorts->count(), 3);
    EXPECT_EQ(dialog.m_pPorts->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(dialog.m_pPorts->item(0)->checkState(), Qt::Unchecked);
    ASSERT_EQ(dialog.m_pUsers->topLevelItemCount(), 1);
    EXPECT_EQ(dialog.m_pUsers->topLevelItem(0)->text(1), "********");

    // Ticking every port ticks "share all"; unticking one unticks it.
    dialog.m_pPorts->item(0)->setCheckState(Qt::Checked);
    dialog.m_pPorts->item(2)->setCheckState(Qt::Checked);
    EXPECT_TRUE(dialog.m_pShareAll->isChecked());
    dialog.m_pPorts->item(2)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(dialog.m_pShareAll->isChecked());

    dialog.m_pName->setText("K1ABC");
    dialog.m_pPassword->setText("Fresh Pass");
    dialog.m_pAllowTx->setChecked(false);
    dialog.m_pAllowMacros->setChecked(true);
    dialog.AddOrUpdateUser();
    EXPECT_EQ(dialog.m_pUsers->topLevelItemCount(), 2);
    EXPECT_EQ(dialog.m_pUsers->topLevelItem(1)->text(2), "No");
    dialog.m_pTcpPort->setText("0");
    dialog.m_pWelcome->setPlainText("Line one\nLine two");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted) << qPrintable(dialog.m_strError);

    CRawClient client(listener.BoundPort());
    QByteArray abyReply;
    ASSERT_TRUE(client.Login("k1abc", "fresh pass", &abyReply));
    EXPECT_EQ(remote::GetText(abyReply, remote::login::kText, remote::kLoginTextField), "Line one\nLine two");
    EXPECT_EQ(remote::GetText(abyReply, remote::login::kServerInfo, remote::kServerInfoField), "NO_TX");
    EXPECT_TRUE(client.Login("old", "oldpw"));  // the earlier user, hashed on saving
    const QByteArray aby = client.Exchange(QByteArray(remote::kPortListRecordLength, '\0'), remote::kListPorts);
    EXPECT_EQ(remote::GetText(aby, remote::portlist::kPorts, remote::kPortListField), "COM1,COM5");
}

TEST(RemoteStatusWindow, ShowsTheLinksCountersAndAsksForRefreshes)
{
    CRegisteredMessageReceiver owner;
    QList<intptr_t> lstRefresh;
    owner.SetHandler(CRemoteStatusDlg::RefreshAllMessage(), [&lstRefresh](const CRegisteredMessageEvent& event) {
        lstRefresh.append(event.m_lParam);
        return intptr_t(0);
    });
    WriteRigOptionInt("CRemoteStatus::m_comboInterval", 500);
    WriteRigOptionInt("CRemoteStatus::m_bCheck2", 1);
    CRemoteStatusDlg window(&owner);
    EXPECT_EQ(window.m_pSend->text(), "Initialising...");
    EXPECT_EQ(window.m_pInterval->currentData().toInt(), 500);
    EXPECT_TRUE(window.m_apRead[1]->isChecked());
    EXPECT_FALSE(window.m_apRead[0]->isChecked());
    EXPECT_EQ(ReadRigOptionInt("CRemoteStatus::m_bReady", 0), 1);

    RemoteStatusRecord record{4096, 2048, 20, 0, 1600, 2000};
    PostRegisteredMessage(window.Receiver(), RigMessages::RemoteStatus(), 0, 0, QVariant::fromValue(record));
    QCoreApplication::sendPostedEvents(window.Receiver());
    EXPECT_EQ(window.m_pSend->text(), "1.00 KB/s");
    EXPECT_EQ(window.m_pReceive->text(), "2.00 KB/s");
    EXPECT_EQ(window.m_pRoundTrip->text(), "80 ms");
    EXPECT_EQ(window.m_pRoundTripBar->maximum(), 500);
    EXPECT_EQ(window.m_pRoundTripBar->value(), 80);
    EXPECT_EQ(window.m_pReceiveBar->value(), 81);
    EXPECT_EQ(window.m_pSendBar->maximum(), 100);

    // The six small buttons and "Refresh All" ask the owner for refreshes.
    const QList<QPushButton*> lstButtons = window.findChildren<QPushButton*>();
    for (QPushButton* pButton : lstButtons)
        pButton->click();
    QCoreApplication::sendPostedEvents(&owner);
    std::sort(lstRefresh.begin(), lstRefresh.end());
    EXPECT_EQ(lstRefresh, (QList<intptr_t>{0, 1, 2, 3, 4, 5, 6}));

    // Choices are kept in the options.
    window.m_apRead[0]->click();
    window.m_pSync->click();
    EXPECT_EQ(ReadRigOptionInt("CRemoteStatus::m_bCheck1", 0), 1);
    EXPECT_EQ(ReadRigOptionInt("CRemoteStatus::m_nSend", 0), 1);

    // The remote computer's time in the caption.
    PostRegisteredMessage(window.Receiver(), RigMessages::SetTime(), 0, -120);
    QCoreApplication::sendPostedEvents(window.Receiver());
    EXPECT_NE(window.windowTitle(), "Remote Connection");
}
