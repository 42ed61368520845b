// The Zelvane program as a user starts it: on a real X server (Xvfb), with its own settings
// folder, talking to the demonstration radio; its text-command server answered over
// loopback; ended the way a session ends it (SIGTERM), which runs the same shutdown as the
// window's close button.

#include "platform/StationBus.h"
#include "rig/app/ConnectSettingsFile.h"
#include "rig/cat/tests/RadioSimProcess.h"
#include "rig/controls/FileFunctions.h"
#include "rig/controls/OptionArrays.h"
#include "rig/controls/RigOptionStore.h"
#include "rig/shell/IpServerSettings.h"
#include "protocol/RigCommandFrame.h"
#include "testsupport/SimulatorFixture.h"
#include "testsupport/TestEnvironment.h"
#include "testsupport/FreePort.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <signal.h>

namespace {

// A private X server on the first free display.
class CXvfb {
public:
    bool Start(QString& strError)
    {
        m_process.setProgram("/usr/bin/Xvfb");
        m_process.setArguments({"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
        m_process.start();
        if (!m_process.waitForStarted(5000)) {
            strError = "Xvfb did not start: " + m_process.errorString();
            return false;
        }
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 10000) {
            m_process.waitForReadyRead(200);
            m_strOutput += QString::fromLatin1(m_process.readAllStandardOutput());
            if (m_strOutput.contains('\n')) {
                m_strDisplay = ":" + m_strOutput.trimmed();
                return true;
            }
        }
        strError = "Xvfb named no display";
        return false;
    }
    ~CXvfb()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            m_process.waitForFinished(5000);
        }
    }
    QString Display() const { return m_strDisplay; }

private:
    QProcess m_process;
    QString m_strOutput;
    QString m_strDisplay;
};

// Sends one text command in its frame and returns the reply text.
QString AskRig(uint16_t nPort, const QString& strCommand)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, nPort);
    if (!socket.waitForConnected(5000))
        return "<no connection>";
    socket.write(rigcmd::BuildFrame(strCommand));
    QByteArray abyReply;
    uint32_t nTotal = 0;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 8000) {
        socket.waitForReadyRead(200);
        abyReply += socket.readAll();
        if (rigcmd::CheckHeader(abyReply.constData(), abyReply.size(), nTotal) == rigcmd::HeaderCheck::Ok &&
            static_cast<uint32_t>(abyReply.size()) >= nTotal) {
            QString strText;
            rigcmd::DecodeText(abyReply.constData(), nTotal, strText);
            return strText;
        }
    }
    return "<no reply>";
}

// One running Zelvane with its error output collected.
class CZelvaneProcess {
public:
    void Start(const QString& strDisplay, const QStringList& lstArgs = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", strDisplay);
        env.insert("QT_QPA_PLATFORM", "xcb");
        m_process.setProcessEnvironment(env);
        m_process.setProgram(ZLV_PROGRAM_EXE);
        m_process.setArguments(lstArgs);
        m_process.start();
    }
    // Waits until the error output holds the text; false on time-out or when it ended.
    bool WaitFor(const QString& strText, int nMs = 20000)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < nMs) {
            m_strErr += QString::fromLocal8Bit(m_process.readAllStandardError());
            if (m_strErr.contains(strText))
                return true;
            if (m_process.state() == QProcess::NotRunning)
                return false;
            m_process.waitForReadyRead(100);
        }
        return false;
    }
    // The port the text-command server reports, or 0.
    uint16_t ServerPort()
    {
        if (!WaitFor("text-command server on port "))
            return 0;
        const int nAt = m_strErr.indexOf("text-command server on port ") + 28;
        return static_cast<uint16_t>(m_strErr.mid(nAt, m_strErr.indexOf('\n', nAt) - nAt).toUInt());
    }
    // SIGTERM, then the exit code (-1 when it did not end in time).
    int Terminate(int nMs, qint64* pnElapsed = nullptr)
    {
        QElapsedTimer timer;
        timer.start();
        ::kill(static_cast<pid_t>(m_process.processId()), SIGTERM);
        const bool bEnded = m_process.waitForFinished(nMs);
        if (pnElapsed)
            *pnElapsed = timer.elapsed();
        m_strErr += QString::fromLocal8Bit(m_process.readAllStandardError());
        if (!bEnded || m_process.exitStatus() != QProcess::NormalExit)
            return -1;
        return m_process.exitCode();
    }
    ~CZelvaneProcess()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    QStringList TraceLines() const
    {
        QStringList lstLines;
        for (const QString& strLine : m_strErr.split('\n'))
            if (strLine.startsWith("Zelvane: "))
                lstLines << strLine.mid(9);
        return lstLines;
    }
    QString m_strErr;
    QProcess m_process;
};

class ZelvaneProgram : public testing::Test {
protected:
    void SetUp() override
    {
        QString strError;
        ASSERT_TRUE(m_xvfb.Start(strError)) << qPrintable(strError);
        CIpServerSettings settings;
        settings.m_wListenerPort = zlvtest::FreeLoopbackPort();
        ASSERT_TRUE(settings.Save());
        m_nPort = settings.m_wListenerPort;
    }
    CXvfb m_xvfb;
    uint16_t m_nPort = 0;
};

}  // namespace

TEST_F(ZelvaneProgram, FirstStartConnectsTheDemoRadioAndShutsDownInOrder)
{
    CZelvaneProcess zelvane;
    zelvane.Start(m_xvfb.Display());
    ASSERT_EQ(zelvane.ServerPort(), m_nPort) << qPrintable(zelvane.m_strErr);
    const QString strRadios = AskRig(m_nPort, "get radios");
    EXPECT_TRUE(QRegularExpression("^\\d+:TS-2000: Demo$").match(strRadios).hasMatch()) << qPrintable(strRadios);
    // The radio window reads the frequency on its first poll steps.
    QString strFrequency;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 10000 && (strFrequency = AskRig(m_nPort, "get frequency")) == "0")
        QThread::msleep(100);
    EXPECT_EQ(strFrequency, "14235000");
    ASSERT_TRUE(zelvane.WaitFor("DDE service ZLV_RADIO_"));

    qint64 nElapsed = 0;
    EXPECT_EQ(zelvane.Terminate(20000, &nElapsed), 0) << qPrintable(zelvane.m_strErr);
    // Start-up and shutdown in their order.
    QStringList lstTrace = zelvane.TraceLines();
    lstTrace.removeIf([](const QString& s) { return s.startsWith("another instance"); });
    const QStringList lstExpected = {
        "connected TS-2000: Demo on None", "workers started", QString("text-command server on port %1").arg(m_nPort),
        lstTrace.value(3),  // the DDE service with its instance number
        "closing", "closing: DDE Server", "closing: LDG Electronics", "closing: WinKey", "closing: Quick Save",
        "closing: Emulated Ports", "closing: IP Server", "closing: COM Port", "closing: Web page updates",
        "closing: Voice", "closing: Radio Display", "disconnected"};
    EXPECT_EQ(lstTrace, lstExpected);
    EXPECT_TRUE(lstTrace.value(3).startsWith("DDE service ZLV_RADIO_"));
    EXPECT_TRUE(RigOptions::Exists("Main Frame Zoomed"));
}

TEST_F(ZelvaneProgram, TwoInstancesTakeTheirOwnInstanceNumbers)
{
    CZelvaneProcess first;
    first.Start(m_xvfb.Display());
    ASSERT_TRUE(first.WaitFor("DDE service ZLV_RADIO_")) << qPrintable(first.m_strErr);
    // The second instance must not take the first one's server port.
    CIpServerSettings settings;
    settings.m_wListenerPort = zlvtest::FreeLoopbackPort();
    ASSERT_TRUE(settings.Save());
    CZelvaneProcess second;
    second.Start(m_xvfb.Display());
    ASSERT_TRUE(second.WaitFor("DDE service ZLV_RADIO_")) << qPrintable(second.m_strErr);
    const auto ServiceOf = [](const CZelvaneProcess& p) {
        for (const QString& strLine : p.TraceLines())
            if (strLine.startsWith("DDE service "))
                return strLine.mid(12);
        return QString();
    };
    EXPECT_NE(ServiceOf(first), ServiceOf(second));
    EXPECT_EQ(AskRig(settings.m_wListenerPort, "get radios").section(':', 1), "TS-2000: Demo");
    EXPECT_EQ(second.Terminate(20000), 0);
    EXPECT_EQ(first.Terminate(20000), 0);
}

TEST_F(ZelvaneProgram, PlacementIsRestoredAtTheNextStart)
{
    // A frame left at a normal size reopens there; without a stored placement it opens
    // maximised.
    {
        CZelvaneProcess zelvane;
        zelvane.Start(m_xvfb.Display());
        ASSERT_TRUE(zelvane.WaitFor("DDE service")) << qPrintable(zelvane.m_strErr);
        EXPECT_EQ(zelvane.Terminate(20000), 0);
    }
    EXPECT_EQ(RigOptions::ReadInt("Main Frame Zoomed", -1), 1);
    WriteOptionIntArray("Main Frame Size rect", {60, 860, 100, 1180});
    RigOptions::WriteInt("Main Frame Zoomed", 0);
    CZelvaneProcess zelvane;
    zelvane.Start(m_xvfb.Display());
    ASSERT_TRUE(zelvane.WaitFor("DDE service")) << qPrintable(zelvane.m_strErr);
    QThread::msleep(300);
    EXPECT_EQ(zelvane.Terminate(20000), 0);
    EXPECT_EQ(RigOptions::ReadInt("Main Frame Zoomed", -1), 0);
    // The X server without a window manager keeps the frame where it was put.
    QList<int> anRect;
    ReadOptionIntArray("Main Frame Size rect", anRect);
    EXPECT_EQ(anRect, QList<int>({60, 860, 100, 1180}));
}

TEST_F(ZelvaneProgram, ShutdownWithTheRadioMidExchangeEndsWithinTheWorkersLimits)
{
    ZLV_REQUIRE_RADIO_SIMULATOR();
    CRadioSimProcess sim;
    QString strError;
    ASSERT_TRUE(sim.Start("TS-2000", {}, strError)) << qPrintable(strError);
    // The user's last connection: the radio on its port, connected at start.
    {
        CConnectSettingsFile settings(RigDataFolder());
        const QString strLine = "TS-2000," + sim.PortPath() + ",9600";
        for (const auto& [strKey, strValue] : {std::pair<QString, QString>{"Radio", "TS-2000"},
                                               {"Company", "Kenwood"},
                                               {"Port", sim.PortPath()},
                                               {"Speed", "9600"},
                                               {"Presets", strLine},
                                               {"Preset", strLine},
                                               {"AutoConnect", "1"}})
            settings.SetValue(strKey, strValue);
        ASSERT_TRUE(settings.Save());
    }
    CZelvaneProcess zelvane;
    zelvane.Start(m_xvfb.Display());
    ASSERT_TRUE(zelvane.WaitFor("connected TS-2000 on " + sim.PortPath())) << qPrintable(zelvane.m_strErr);
    ASSERT_EQ(zelvane.ServerPort(), m_nPort);
    EXPECT_EQ(AskRig(m_nPort, "get radios").section(':', 1), "TS-2000");
    // From now on every answer of the radio takes longer than the engine waits.
    sim.Control("delay 3000");
    QThread::msleep(800);
    qint64 nElapsed = 0;
    EXPECT_EQ(zelvane.Terminate(20000, &nElapsed), 0) << qPrintable(zelvane.m_strErr);
    // The communications worker waits at most 5 s for the exchange in hand; the closing
    // stages add their short pauses (about 2 s), and a loaded machine some more. A shutdown
    // that waited on the radio would take the whole 20 s.
    EXPECT_LT(nElapsed, 12000);
    EXPECT_TRUE(zelvane.TraceLines().endsWith("disconnected"));
}

TEST_F(ZelvaneProgram, ARestartAskedByAnotherProgramEndsThisRunAndStartsTheProgramAgain)
{
    CZelvaneProcess zelvane;
    zelvane.Start(m_xvfb.Display());
    ASSERT_TRUE(zelvane.WaitFor("DDE service ZLV_RADIO_")) << qPrintable(zelvane.m_strErr);
    ASSERT_TRUE(platform::CStationBus::SendRegisteredMessage("ZLV-Application", "RegisteredMessage::nMsgRestartApp"));
    ASSERT_TRUE(zelvane.m_process.waitForFinished(20000)) << qPrintable(zelvane.m_strErr);
    zelvane.m_strErr += QString::fromLocal8Bit(zelvane.m_process.readAllStandardError());
    EXPECT_EQ(zelvane.m_process.exitCode(), 0);
    // The new run shares this run's standard error, so its first lines may follow ours:
    // this run's closing line comes after its restart line.
    const QStringList lstTrace = zelvane.TraceLines();
    const qsizetype nRestart = lstTrace.indexOf(QRegularExpression("^restarted as process \\d+$"));
    ASSERT_GE(nRestart, 0) << qPrintable(lstTrace.join('\n'));
    EXPECT_TRUE(lstTrace.mid(nRestart + 1).contains("disconnected")) << qPrintable(lstTrace.join('\n'));

    // The new run, started quietly, takes the program's place on the station bus.
    const pid_t nPid = lstTrace.value(nRestart).section(' ', 3).toInt();
    ASSERT_GT(nPid, 0);
    QFile cmdline(QString("/proc/%1/cmdline").arg(nPid));
    ASSERT_TRUE(cmdline.open(QIODevice::ReadOnly));
    const QList<QByteArray> lstArgs = cmdline.readAll().split('\0');
    EXPECT_EQ(lstArgs.mid(1, 2), QList<QByteArray>({"-m", "-quiet"}));
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 15000 && !platform::CStationBus::FindWindowClass("ZLV-Application"))
        QThread::msleep(100);
    EXPECT_TRUE(platform::CStationBus::FindWindowClass("ZLV-Application"));
    ::kill(nPid, SIGTERM);
    timer.restart();
    while (timer.elapsed() < 20000 && QFile::exists(QString("/proc/%1/cmdline").arg(nPid)) &&
           platform::CStationBus::FindWindowClass("ZLV-Application"))
        QThread::msleep(100);
    EXPECT_FALSE(platform::CStationBus::FindWindowClass("ZLV-Application"));
}
