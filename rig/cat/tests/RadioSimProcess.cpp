#include "rig/cat/tests/RadioSimProcess.h"

#include "testsupport/SimulatorFixture.h"
#include "testsupport/TestEnvironment.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

QString CRadioSimProcess::Program()
{
    return zlvtest::RadioSimulatorProgram();
}

CRadioSimProcess::~CRadioSimProcess()
{
    Stop();
}

bool CRadioSimProcess::Start(const QString& strModel, const QStringList& lstExtra, QString& strError)
{
    const QString strProgram = Program();
    if (strProgram.isEmpty()) {
        strError = "the simulator program was not built";
        return false;
    }
    m_pDir = std::make_unique<QTemporaryDir>(zlvtest::TestRoot() + "/radiosim-XXXXXX");
    m_strLink = m_pDir->filePath("radio");
    m_strLog = m_pDir->filePath("bytes.log");
    return Launch(QStringList{"--model", strModel, "--pty", m_strLink, "--log", m_strLog} + lstExtra, Kind::Pty, strError);
}

bool CRadioSimProcess::StartOnTcp(const QString& strModel, QString& strError)
{
    m_pDir = std::make_unique<QTemporaryDir>(zlvtest::TestRoot() + "/radiosim-XXXXXX");
    m_strLog = m_pDir->filePath("bytes.log");
    return Launch(QStringList{"--model", strModel, "--tcp", "0", "--log", m_strLog}, Kind::Tcp, strError);
}

bool CRadioSimProcess::StartRemoteServer(const QString& strModel, const QString& strUser, const QString& strPassword,
                                         const QStringList& lstExtra, QString& strError)
{
    m_pDir = std::make_unique<QTemporaryDir>(zlvtest::TestRoot() + "/radiosim-XXXXXX");
    m_strLog = m_pDir->filePath("bytes.log");
    const QString strPasswordFile = m_pDir->filePath("password");
    QFile file(strPasswordFile);
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        strError = "cannot write the password file";
        return false;
    }
    file.write(strPassword.toUtf8() + '\n');
    file.close();
    return Launch(QStringList{"--model", strModel, "--remote-server", "0", "--remote-user", strUser,
                              "--remote-password-file", strPasswordFile, "--log", m_strLog} +
                      lstExtra,
                  Kind::Remote, strError);
}

bool CRadioSimProcess::Launch(const QStringList& lstArgs, Kind eKind, QString& strError)
{
    const QString strProgram = Program();
    if (strProgram.isEmpty()) {
        strError = "the simulator program was not built";
        return false;
    }
    m_pProcess = std::make_unique<QProcess>();
    m_pProcess->setProcessChannelMode(QProcess::SeparateChannels);
    m_pProcess->start(strProgram, lstArgs);
    if (!m_pProcess->waitForStarted(10000)) {
        strError = "the simulator did not start: " + m_pProcess->errorString();
        return false;
    }
    QElapsedTimer timer;
    timer.start();
    QByteArray abyOut;
    while (timer.elapsed() < 15000) {
        if (m_pProcess->canReadLine() || m_pProcess->waitForReadyRead(200)) {
            while (m_pProcess->canReadLine()) {
                const QByteArray abyLine = m_pProcess->readLine().trimmed();
                abyOut += abyLine + '\n';
                if (abyLine.startsWith("TCP "))
                    m_nTcpPort = abyLine.mid(4).toInt();
                if (abyLine.startsWith("REMOTE "))
                    m_nRemotePort = abyLine.mid(7).toInt();
                const bool bReady = eKind == Kind::Tcp      ? m_nTcpPort > 0
                                    : eKind == Kind::Remote ? m_nRemotePort > 0
                                                            : QFileInfo::exists(m_strLink);
                if (abyLine.startsWith("READY") && bReady)
                    return true;
            }
        }
        if (m_pProcess->state() == QProcess::NotRunning)
            break;
    }
    strError = "the simulator did not get ready: " + QString::fromUtf8(abyOut + m_pProcess->readAllStandardError());
    return false;
}

QString CRadioSimProcess::Control(const QString& strLine)
{
    if (!m_pProcess || m_pProcess->state() != QProcess::Running)
        return {};
    m_pProcess->write((strLine + '\n').toUtf8());
    m_pProcess->waitForBytesWritten(5000);
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 10000) {
        if (m_pProcess->canReadLine() || m_pProcess->waitForReadyRead(200)) {
            while (m_pProcess->canReadLine()) {
                const QString strAnswer = QString::fromUtf8(m_pProcess->readLine().trimmed());
                if (strAnswer.startsWith("OK") || strAnswer.startsWith("ERR"))
                    return strAnswer;
            }
        }
    }
    return {};
}

QString CRadioSimProcess::Status(const QString& strField)
{
    const QStringList lst = Control("status").split(' ');
    for (const QString& str : lst) {
        if (str.startsWith(strField + '='))
            return str.mid(strField.size() + 1);
    }
    return {};
}

QList<QPair<QString, QByteArray>> CRadioSimProcess::LogBlocks() const
{
    QList<QPair<QString, QByteArray>> lst;
    QFile file(m_strLog);
    if (!file.open(QIODevice::ReadOnly))
        return lst;
    for (const QByteArray& abyLine : file.readAll().split('\n')) {
        if (abyLine.startsWith("RX ") || abyLine.startsWith("TX "))
            lst.append({QString::fromLatin1(abyLine.left(2)), QByteArray::fromHex(abyLine.mid(3).replace(' ', ""))});
    }
    return lst;
}

QByteArray CRadioSimProcess::Received() const
{
    QByteArray aby;
    for (const auto& block : LogBlocks()) {
        if (block.first == "RX")
            aby += block.second;
    }
    return aby;
}

void CRadioSimProcess::Stop()
{
    if (!m_pProcess)
        return;
    if (m_pProcess->state() == QProcess::Running) {
        m_pProcess->write("quit\n");
        if (!m_pProcess->waitForFinished(5000)) {
            m_pProcess->kill();
            m_pProcess->waitForFinished(5000);
        }
    }
    m_pProcess.reset();
}
