#include "rig/cat/RigMessages.h"

#include "station/core/RegisteredMessage.h"

#include <mutex>
#include <QPointer>

namespace RigMessages {

unsigned int RadioData()
{
    static const unsigned int nMsg = RegisteredMessage::Register("RegisteredMessage::nMsgRadioData");
    return nMsg;
}

unsigned int CommsTimeout()
{
    static const unsigned int nMsg = RegisteredMessage::Register("RegisteredMessage::nMsgCommsTimeout");
    return nMsg;
}

unsigned int SetButton()
{
    static const unsigned int nMsg = RegisteredMessage::Register("RegisteredMessage::nMsgSetButton");
    return nMsg;
}

unsigned int RemoteStatus()
{
    static const unsigned int nMsg = RegisteredMessage::Register("RegisteredMessage::nMsgRemoteStatus");
    return nMsg;
}

unsigned int SetTime()
{
    static const unsigned int nMsg = RegisteredMessage::Register("RegisteredMessage::nMsgSetTime");
    return nMsg;
}

unsigned int CloseConn()
{
    static const unsigned int nMsg = RegisteredMessage::Register("RegisteredMessage::nMsgCloseConn");
    return nMsg;
}

unsigned int ZLVConnected()
{
    static const unsigned int nMsg = RegisteredMessage::Register("RegisteredMessage::nMsgZLVConnected");
    return nMsg;
}

}  // namespace RigMessages

namespace {
std::mutex g_lockMainFrame;
QPointer<QObject> g_pMainFrame;
}  // namespace

QObject* GetMainFrameWindow()
{
    std::lock_guard<std::mutex> guard(g_lockMainFrame);
    return g_pMainFrame.data();
}

void SetMainFrameWindow(QObject* pMainFrame)
{
    std::lock_guard<std::mutex> guard(g_lockMainFrame);
    g_pMainFrame = pMainFrame;
}
