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
ZLV_CONTROL_MESSAGE(LoadDefaults, QStringLiteral("RegisteredMessage::nMsgLoadDefaults"))
ZLV_CONTROL_MESSAGE(SaveScheme, QStringLiteral("RegisteredMessage::nMsgSaveScheme"))
ZLV_CONTROL_MESSAGE(RenameScheme, QStringLiteral("RegisteredMessage::nMsgRenameScheme"))
ZLV_CONTROL_MESSAGE(LoadFromFile, QStringLiteral("RegisteredMessage::nMsgLoadFromFile"))
ZLV_CONTROL_MESSAGE(SaveToFile, QStringLiteral("RegisteredMessage::nMsgSaveToFile"))
ZLV_CONTROL_MESSAGE(Select, QStringLiteral("RegisteredMessage::nMsgSelect"))
ZLV_CONTROL_MESSAGE(Restart, QStringLiteral("RegisteredMessage::nMsgRestart"))
ZLV_CONTROL_MESSAGE(UpdateAdv, QStringLiteral("RegisteredMessage::nMsgUpdateAdv"))
ZLV_CONTROL_MESSAGE(RefreshAdv, QStringLiteral("RegisteredMessage::nMsgRefreshAdv"))
ZLV_CONTROL_MESSAGE(RestartSheet, QStringLiteral("RegisteredMessage::nMsgRestartSheet"))

#undef ZLV_CONTROL_MESSAGE

}  // namespace ControlMessages
