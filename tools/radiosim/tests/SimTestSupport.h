#pragma once

// Test helpers: one simulated radio driven in-process, the real zlv-radiosim program in a
// child process, and a client on its pseudo-terminal or TCP port that reads and writes raw
// bytes.

#include "testsupport/HexBytes.h"
#include "testsupport/SimulatorFixture.h"
#include "tools/radiosim/SimRadio.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>

namespace simtest {

// Generous bound for anything the simulator should do "at once" on a loaded machine.
constexpr int kReplyTimeoutMs = 5000;

// One simulated radio of the named model, driven in-process: bytes in, its answer out. The
// echo of the controller's own bytes (CI-V) is kept apart from the answer.
class CInProcessRadio {
public:
    explicit CInProcessRadio(const QString& strModel, const SSimRadioOptions& options = {});

    // Sends the bytes and returns everything the radio answered to them.
    QByteArray operator()(const QByteArray& aby);
    // What the radio echoed of those bytes.
    QByteArray Echoed() const { return m_abyEcho; }
    CSimRadio& Radio() { return *m_pRadio; }
    QString Status() const { return m_pRadio->StatusText(); }

private:
    std::unique_ptr<CSimRadio> m_pRadio;
    QByteArray m_abyOut;
    QByteArray m_abyEcho;
};

// zlv-radiosim started with the given arguments; waits for its "READY" line.
class CSimProcess {
public:
    explicit CSimProcess(const QStringList& lstArgs);
    ~CSimProcess();

    bool IsReady() const { return m_bReady; }
    // Value of a start-up line ("PTY", "LINK", "TCP", "CONTROL"); empty when absent.
    QString StartValue(const QString& strKey) const;
    // Sends one control line on stdin and returns the answer line ("OK ..." / "ERR ...").
    QString Control(const QString& strLine);
    // Waits for a line on stdout that begins with strPrefix (for "DROPPED").
    bool WaitForLine(const QString& strPrefix, int nTimeoutMs = kReplyTimeoutMs);
    // SIGTERM and wait; the exit code, or -1 when it crashed or hung.
    int Terminate();
    QString Errors() { return QString::fromLocal8Bit(m_process.readAllStandardError()); }

private:
    bool ReadLine(QString& strLine, int nTimeoutMs);

    QProcess m_process;
    QByteArray m_abyOut;
    QStringList m_lstStartLines;
    bool m_bReady = false;
};

// A controller's end of the link: a pty slave opened by path, or a TCP connection.
class CPortClient {
public:
    ~CPortClient();
    static std::unique_ptr<CPortClient> OpenPty(const QString& strPath);
    static std::unique_ptr<CPortClient> ConnectTcp(int nPort);

    bool IsOpen() const { return m_fd >= 0; }
    bool Write(const QByteArray& aby);
    // Reads until nBytes came, or the terminator byte came (when nTerminator >= 0), or the
    // time ran out; returns what came.
    QByteArray ReadUntil(int nTerminator, int nTimeoutMs = kReplyTimeoutMs);
    QByteArray ReadCount(int nBytes, int nTimeoutMs = kReplyTimeoutMs);
    // Everything that arrives within nMs (for checking silence).
    QByteArray ReadFor(int nMs);
    // True when the other end went away (hang-up / EOF) within the time.
    bool WaitForHangUp(int nTimeoutMs = kReplyTimeoutMs);
    // A query and its reply up to the terminator.
    QByteArray Query(const QByteArray& aby, int nTerminator = ';');

private:
    explicit CPortClient(int fd) : m_fd(fd) {}
    int m_fd = -1;
};

// One run of Hamlib's rigctl on a pty link: "rigctl -m model -r link -s speed commands..."
// (the commands blank-separated), waited for up to a minute.
struct SRigctlRun {
    bool bFinished = false;
    int nExit = -1;
    QString strOut;  // the output lines joined with "|"
    QString strErr;
};
SRigctlRun RunRigctl(const QString& strLink, const char* pszModel, const char* pszSpeed, const QString& strCommands);

// Bytes from hex text ("FE FE 94 E0 03 FD").
using zlvtest::Hex;
// A fresh path in the test folder for a pty link or a log file.
QString TempPath(const QString& strName);
// Program path.
QString SimProgram();

}  // namespace simtest
