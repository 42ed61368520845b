// Serial-port enumeration over a made-up sysfs tree laid out as the kernel lays it out
// (class links into the device tree, USB attributes on the device folder), and the order
// of the port lists.
#include "rig/connect/SerialPortEnum.h"
#include "rig/connect/SerialPortRows.h"

#include "testsupport/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class SerialPortEnumTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_sources.strSysClassTty = m_dir.filePath("sys/class/tty");
        m_sources.strDevFolder = "/dev";
        m_sources.strEmulatedFolder = m_dir.filePath("ports");
        QDir().mkpath(m_sources.strSysClassTty);
        QDir().mkpath(m_sources.strEmulatedFolder);
    }

    void Write(const QString& strPath, const QByteArray& abyText)
    {
        QDir().mkpath(QFileInfo(m_dir.filePath(strPath)).path());
        QFile file(m_dir.filePath(strPath));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(abyText + "\n");
    }
    // /sys/class/tty/<name> -> the tty folder under the device, with its "device" link.
    void AddTty(const QString& strName, const QString& strDeviceFolder)
    {
        const QString strTty = m_dir.filePath(strDeviceFolder + "/tty/" + strName);
        QDir().mkpath(strTty);
        QDir().mkpath(m_dir.filePath(strDeviceFolder));
        ASSERT_TRUE(QFile::link(m_dir.filePath(strDeviceFolder), strTty + "/device"));
        ASSERT_TRUE(QFile::link(strTty, m_sources.strSysClassTty + "/" + strName));
    }
    void AddUsbSerial(const QString& strName, const QString& strUsb, const QByteArray& abyVendor,
                      const QByteArray& abyProduct, const QByteArray& abyMaker, const QByteArray& abyText,
                      const QByteArray& abySerial, bool bAcm)
    {
        const QString strUsbFolder = "sys/devices/pci0000:00/usb1/" + strUsb;
        Write(strUsbFolder + "/idVendor", abyVendor);
        Write(strUsbFolder + "/idProduct", abyProduct);
        if (!abyMaker.isEmpty())
            Write(strUsbFolder + "/manufacturer", abyMaker);
        if (!abyText.isEmpty())
            Write(strUsbFolder + "/product", abyText);
        if (!abySerial.isEmpty())
            Write(strUsbFolder + "/serial", abySerial);
        // ttyUSB hangs below its usb-serial port folder, ttyACM directly below the interface.
        AddTty(strName, strUsbFolder + "/" + strUsb + ":1.0" + (bAcm ? QString() : "/" + strName));
    }
    void AddBuiltIn(const QString& strName, int nType)
    {
        AddTty(strName, "sys/devices/platform/serial8250");
        Write("sys/devices/platform/serial8250/tty/" + strName + "/type", QByteArray::number(nType));
    }

    QTemporaryDir m_dir{zlvtest::TestRoot() + "/ports-XXXXXX"};
    SerialPortSources m_sources;
    QStringList m_lstDescriptions, m_lstLocations, m_lstPorts, m_lstMakers;

    int Enumerate(bool bPresentOnly)
    {
        m_lstDescriptions.clear();
        m_lstLocations.clear();
        m_lstPorts.clear();
        m_lstMakers.clear();
        const int n = EnumerateSerialPorts(m_lstDescriptions, m_lstLocations, m_lstPorts, m_lstMakers, bPresentOnly, m_sources);
        SortSerialPorts(m_lstDescriptions, m_lstLocations, m_lstPorts, m_lstMakers);
        return n;
    }
};

TEST_F(SerialPortEnumTest, UsbAdaptersBuiltInPortsAndEmulatedPortsWithTheirDetails)
{
    AddUsbSerial("ttyUSB10", "1-2", "0403", "6001", "FTDI", "FT232R USB UART", "A10KXYZ", false);
    AddUsbSerial("ttyUSB3", "1-1.4", "10c4", "ea60", "Silicon Labs", "", "", false);
    AddUsbSerial("ttyACM0", "3-1", "0c26", "0036", "", "IC-7300", "IC-7300 12001234", true);
    AddBuiltIn("ttyS0", 4);
    AddBuiltIn("ttyS1", 0);  // no UART behind it
    // Not ports: a virtual terminal (no device link) and another driver's names.
    QDir().mkpath(m_sources.strSysClassTty + "/tty1");
    AddTty("ttyprintk", "sys/devices/virtual/printk");
    // An emulated port, and a stale link whose pseudo-terminal has gone.
    ASSERT_TRUE(QFile::link("/dev/null", m_sources.strEmulatedFolder + "/COM7"));
    ASSERT_TRUE(QFile::link(m_dir.filePath("gone"), m_sources.strEmulatedFolder + "/COM8"));

    EXPECT_EQ(Enumerate(false), 6);
    const QString strCom7 = m_sources.strEmulatedFolder + "/COM7";
    EXPECT_EQ(m_lstPorts, (QStringList{"/dev/ttyACM0", "/dev/ttyS0", "/dev/ttyS1", "/dev/ttyUSB3", "/dev/ttyUSB10", strCom7}));
    EXPECT_EQ(m_lstDescriptions, (QStringList{"IC-7300", "Communications Port", "Communications Port", "USB serial port",
                                              "FT232R USB UART", "Generic (" + strCom7 + ")"}));
    EXPECT_EQ(m_lstMakers, (QStringList{"", "", "", "Silicon Labs", "FTDI", ""}));
    EXPECT_EQ(m_lstLocations, (QStringList{"USB 3-1 (0c26:0036, serial IC-7300 12001234)", "serial8250", "serial8250",
                                           "USB 1-1.4 (10c4:ea60)", "USB 1-2 (0403:6001, serial A10KXYZ)", "/dev/null"}));

    // Only present ports: the built-in port without a UART goes.
    EXPECT_EQ(Enumerate(true), 5);
    EXPECT_FALSE(m_lstPorts.contains("/dev/ttyS1"));
    EXPECT_EQ(m_lstPorts.size(), m_lstDescriptions.size());
}

TEST_F(SerialPortEnumTest, NoSysfsAndNoEmulatedFolderGiveAnEmptyList)
{
    m_sources.strSysClassTty = m_dir.filePath("absent");
    m_sources.strEmulatedFolder.clear();
    EXPECT_EQ(Enumerate(false), 0);
    EXPECT_TRUE(m_lstPorts.isEmpty());
}

TEST(SortSerialPorts, SamePrefixByNumberOthersKeepTheirOrder)
{
    const struct {
        QStringList lstIn;
        QStringList lstOut;
    } aCases[] = {
        {{"COM10", "COM3"}, {"COM3", "COM10"}},
        {{"COM10", "COM2", "COM1", "COM22"}, {"COM1", "COM2", "COM10", "COM22"}},
        {{"/dev/ttyUSB10", "/dev/ttyS4", "/dev/ttyUSB2", "/dev/ttyS0"}, {"/dev/ttyUSB2", "/dev/ttyS0", "/dev/ttyUSB10", "/dev/ttyS4"}},
        {{"ab", "COM4", "X", "COM1"}, {"COM1", "COM4"}},  // names of 2 characters or fewer go
        {{"LPT9", "COM5", "COMX", "COM4"}, {"LPT9", "COM4", "COMX", "COM5"}},
    };
    for (const auto& c : aCases) {
        QStringList lstPorts = c.lstIn;
        QStringList lstDescriptions, lstLocations, lstMakers;
        for (const QString& str : c.lstIn) {
            lstDescriptions.append("d:" + str);
            lstLocations.append("l:" + str);
            lstMakers.append("m:" + str);
        }
        SortSerialPorts(lstDescriptions, lstLocations, lstPorts, lstMakers);
        EXPECT_EQ(lstPorts, c.lstOut) << qPrintable(c.lstIn.join(','));
        // The four lists move together.
        for (qsizetype i = 0; i < lstPorts.size(); ++i) {
            EXPECT_EQ(lstDescriptions.at(i), "d:" + lstPorts.at(i));
            EXPECT_EQ(lstLocations.at(i), "l:" + lstPorts.at(i));
            EXPECT_EQ(lstMakers.at(i), "m:" + lstPorts.at(i));
        }
    }
}

TEST_F(SerialPortEnumTest, PageRowsPutComPortsFirstByNumberAndOthersWithoutMaker)
{
    AddUsbSerial("ttyUSB0", "1-2", "0403", "6001", "FTDI", "FT232R USB UART", "", false);
    AddBuiltIn("ttyS0", 4);
    for (const char* pszName : {"COM12", "COM3"})
        ASSERT_TRUE(QFile::link("/dev/null", m_sources.strEmulatedFolder + "/" + pszName));
    const QList<SerialPortRow> lstRows = BuildSerialPortRows(false, m_sources);
    ASSERT_EQ(lstRows.size(), 4);
    const QString strFolder = m_sources.strEmulatedFolder;
    EXPECT_EQ(lstRows.at(0).strPort, strFolder + "/COM3");
    EXPECT_EQ(lstRows.at(0).nItemData, 3);
    EXPECT_TRUE(lstRows.at(0).bIcon);
    EXPECT_EQ(lstRows.at(1).strPort, strFolder + "/COM12");
    EXPECT_EQ(lstRows.at(1).nItemData, 12);
    EXPECT_EQ(lstRows.at(2).strPort, "/dev/ttyS0");
    EXPECT_EQ(lstRows.at(3).strPort, "/dev/ttyUSB0");
    EXPECT_EQ(lstRows.at(3).nItemData, 0);
    EXPECT_FALSE(lstRows.at(3).bIcon);
    EXPECT_EQ(lstRows.at(3).strManufacturer, "") << "rows of other ports show no manufacturer";
    EXPECT_EQ(lstRows.at(3).strDescription, "FT232R USB UART");
}

}  // namespace
