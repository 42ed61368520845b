#include "rig/interface/ZLVInterface.h"

#include "platform/DebugOutput.h"
#include "rig/interface/RigInterfaceClient.h"
#include "station/core/RegisteredMessage.h"

#include <QPointer>
#include <atomic>
#include <cstdarg>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

CRigInterfaceClient& Client()
{
    static CRigInterfaceClient client;
    return client;
}

struct LogSink {
    std::mutex m_mutex;
    QPointer<QObject> m_pWindow;
    unsigned int m_nMsg = 0;
};

LogSink& Sink()
{
    static LogSink sink;
    return sink;
}

std::atomic<bool> g_bTracing{false};

char16_t* NewText(const QString& strText)
{
    auto* p = new char16_t[static_cast<size_t>(strText.size()) + 1];
    std::memcpy(p, strText.utf16(), static_cast<size_t>(strText.size()) * sizeof(char16_t));
    p[strText.size()] = 0;
    return p;
}

void LogLine(const QString& strText)
{
    const QString strLine = QStringLiteral("ZLV Interface: ") + strText;
    LogSink& sink = Sink();
    std::lock_guard lock(sink.m_mutex);
    if (sink.m_pWindow && sink.m_nMsg != 0) {
        char16_t* pText = NewText(strLine);
        if (PostRegisteredMessage(sink.m_pWindow.data(), sink.m_nMsg, 0, reinterpret_cast<intptr_t>(pText)))
            return;
        delete[] pText;
    }
    platform::OutputDebugText(strLine);
}

// A command as it may appear in a log: a password never does.
QString LoggedCommand(const QString& strCommand)
{
    static const QString kPassword = QStringLiteral("set password ");
    if (strCommand.left(kPassword.size()).compare(kPassword, Qt::CaseInsensitive) == 0)
        return kPassword;
    return strCommand;
}

}  // namespace

bool ZLVInterfaceConnect(const QString& strAddress, uint16_t nPort)
{
    const bool bOk = Client().Connect(strAddress, nPort);
    if (bOk)
        LogLine(QStringLiteral("Connected to %1 port %2").arg(strAddress).arg(nPort));
    else
        LogLine(QStringLiteral("Connect to %1 port %2 failed: %3 (%4)")
                    .arg(strAddress)
                    .arg(nPort)
                    .arg(Client().LastError())
                    .arg(Client().LastCode()));
    return bOk;
}

bool ZLVInterfaceIsConnected()
{
    return Client().IsConnected();
}

void ZLVInterfaceDisconnect()
{
    if (Client().IsConnected())
        LogLine(QStringLiteral("Disconnected"));
    Client().Disconnect();
}

int ZLVInterfaceGetLastCode()
{
    return Client().LastCode();
}

QString ZLVInterfaceGetLastError()
{
    return Client().LastError();
}

char16_t* ZLVInterfaceSendText(const QString& strCommand)
{
    const std::optional<QString> reply = Client().SendCommand(strCommand);
    if (!reply) {
        LogLine(QStringLiteral("No reply to %1: %2 (%3)")
                    .arg(LoggedCommand(strCommand), Client().LastError())
                    .arg(Client().LastCode()));
        return nullptr;
    }
    if (g_bTracing)
        LogLine(QStringLiteral("Sent> %1 Recv> %2").arg(LoggedCommand(strCommand), *reply));
    return NewText(*reply);
}

char16_t* ZLVInterfaceSendMessage(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    va_list argsCopy;
    va_copy(argsCopy, args);
    const int nLength = vsnprintf(nullptr, 0, pszFormat, args);
    va_end(args);
    if (nLength < 0) {
        va_end(argsCopy);
        return nullptr;
    }
    std::vector<char> buffer(static_cast<size_t>(nLength) + 1);
    vsnprintf(buffer.data(), buffer.size(), pszFormat, argsCopy);
    va_end(argsCopy);
    return ZLVInterfaceSendText(QString::fromUtf8(buffer.data(), nLength));
}

void ZLVInterfaceFreeString(char16_t* pText)
{
    delete[] pText;
}

QString ZLVInterfaceText(const char16_t* pText)
{
    return pText ? QString::fromUtf16(pText) : QString();
}

void ZLVInterfaceLogfileMessage(QObject* pWindow, unsigned int nMsg)
{
    LogSink& sink = Sink();
    std::lock_guard lock(sink.m_mutex);
    sink.m_pWindow = pWindow;
    sink.m_nMsg = nMsg;
}

void ZLVInterfaceLogfileMessageOff()
{
    LogSink& sink = Sink();
    std::lock_guard lock(sink.m_mutex);
    sink.m_pWindow = nullptr;
    sink.m_nMsg = 0;
}

void ZLVInterfaceTracing(bool bOn)
{
    g_bTracing = bOn;
}
