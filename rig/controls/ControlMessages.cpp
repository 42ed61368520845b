#include "rig/controls/ControlMessages.h"

#include "station/core/RegisteredMessage.h"

namespace ControlMessages {

#define ZLV_CONTROL_MESSAGE(fn, name)                                          \
    unsigned int fn()                                                          \
    {                                                                          \
        static const unsigned int nMsg = RegisteredMessage::Register(name);   \
        return nMsg;                                                           \
    }

ZLV_CONTROL_MESSAGE(SetFreq, QStringLiteral("RegisteredMessage::nMsgSetFreq"))
ZLV_CONTROL_MESSAGE(MenuMode, QStringLiteral("RegisteredMessage::nMsgMenuMode"))
ZLV_CONTROL_MESSAGE(MenuDropdown, QStringLiteral("RegisteredMessage::nMsgMenuDropdown"))
ZLV_CONTROL_MESSAGE(NewSettings, QStringLiteral("RegisteredMessage::nMsgNewSettings"))
ZLV_CONTROL_MESSAGE(Update, QStringLiteral("RegisteredMessage::nMsgUpdate"))
ZLV_CONTROL_MESSAGE(FullScreen, QStringLiteral("RegisteredMessage::nMsgFullScreen"))

#undef ZLV_CONTROL_MESSAGE

}  // namespace ControlMessages
