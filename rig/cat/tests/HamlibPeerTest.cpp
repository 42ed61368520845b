// An independent TS-2000: Hamlib's rigctlcom emulating a TS-2000 over its dummy radio, on
// one end of a socat pseudo-terminal pair; the engine connects to the other end.
#include "rig/cat/tests/CatTestSupport.h"

#include "testsupport/TestEnvironment.h"
#include "testsupport/SimulatorFixture.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Asks "FA;" on the port until the emulation answers; false after the time-out.
bool WaitForFrequencyAnswer(const QString& strPort, int nTimeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < nTimeoutMs) {
        const int fd = ::open(QFile::encodeName(strPort).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (fd >= 0) {
            termios tio{};
            ::tcgetattr(fd, &tio);
            ::cfmakeraw(&tio);
            ::tcsetattr(fd, TCSANOW, &tio);
            [[maybe_unused]] const ssize_t nWritten = ::write(fd, "FA;", 3);
            pollfd pfd{fd, POLLIN, 0};
            QByteArray abyAnswer;
            while (::poll(&pfd, 1, 300) > 0) {
                char ab[64];
                const ssize_t n = ::read(fd, ab, sizeof(ab));
                if (n <= 0)
                    break;
                abyAnswer.append(ab, static_cast<int>(n));
                if (abyAnswer.endsWith(';'))
                    break;
            }
            ::close(fd);
            if (abyAnswer.startsWith("FA"))
                return true;
        }
        QThread::msleep(100);
    }
    return false;
}

}  // namespace

TEST(HamlibPeer, Ts2000EmulationIsReadAndTuned)
{
    ZLV_REQUIRE_PROGRAM("socat");
    ZLV_REQUIRE_PROGRAM("rigctlcom");
    const QString strSocat = QStandardPaths::findExecutable("socat");
    const QString strRigctlcom = QStandardPaths::findExecutable("rigctlcom");

    QTemporaryDir dir(zlvtest::TestRoot() + "/hamlib-XXXXXX");
    const QString strRadioEnd = dir.filePath("ts2000");
    const QString strOurEnd = dir.filePath("engine");
    QProcess socat;
    socat.start(strSocat, {QString("pty,raw,echo=0,link=%1").arg(strRadioEnd), QString("pty,raw,echo=0,link=%1").arg(strOurEnd)});
    ASSERT_TRUE(socat.waitForStarted(5000));
    QElapsedTimer timer;
    timer.start();
    while (!(QFileInfo::exists(strRadioEnd) && QFileInfo::exists(strOurEnd)) && timer.elapsed() < 10000)
        QThread::msleep(50);
    ASSERT_TRUE(QFileInfo::exists(strOurEnd));

    QProcess rigctlcom;
    rigctlcom.start(strRigctlcom, {"-m", "1", "-R", strRadioEnd, "-S", "9600"});
    ASSERT_TRUE(rigctlcom.waitForStarted(5000));
    ASSERT_TRUE(WaitForFrequencyAnswer(strOurEnd, 10000));

    CConnection connection;
    uint8_t nId = 0;
    QString strServer, strMessage;
    ASSERT_TRUE(connection.Connect(nullptr, FamilyKenwood, "TS-2000", strOurEnd, "9600", "", false, false, false, false,
                                   nId, strServer, strMessage))
        << qPrintable(strMessage);
    EXPECT_EQ(strMessage, "Frequency = 145.000.000");  // the dummy radio's start frequency

    uint32_t nHz = 0;
    EXPECT_TRUE(connection.SetFrequency(0, 7074000));
    ASSERT_TRUE(connection.ReadFrequency(0, nHz));
    EXPECT_EQ(nHz, 7074000u);
    QString strText;
    ASSERT_TRUE(connection.ReadFrequencyText(0, nHz, strText));
    EXPECT_EQ(strText, "7.074.000");

    // Mode set: the emulation answers the set command with a stray "MD" reply, which a later
    // query reads past.
    EXPECT_TRUE(connection.SetMode(2));
    EXPECT_TRUE(connection.SetFrequency(0, 14250000));
    ASSERT_TRUE(connection.ReadFrequency(0, nHz));
    EXPECT_EQ(nHz, 14250000u);

    // The emulation of this Hamlib release does not answer the mode query (its process may
    // even end on it); the engine reports no mode within its time-outs instead of hanging.
    timer.restart();
    connection.ReadMode();
    EXPECT_LT(timer.elapsed(), 10000);

    rigctlcom.kill();
    rigctlcom.waitForFinished(5000);
    socat.terminate();
    if (!socat.waitForFinished(5000)) {
        socat.kill();
        socat.waitForFinished(5000);
    }
}
