#include "tools/radiosim/tests/SimTestSupport.h"

#include "testsupport/TestEnvironment.h"
#include "tools/radiosim/SimOptions.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QStandardPaths>

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

namespace simtest {

QString SimProgram()
{
    return QStringLiteral(ZLV_RADIOSIM_EXE);
}

CInProcessRadio::CInProcessRadio(const QString& strModel, const SSimRadioOptions& options)
    : m_pRadio(CreateSimRadio(strModel, options))
{
    m_pRadio->SetSink([this](const QByteArray& aby, bool bEcho) { (bEcho ? m_abyEcho : m_abyOut) += aby; });
}

QByteArray CInProcessRadio::operator()(const QByteArray& aby)
{
    m_abyOut.clear();
    m_abyEcho.clear();
    m_pRadio->Receive(aby);
    return m_abyOut;
}

SRigctlRun RunRigctl(const QString& strLink, const char* pszModel, const char* pszSpeed, const QString& strCommands)
{
    SRigctlRun run;
    QProcess rigctl;
    rigctl.start(QStandardPaths::findExecutable("rigctl"),
                 QStringList {"-m", pszModel, "-r", strLink, "-s", pszSpeed} + strCommands.split(' '));
    if (!rigctl.waitForFinished(60000))
        return run;
    run.bFinished = true;
    run.nExit = rigctl.exitCode();
    run.strOut = QString::fromLocal8Bit(rigctl.readAllStandardOutput()).trimmed().split('\n').join('|');
    run.strErr = QString::fromLocal8Bit(rigctl.readAllStandardError());
    return run;
}

QString TempPath(const QString& strName)
{
    static int s_nCounter = 0;
    return QDir(zlvtest::TestRoot()).filePath(QStringLiteral("%1-%2").arg(++s_nCounter).arg(strName));
}

CSimProcess::CSimProcess(const QStringList& lstArgs)
{
    m_process.setProgram(SimProgram());
    m_process.setArguments(lstArgs);
    m_process.start();
    if (!m_process.waitForStarted(kReplyTimeoutMs))
        return;
    QString strLine;
    while (ReadLine(strLine, 10000)) {
        if (strLine.startsWith("READY")) {
            m_bReady = true;
            break;
        }
        m_lstStartLines.append(strLine);
    }
}

CSimProcess::~CSimProcess()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(kReplyTimeoutMs);
    }
}

bool CSimProcess::ReadLine(QString& strLine, int nTimeoutMs)
{
    QDeadlineTimer deadline(nTimeoutMs);
    for (;;) {
        m_abyOut += m_process.readAllStandardOutput();
        const qsizetype nEnd = m_abyOut.indexOf('\n');
        if (nEnd >= 0) {
            strLine = QString::fromUtf8(m_abyOut.left(nEnd));
            m_abyOut.remove(0, nEnd + 1);
            return true;
        }
        if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning)
            return false;
        m_process.waitForReadyRead(static_cast<int>(std::max<qint64>(1, deadline.remainingTime())));
    }
}

QString CSimProcess::StartValue(const QString& strKey) const
{
    for (const QString& strLine : m_lstStartLines) {
        if (strLine.startsWith(strKey + ' '))
            return strLine.mid(strKey.size() + 1);
    }
    return {};
}

QString CSimProcess::Control(const QString& strLine)
{
    m_process.write((strLine + '\n').toUtf8());
    m_process.waitForBytesWritten(kReplyTimeoutMs);
    QString strAnswer;
    while (ReadLine(strAnswer, kReplyTimeoutMs)) {
        if (strAnswer.startsWith("OK") || strAnswer.startsWith("ERR"))
            return strAnswer;
    }
    return QStringLiteral("(no answer)");
}

bool CSimProcess::WaitForLine(const QString& strPrefix, int nTimeoutMs)
{
    QString strLine;
    while (ReadLine(strLine, nTimeoutMs)) {
        if (strLine.startsWith(strPrefix))
            return true;
    }
    return false;
}

int CSimProcess::Terminate()
{
    if (m_process.state() == QProcess::NotRunning)
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    m_process.terminate();
    if (!m_process.waitForFinished(10000))
        return -1;
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
}

CPortClient::~CPortClient()
{
    if (m_fd >= 0)
        close(m_fd);
}

std::unique_ptr<CPortClient> CPortClient::OpenPty(const QString& strPath)
{
    const int fd = open(strPath.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return nullptr;
    termios tio {};
    tcgetattr(fd, &tio);
    cfmakeraw(&tio);
    tcsetattr(fd, TCSANOW, &tio);
    tcflush(fd, TCIOFLUSH);
    return std::unique_ptr<CPortClient>(new CPortClient(fd));
}

std::unique_ptr<CPortClient> CPortClient::ConnectTcp(int nPort)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr {};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(nPort));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        close(fd);
        return nullptr;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    return std::unique_ptr<CPortClient>(new CPortClient(fd));
}

bool CPortClient::Write(const QByteArray& aby)
{
    return write(m_fd, aby.constData(), static_cast<size_t>(aby.size())) == aby.size();
}

namespace {
// One poll-and-read step: >0 bytes read, 0 nothing yet, -1 hang-up or error.
int ReadSome(int fd, QByteArray& abyInto, int nWaitMs)
{
    pollfd pfd {fd, POLLIN, 0};
    if (poll(&pfd, 1, std::max(0, nWaitMs)) <= 0)
        return 0;
    char buf[1024];
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n > 0) {
        abyInto.append(buf, static_cast<int>(n));
        return static_cast<int>(n);
    }
    if (n < 0 && errno == EAGAIN)
        return 0;
    return -1;
}
}  // namespace

QByteArray CPortClient::ReadUntil(int nTerminator, int nTimeoutMs)
{
    QByteArray aby;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < nTimeoutMs) {
        if (ReadSome(m_fd, aby, static_cast<int>(nTimeoutMs - timer.elapsed())) < 0)
            break;
        if (nTerminator >= 0 && aby.contains(static_cast<char>(nTerminator)))
            break;
    }
    return aby;
}

QByteArray CPortClient::ReadCount(int nBytes, int nTimeoutMs)
{
    QByteArray aby;
    QElapsedTimer timer;
    timer.start();
    while (aby.size() < nBytes && timer.elapsed() < nTimeoutMs) {
        if (ReadSome(m_fd, aby, static_cast<int>(nTimeoutMs - timer.elapsed())) < 0)
            break;
    }
    return aby;
}

QByteArray CPortClient::ReadFor(int nMs)
{
    return ReadUntil(-1, nMs);
}

bool CPortClient::WaitForHangUp(int nTimeoutMs)
{
    QByteArray aby;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < nTimeoutMs) {
        if (ReadSome(m_fd, aby, static_cast<int>(nTimeoutMs - timer.elapsed())) < 0)
            return true;
    }
    return false;
}

QByteArray CPortClient::Query(const QByteArray& aby, int nTerminator)
{
    if (!Write(aby))
        return {};
    return ReadUntil(nTerminator);
}

}  // namespace simtest
