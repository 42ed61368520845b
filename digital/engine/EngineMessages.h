#pragma once

// The registered messages the engine posts or sends, by their registered names.

#include "station/core/RegisteredMessage.h"

namespace glyphcast::EngineMsg {

inline unsigned int QueueSize() { return RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgQueueSize")); }
inline unsigned int SoundData() { return RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgSoundData")); }
inline unsigned int InputFileProgress() { return RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgInputFileProgress")); }
inline unsigned int OutputFileProgress() { return RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgOutputFileProgress")); }
inline unsigned int RxChar() { return RegisteredMessage::Register(QStringLiteral("RegisteredMessage::m_nMsgMultiModeRxChar")); }
inline unsigned int TxState() { return RegisteredMessage::Register(QStringLiteral("RegisteredMessage::m_nMsgMultiModeTxState")); }
inline unsigned int MessageBox() { return RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgMessageBox")); }
inline unsigned int BatchOn() { return RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgBatchOn")); }

}  // namespace glyphcast::EngineMsg
