// The "Serial Ports" page, offscreen, over a made-up set of ports.
#include "rig/connect/widgets/ConnectPorts.h"

#include "testsupport/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

TEST(ConnectPortsPage, FillsAfterShowingAndHandsADoubleClickedPortOn)
{
    QTemporaryDir dir(zlvtest::TestRoot() + "/page-XXXXXX");
    SerialPortSources sources;
    sources.strSysClassTty = dir.filePath("none");
    sources.strEmulatedFolder = dir.filePath("ports");
    QDir().mkpath(sources.strEmulatedFolder);
    for (const char* pszName : {"COM10", "COM2", "radio"})
        ASSERT_TRUE(QFile::link("/dev/null", sources.strEmulatedFolder + "/" + pszName));

    CConnectPorts page(sources);
    page.show();
    QCoreApplication::processEvents();
    QTreeWidget* pList = page.List();
    ASSERT_EQ(pList->topLevelItemCount(), 3);
    EXPECT_EQ(pList->topLevelItem(0)->text(0), sources.strEmulatedFolder + "/COM2");
    EXPECT_EQ(pList->topLevelItem(1)->text(0), sources.strEmulatedFolder + "/COM10");
    EXPECT_EQ(pList->topLevelItem(2)->text(0), sources.strEmulatedFolder + "/radio");
    EXPECT_EQ(pList->topLevelItem(1)->text(3), "Generic (" + sources.strEmulatedFolder + "/COM10)");

    int nData = -1;
    QString strPort;
    QObject::connect(&page, &CConnectPorts::comPortChosen, [&](const QString& str, int n) {
        strPort = str;
        nData = n;
    });
    pList->setCurrentItem(pList->topLevelItem(1));
    emit pList->itemDoubleClicked(pList->topLevelItem(1), 0);
    EXPECT_EQ(nData, 10);
    EXPECT_EQ(strPort, sources.strEmulatedFolder + "/COM10");
    pList->setCurrentItem(pList->topLevelItem(2));
    emit pList->itemDoubleClicked(pList->topLevelItem(2), 0);
    EXPECT_EQ(nData, 0) << "a port not named COM and a number selects nothing there";
}

}  // namespace
