// The DDE monitor and the emulated port's settings dialog, offscreen.
#include "rig/shell/widgets/DDESupport.h"
#include "rig/shell/widgets/VirtualSerialPort.h"

#include "platform/dde/tests/DdePeerProcess.h"
#include "rig/cat/RigOptions.h"
#include "rig/connect/EmulatedPortFolder.h"
#include "rig/shell/EmulComPort.h"
#include "rig/shell/RadioDDEServer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using ddetest::CDdePeer;
using ddetest::WaitUntil;

namespace {

QString ValueOf(QTreeWidget* pList, const QString& strItem)
{
    for (int i = 0; i < pList->topLevelItemCount(); ++i) {
        if (pList->topLevelItem(i)->text(0) == strItem)
            return pList->topLevelItem(i)->text(1);
    }
    return "(missing)";
}

TEST(DdeMonitor, ShowsEveryItemAndFollowsAPokeFromAnotherProgram)
{
    CRadioDDEServer server;
    server.SetProductInfo("Zelvane", "2.7.1", "beta");
    ASSERT_EQ(server.RegisterInstanceService(), "ZLV_RADIO_000");
    server.InitRadioTopic();
    CDDESupport monitor(server);
    monitor.show();
    QTreeWidget* pList = monitor.List();
    ASSERT_EQ(pList->topLevelItemCount(), 24);
    EXPECT_EQ(pList->topLevelItem(0)->text(0), "ZLV_BAND");
    EXPECT_EQ(pList->topLevelItem(23)->text(0), "ZLV_TX_METERS");
    // Before any radio: all empty but the product and the transmit state.
    for (int i = 0; i < 24; ++i) {
        const QString strItem = pList->topLevelItem(i)->text(0);
        const QString strExpected = strItem == "ZLV_PRODUCT" ? "Zelvane v2.7.1 beta" : strItem == "ZLV_TX" ? "Off" : "";
        EXPECT_EQ(pList->topLevelItem(i)->text(1), strExpected) << qPrintable(strItem);
    }

    CDdePeer peer(ZLV_DDE_PEER);
    ASSERT_TRUE(peer.Start());
    ASSERT_EQ(peer.Ask("connect ZLV_RADIO_000 ZLV_CAT"), "OK");
    ASSERT_EQ(peer.Ask("poke ZLV_MODE RTTY"), "OK");
    ASSERT_EQ(peer.Ask("execute what"), "FAIL 16393");
    EXPECT_TRUE(WaitUntil([&] { return ValueOf(pList, "ZLV_MODE") == "RTTY"; }, 5000));
    EXPECT_EQ(ValueOf(pList, "ZLV_EXEC_RESULT"), "Command: what");

    const QString strPath = monitor.ExportRows();
    QFile file(strPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray abyText = file.readAll();
    EXPECT_TRUE(abyText.startsWith("ZLV_BAND\t\r\nZLV_FREQUENCY\t\r\n")) << abyText.constData();
    EXPECT_TRUE(abyText.contains("ZLV_MODE\tRTTY\r\n"));
}

TEST(VirtualSerialPortDialog, ShowsTheSavedSettingsAndAppliesAPortWithItsPath)
{
    WriteRigOptionInt("VirtualSerialPort::Enable", 0);
    WriteRigOptionString("VirtualSerialPort::Port", "COM4");
    WriteRigOptionString("VirtualSerialPort::Speed", "9600");
    WriteRigOptionInt("VirtualSerialPort::Protocol", 3);
    CEmulComPorts ports([](EmulatedCatRecord&) {});
    CVirtualSerialPort dialog(ports);
    EXPECT_EQ(dialog.m_pPort->currentText(), "COM4");
    EXPECT_EQ(dialog.m_pMode->currentText(), "Kenwood");
    EXPECT_EQ(dialog.m_pSpeed->currentText(), "9600");
    EXPECT_EQ(dialog.m_pAddress->currentText(), "0x00");
    EXPECT_FALSE(dialog.m_pApply->isEnabled());
    EXPECT_FALSE(dialog.m_pOk->isEnabled());

    dialog.m_pEnable->click();
    dialog.m_pMode->setCurrentIndex(dialog.m_pMode->findText("None"));
    EXPECT_TRUE(dialog.m_pApply->isEnabled());
    dialog.m_pApply->click();
    EXPECT_FALSE(dialog.m_pApply->isEnabled());
    EXPECT_EQ(ReadRigOptionInt("VirtualSerialPort::Enable", -1), 1);
    EXPECT_EQ(ReadRigOptionInt("VirtualSerialPort::Protocol", -1), 0);
    EXPECT_EQ(ReadRigOptionString("VirtualSerialPort::ADDRESS"), "0x00");
    ASSERT_EQ(ports.Ports().size(), 1u);

    // The path an outside program opens, and the port's status.
    const QString strLink = EmulatedPortFolder() + "/COM4";
    EXPECT_TRUE(WaitUntil([&] { return dialog.m_pPath->text().startsWith(strLink + " -> /dev/pts/"); }, 10000))
        << qPrintable(dialog.m_pPath->text());
    EXPECT_TRUE(WaitUntil([&] { return dialog.m_pStatus->text().endsWith("[COM4] Connected"); }, 10000))
        << qPrintable(dialog.m_pStatus->text());
    EXPECT_EQ(dialog.m_pReads->text(), "0");
}

}  // namespace
