#include "rig/cat/RigMessages.h"

#include "station/core/RegisteredMessage.h"

#include <mutex>
#include <QPointer>
#include <QThread>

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

}  // namespace RigMessages

namespace {
std::mutex g_lockMainFrame;
QPointer<QObject> g_pMainFrame;
std::mutex g_lockMessageBox;
EngineMessageBox g_fnMessageBox;
}  // namespace

void SetEngineMessageBox(EngineMessageBox fnBox)
{
    std::lock_guard<std::mutex> guard(g_lockMessageBox);
    g_fnMessageBox = std::move(fnBox);
}

void ShowEngineMessageBox(QObject* pOwner, const QString& strCaption, const QString& strText, EngineMessageIcon eIcon)
{
    EngineMessageBox fnBox;
    {
        std::lock_guard<std::mutex> guard(g_lockMessageBox);
        fnBox = g_fnMessageBox;
    }
    if (!fnBox)
        return;
    if (!pOwner || pOwner->thread() == QThread::currentThread()) {
        fnBox(strCaption, strText, eIcon);
        return;
    }
    // Runs on the owner's thread when its event loop comes round; dropped when it is gone.
    QMetaObject::invokeMethod(
        pOwner, [fnBox, strCaption, strText, eIcon] { fnBox(strCaption, strText, eIcon); }, Qt::QueuedConnection);
}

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
