#pragma once

// A PulseAudio server of one test binary only, on a socket in a temporary folder, so that
// sound tests see real devices (null sinks, remapped monitors) whatever the machine has.
// Register it as a GoogleTest environment; its SetUp starts the server with the modules
// given and points PULSE_SERVER at it, TearDown stops it.
//
//   g_pPulse = zlvtest::RegisterPrivatePulse({"--load=module-null-sink sink_name=x"});
//   TEST(...) { ASSERT_TRUE(g_pPulse && g_pPulse->m_bReady); ... }

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/prctl.h>

namespace zlvtest {

class CPrivatePulse : public testing::Environment {
public:
    // astrModules: the server arguments after the native-protocol socket (the sinks and
    // sources the tests need), e.g. "--load=module-null-sink sink_name=...".
    explicit CPrivatePulse(QStringList astrModules) : m_astrModules(std::move(astrModules)) {}

    void SetUp() override
    {
        const QString strExe = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (strExe.isEmpty() || !m_dir.isValid())
            return;
        const QString strSocket = m_dir.filePath(QStringLiteral("native"));
        QStringList env = QProcess::systemEnvironment();
        env << QStringLiteral("HOME=%1").arg(m_dir.path()) << QStringLiteral("XDG_RUNTIME_DIR=%1").arg(m_dir.path());
        m_server.setEnvironment(env);
        m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // A test binary that crashes or is killed at its time-out never reaches TearDown:
        // the server goes with it instead of living on (and holding the runner's output).
        m_server.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        // -n: no default script; the server runs as whoever runs the tests (root too).
        QStringList astrArgs{QStringLiteral("--daemonize=no"), QStringLiteral("-n"), QStringLiteral("--exit-idle-time=-1"),
                             QStringLiteral("--disallow-exit"), QStringLiteral("--log-level=error"),
                             QStringLiteral("--load=module-native-protocol-unix socket=%1 auth-anonymous=1").arg(strSocket)};
        astrArgs << m_astrModules;
        m_server.start(strExe, astrArgs);
        if (!m_server.waitForStarted(5000))
            return;
        for (int i = 0; i < 100 && !QFile::exists(strSocket); ++i)
            QThread::msleep(50);
        qputenv("PULSE_SERVER", ("unix:" + strSocket).toUtf8());
        m_bReady = QFile::exists(strSocket);
    }
    void TearDown() override
    {
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            if (!m_server.waitForFinished(3000))
                m_server.kill();
        }
    }
    bool m_bReady = false;

private:
    QStringList m_astrModules;
    QTemporaryDir m_dir;
    QProcess m_server;
};

// Registers a private server with these modules; GoogleTest owns and deletes it.
inline CPrivatePulse* RegisterPrivatePulse(QStringList astrModules)
{
    auto* pPulse = new CPrivatePulse(std::move(astrModules));
    testing::AddGlobalTestEnvironment(pPulse);
    return pPulse;
}

}  // namespace zlvtest
