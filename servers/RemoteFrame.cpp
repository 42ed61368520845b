#include "servers/RemoteFrame.h"

#include "platform/CodePage.h"

namespace remote {

namespace {

void EnsureSize(QByteArray& aby, int nSize)
{
    if (aby.size() < nSize)
        aby.append(nSize - static_cast<int>(aby.size()), '\0');
}

uint8_t ByteAt(const QByteArray& aby, int nOffset)
{
    return nOffset >= 0 && nOffset < aby.size() ? static_cast<uint8_t>(aby.at(nOffset)) : 0;
}

}  // namespace

bool IsValidFrameLength(uint32_t nLength)
{
    return nLength >= static_cast<uint32_t>(kHeaderLength) && nLength <= kMaxFrameLength;
}

HeaderCheck CheckHeader(const char* pData, qsizetype nSize, FrameHeader& header)
{
    if (nSize < kHeaderLength)
        return HeaderCheck::Incomplete;
    const QByteArray aby = QByteArray::fromRawData(pData, kHeaderLength);
    header.nLength = GetU32(aby, 0);
    header.nMagic = GetU32(aby, 4);
    header.nCommand = GetU32(aby, 8);
    return IsValidFrameLength(header.nLength) ? HeaderCheck::Valid : HeaderCheck::Invalid;
}

HeaderCheck CheckHeader(const QByteArray& abyData, FrameHeader& header)
{
    return CheckHeader(abyData.constData(), abyData.size(), header);
}

void WriteHeader(QByteArray& abyFrame, uint32_t nCommand, uint32_t nMagic)
{
    EnsureSize(abyFrame, kHeaderLength);
    PutU32(abyFrame, 0, static_cast<uint32_t>(abyFrame.size()));
    PutU32(abyFrame, 4, nMagic);
    PutU32(abyFrame, 8, nCommand);
}

int RequestLength(uint32_t nCommand, int nDataLength)
{
    switch (nCommand) {
    case kLogin:
        return kLoginRecordLength;
    case kListPorts:
        return kPortListRecordLength;
    case kOpenPort:
    case kIoControl:
    case kSetEventMask:
    case kPurge:
    case kSetState:
    case kSetTimeouts:
    case kClosePort:
    case kEscape:
        return kComRecordLength;
    case kRead:
        return kReadRequestLength;
    case kReadUntil:
        return kReadUntilRequestLength;
    case kWrite:
    case kWriteNoReply:
        return kWriteRecordHeaderLength + nDataLength;
    case kStatusText:
        return kStatusTextRecordLength;
    case kServerLog:
    case kRestart:
        return kHeaderLength;
    default:
        return -1;
    }
}

int ReplyCapacity(uint32_t nCommand)
{
    switch (nCommand) {
    case kRead:
    case kReadUntil:
        return kReadReplyHeaderLength + kMaxDataLength;
    case kWrite:
        return kWriteRecordHeaderLength + kMaxDataLength;
    case kWriteNoReply:
    case kEscape:
    case kStatusText:
        return 0;
    case kServerLog:
        return kServerLogReplyLength;
    default:
        return RequestLength(nCommand);
    }
}

bool HasReply(uint32_t nCommand)
{
    return ReplyCapacity(nCommand) > 0;
}

void PutU32(QByteArray& aby, int nOffset, uint32_t nValue)
{
    EnsureSize(aby, nOffset + 4);
    for (int i = 0; i < 4; ++i)
        aby[nOffset + i] = static_cast<char>((nValue >> (8 * i)) & 0xFF);
}

uint32_t GetU32(const QByteArray& aby, int nOffset)
{
    uint32_t n = 0;
    for (int i = 3; i >= 0; --i)
        n = (n << 8) | ByteAt(aby, nOffset + i);
    return n;
}

void PutU16(QByteArray& aby, int nOffset, uint16_t nValue)
{
    EnsureSize(aby, nOffset + 2);
    aby[nOffset] = static_cast<char>(nValue & 0xFF);
    aby[nOffset + 1] = static_cast<char>(nValue >> 8);
}

uint16_t GetU16(const QByteArray& aby, int nOffset)
{
    return static_cast<uint16_t>(ByteAt(aby, nOffset) | (ByteAt(aby, nOffset + 1) << 8));
}

void PutBytesText(QByteArray& aby, int nOffset, int nField, const QByteArray& abyText)
{
    EnsureSize(aby, nOffset + nField);
    const QByteArray abyCut = abyText.left(nField - 1);
    for (int i = 0; i < nField; ++i)
        aby[nOffset + i] = i < abyCut.size() ? abyCut.at(i) : '\0';
}

QByteArray GetBytesText(const QByteArray& aby, int nOffset, int nField)
{
    if (nOffset >= aby.size())
        return {};
    QByteArray abyField = aby.mid(nOffset, nField);
    const qsizetype nEnd = abyField.indexOf('\0');
    if (nEnd >= 0)
        abyField.truncate(nEnd);
    return abyField;
}

void PutText(QByteArray& aby, int nOffset, int nField, const QString& strText)
{
    PutBytesText(aby, nOffset, nField, platform::StringToAnsi(strText));
}

QString GetText(const QByteArray& aby, int nOffset, int nField)
{
    return platform::AnsiToString(GetBytesText(aby, nOffset, nField));
}

}  // namespace remote

using namespace remote;

bool SerialDcb::IsUsable() const
{
    return BaudRate > 0 && ByteSize >= 5 && ByteSize <= 8 && Parity <= SpaceParity && StopBits <= TwoStopBits &&
           fDtrControl <= DtrControlHandshake && fRtsControl <= RtsControlToggle;
}

QByteArray EncodeDcb(const SerialDcb& dcb)
{
    QByteArray aby(kSerialDcbLength, '\0');
    PutU32(aby, 0, dcb.DCBlength);
    PutU32(aby, 4, dcb.BaudRate);
    uint32_t nBits = 0;
    nBits |= dcb.fBinary ? 1u << 0 : 0;
    nBits |= dcb.fParity ? 1u << 1 : 0;
    nBits |= dcb.fOutxCtsFlow ? 1u << 2 : 0;
    nBits |= dcb.fOutxDsrFlow ? 1u << 3 : 0;
    nBits |= static_cast<uint32_t>(dcb.fDtrControl & 3) << 4;
    nBits |= dcb.fDsrSensitivity ? 1u << 6 : 0;
    nBits |= dcb.fTXContinueOnXoff ? 1u << 7 : 0;
    nBits |= dcb.fOutX ? 1u << 8 : 0;
    nBits |= dcb.fInX ? 1u << 9 : 0;
    nBits |= dcb.fErrorChar ? 1u << 10 : 0;
    nBits |= dcb.fNull ? 1u << 11 : 0;
    nBits |= static_cast<uint32_t>(dcb.fRtsControl & 3) << 12;
    nBits |= dcb.fAbortOnError ? 1u << 14 : 0;
    PutU32(aby, 8, nBits);
    PutU16(aby, 14, dcb.XonLim);
    PutU16(aby, 16, dcb.XoffLim);
    aby[18] = static_cast<char>(dcb.ByteSize);
    aby[19] = static_cast<char>(dcb.Parity);
    aby[20] = static_cast<char>(dcb.StopBits);
    aby[21] = dcb.XonChar;
    aby[22] = dcb.XoffChar;
    aby[23] = dcb.ErrorChar;
    aby[24] = dcb.EofChar;
    aby[25] = dcb.EvtChar;
    return aby;
}

std::optional<SerialDcb> DecodeDcb(const QByteArray& aby, int nOffset)
{
    if (nOffset < 0 || aby.size() < nOffset + kSerialDcbLength)
        return std::nullopt;
    const QByteArray b = aby.mid(nOffset, kSerialDcbLength);
    SerialDcb dcb;
    dcb.DCBlength = GetU32(b, 0);
    dcb.BaudRate = GetU32(b, 4);
    const uint32_t nBits = GetU32(b, 8);
    dcb.fBinary = nBits & (1u << 0);
    dcb.fParity = nBits & (1u << 1);
    dcb.fOutxCtsFlow = nBits & (1u << 2);
    dcb.fOutxDsrFlow = nBits & (1u << 3);
    dcb.fDtrControl = static_cast<uint8_t>((nBits >> 4) & 3);
    dcb.fDsrSensitivity = nBits & (1u << 6);
    dcb.fTXContinueOnXoff = nBits & (1u << 7);
    dcb.fOutX = nBits & (1u << 8);
    dcb.fInX = nBits & (1u << 9);
    dcb.fErrorChar = nBits & (1u << 10);
    dcb.fNull = nBits & (1u << 11);
    dcb.fRtsControl = static_cast<uint8_t>((nBits >> 12) & 3);
    dcb.fAbortOnError = nBits & (1u << 14);
    dcb.XonLim = GetU16(b, 14);
    dcb.XoffLim = GetU16(b, 16);
    dcb.ByteSize = static_cast<uint8_t>(b.at(18));
    dcb.Parity = static_cast<uint8_t>(b.at(19));
    dcb.StopBits = static_cast<uint8_t>(b.at(20));
    dcb.XonChar = b.at(21);
    dcb.XoffChar = b.at(22);
    dcb.ErrorChar = b.at(23);
    dcb.EofChar = b.at(24);
    dcb.EvtChar = b.at(25);
    return dcb;
}

QByteArray EncodeTimeouts(const SerialTimeouts& t)
{
    QByteArray aby(kSerialTimeoutsLength, '\0');
    PutU32(aby, 0, t.ReadIntervalTimeout);
    PutU32(aby, 4, t.ReadTotalTimeoutMultiplier);
    PutU32(aby, 8, t.ReadTotalTimeoutConstant);
    PutU32(aby, 12, t.WriteTotalTimeoutMultiplier);
    PutU32(aby, 16, t.WriteTotalTimeoutConstant);
    return aby;
}

std::optional<SerialTimeouts> DecodeTimeouts(const QByteArray& aby, int nOffset)
{
    if (nOffset < 0 || aby.size() < nOffset + kSerialTimeoutsLength)
        return std::nullopt;
    SerialTimeouts t;
    t.ReadIntervalTimeout = GetU32(aby, nOffset);
    t.ReadTotalTimeoutMultiplier = GetU32(aby, nOffset + 4);
    t.ReadTotalTimeoutConstant = GetU32(aby, nOffset + 8);
    t.WriteTotalTimeoutMultiplier = GetU32(aby, nOffset + 12);
    t.WriteTotalTimeoutConstant = GetU32(aby, nOffset + 16);
    return t;
}

// ---- port record ----

namespace {
constexpr int kComPortName = 12;
constexpr int kComPortKind = 44;
constexpr int kComAccess = 48;
constexpr int kComDisposition = 52;
constexpr int kComIoCode = 56;
constexpr int kComIoInput = 60;
constexpr int kComIoInputLength = 124;
constexpr int kComOutputLength = 192;
constexpr int kComBytesReturned = 196;
constexpr int kComPurgeOrEscape = 200;
constexpr int kComEventMask = 204;
constexpr int kComDcb = 208;
constexpr int kComTimeouts = 236;
constexpr int kComHandle = 256;
constexpr int kComResult = 260;
constexpr int kComError = 264;
}  // namespace

QByteArray RemoteComRecord::Encode() const
{
    QByteArray aby(kComRecordLength, '\0');
    PutText(aby, kComPortName, kPortNameField, strPortName);
    PutU32(aby, kComPortKind, nPortKind);
    PutU32(aby, kComAccess, nDesiredAccess);
    PutU32(aby, kComDisposition, nCreationDisposition);
    PutU32(aby, kComIoCode, nIoControlCode);
    const QByteArray abyInput = abyIoInput.left(kIoInputField);
    aby.replace(kComIoInput, static_cast<int>(abyInput.size()), abyInput);
    PutU32(aby, kComIoInputLength, static_cast<uint32_t>(abyInput.size()));
    PutU32(aby, kComOutputLength, nOutputLength);
    PutU32(aby, kComBytesReturned, nBytesReturned);
    PutU32(aby, kComPurgeOrEscape, nPurgeOrEscape);
    PutU32(aby, kComEventMask, nEventMask);
    aby.replace(kComDcb, kSerialDcbLength, EncodeDcb(dcb));
    aby.replace(kComTimeouts, kSerialTimeoutsLength, EncodeTimeouts(timeouts));
    PutU32(aby, kComHandle, nHandle);
    PutU32(aby, kComResult, nResult);
    PutText(aby, kComError, kErrorTextField, strError);
    WriteHeader(aby, nCommand, nMagic);
    return aby;
}

std::optional<RemoteComRecord> RemoteComRecord::Decode(const QByteArray& abyFrame)
{
    if (abyFrame.size() < kComRecordLength)
        return std::nullopt;
    const uint32_t nInputLength = GetU32(abyFrame, kComIoInputLength);
    if (nInputLength > static_cast<uint32_t>(kIoInputField))
        return std::nullopt;
    RemoteComRecord r;
    r.nMagic = GetU32(abyFrame, 4);
    r.nCommand = GetU32(abyFrame, 8);
    r.strPortName = GetText(abyFrame, kComPortName, kPortNameField);
    r.nPortKind = GetU32(abyFrame, kComPortKind);
    r.nDesiredAccess = GetU32(abyFrame, kComAccess);
    r.nCreationDisposition = GetU32(abyFrame, kComDisposition);
    r.nIoControlCode = GetU32(abyFrame, kComIoCode);
    r.abyIoInput = abyFrame.mid(kComIoInput, static_cast<int>(nInputLength));
    r.nOutputLength = GetU32(abyFrame, kComOutputLength);
    r.nBytesReturned = GetU32(abyFrame, kComBytesReturned);
    r.nPurgeOrEscape = GetU32(abyFrame, kComPurgeOrEscape);
    r.nEventMask = GetU32(abyFrame, kComEventMask);
    r.dcb = *DecodeDcb(abyFrame, kComDcb);
    r.timeouts = *DecodeTimeouts(abyFrame, kComTimeouts);
    r.nHandle = GetU32(abyFrame, kComHandle);
    r.nResult = GetU32(abyFrame, kComResult);
    r.strError = GetText(abyFrame, kComError, kErrorTextField);
    return r;
}

// ---- read record ----

QByteArray RemoteReadRecord::EncodeRequest() const
{
    QByteArray aby(nCommand == kReadUntil ? kReadUntilRequestLength : kReadRequestLength, '\0');
    PutU32(aby, 12, nHandle);
    PutU32(aby, 16, nWanted);
    if (nCommand == kReadUntil)
        aby[20] = static_cast<char>(nTerminator);
    WriteHeader(aby, nCommand, nMagic);
    return aby;
}

QByteArray RemoteReadRecord::EncodeReply() const
{
    QByteArray aby(kReadReplyHeaderLength, '\0');
    PutU32(aby, 12, nHandle);
    PutU32(aby, 16, nWanted);
    aby[20] = static_cast<char>(nTerminator);
    PutU32(aby, 24, nBytesRead);
    PutU32(aby, 28, nResult);
    aby += abyData.left(kMaxDataLength);
    WriteHeader(aby, nCommand, nMagic);
    return aby;
}

std::optional<RemoteReadRecord> RemoteReadRecord::DecodeRequest(const QByteArray& abyFrame)
{
    const uint32_t nCommand = GetU32(abyFrame, 8);
    if (nCommand != kRead && nCommand != kReadUntil)
        return std::nullopt;
    if (abyFrame.size() < RequestLength(nCommand))
        return std::nullopt;
    RemoteReadRecord r;
    r.nCommand = nCommand;
    r.nMagic = GetU32(abyFrame, 4);
    r.nHandle = GetU32(abyFrame, 12);
    r.nWanted = GetU32(abyFrame, 16);
    r.nTerminator = nCommand == kReadUntil ? static_cast<uint8_t>(abyFrame.at(20)) : 0;
    return r;
}

std::optional<RemoteReadRecord> RemoteReadRecord::DecodeReply(const QByteArray& abyFrame)
{
    if (abyFrame.size() < kReadReplyHeaderLength)
        return std::nullopt;
    RemoteReadRecord r;
    r.nMagic = GetU32(abyFrame, 4);
    r.nCommand = GetU32(abyFrame, 8);
    r.nHandle = GetU32(abyFrame, 12);
    r.nWanted = GetU32(abyFrame, 16);
    r.nTerminator = static_cast<uint8_t>(abyFrame.at(20));
    r.nBytesRead = GetU32(abyFrame, 24);
    r.nResult = GetU32(abyFrame, 28);
    const qsizetype nAvailable = abyFrame.size() - kReadReplyHeaderLength;
    r.abyData = abyFrame.mid(kReadReplyHeaderLength, static_cast<int>(std::min<qsizetype>(nAvailable, r.nBytesRead)));
    return r;
}

// ---- write record ----

QByteArray RemoteWriteRecord::EncodeRequest() const
{
    QByteArray aby(kWriteRecordHeaderLength, '\0');
    const QByteArray abyCut = abyData.left(kMaxDataLength);
    PutU32(aby, 12, nHandle);
    PutU32(aby, 16, static_cast<uint32_t>(abyCut.size()));
    PutU32(aby, 44, nResult);
    aby += abyCut;
    WriteHeader(aby, nCommand, nMagic);
    return aby;
}

QByteArray RemoteWriteRecord::EncodeReply() const
{
    QByteArray aby(kWriteRecordHeaderLength, '\0');
    PutU32(aby, 12, nHandle);
    PutU32(aby, 16, nLength);
    PutU32(aby, 20, nBytesWritten);
    const QByteArray abyOv = abyOverlapped.left(20);
    aby.replace(24, static_cast<int>(abyOv.size()), abyOv);
    PutU32(aby, 44, nResult);
    WriteHeader(aby, nCommand, nMagic);
    return aby;
}

std::optional<RemoteWriteRecord> RemoteWriteRecord::DecodeRequest(const QByteArray& abyFrame)
{
    const uint32_t nCommand = GetU32(abyFrame, 8);
    if ((nCommand != kWrite && nCommand != kWriteNoReply) || abyFrame.size() < kWriteRecordHeaderLength)
        return std::nullopt;
    const uint32_t nLength = GetU32(abyFrame, 16);
    if (nLength > static_cast<uint32_t>(kMaxDataLength) ||
        abyFrame.size() != kWriteRecordHeaderLength + static_cast<qsizetype>(nLength))
        return std::nullopt;
    std::optional<RemoteWriteRecord> r = DecodeReply(abyFrame);  // the fixed fields
    r->abyData = abyFrame.mid(kWriteRecordHeaderLength);
    return r;
}

std::optional<RemoteWriteRecord> RemoteWriteRecord::DecodeReply(const QByteArray& abyFrame)
{
    if (abyFrame.size() < kWriteRecordHeaderLength)
        return std::nullopt;
    RemoteWriteRecord r;
    r.nMagic = GetU32(abyFrame, 4);
    r.nCommand = GetU32(abyFrame, 8);
    r.nHandle = GetU32(abyFrame, 12);
    r.nLength = GetU32(abyFrame, 16);
    r.nBytesWritten = GetU32(abyFrame, 20);
    r.abyOverlapped = abyFrame.mid(24, 20);
    r.nResult = GetU32(abyFrame, 44);
    return r;
}

// ---- login, port list, status text, server log ----

QByteArray RemoteLoginRecord::Encode() const
{
    QByteArray aby(kLoginRecordLength, '\0');
    PutU32(aby, 12, nResult);
    PutText(aby, 16, kUserField, strUser);
    PutText(aby, 80, kPasswordField, strPassword);
    PutText(aby, 144, kLoginTextField, strText);
    PutText(aby, 656, kServerInfoField, strServerInfo);
    WriteHeader(aby, kLogin, nMagic);
    return aby;
}

std::optional<RemoteLoginRecord> RemoteLoginRecord::Decode(const QByteArray& abyFrame)
{
    if (abyFrame.size() < kLoginRecordLength)
        return std::nullopt;
    RemoteLoginRecord r;
    r.nMagic = GetU32(abyFrame, 4);
    r.nResult = GetU32(abyFrame, 12);
    r.strUser = GetText(abyFrame, 16, kUserField);
    r.strPassword = GetText(abyFrame, 80, kPasswordField);
    r.strText = GetText(abyFrame, 144, kLoginTextField);
    r.strServerInfo = GetText(abyFrame, 656, kServerInfoField);
    return r;
}

QByteArray RemotePortListRecord::Encode() const
{
    QByteArray aby(kPortListRecordLength, '\0');
    PutU32(aby, 12, nResult);
    PutText(aby, 16, kPortListField, strPorts);
    WriteHeader(aby, kListPorts, nMagic);
    return aby;
}

std::optional<RemotePortListRecord> RemotePortListRecord::Decode(const QByteArray& abyFrame)
{
    if (abyFrame.size() < kPortListRecordLength)
        return std::nullopt;
    RemotePortListRecord r;
    r.nMagic = GetU32(abyFrame, 4);
    r.nResult = GetU32(abyFrame, 12);
    r.strPorts = GetText(abyFrame, 16, kPortListField);
    return r;
}

QByteArray RemoteStatusTextRecord::Encode() const
{
    QByteArray aby(kStatusTextRecordLength, '\0');
    PutU32(aby, 12, 1);
    PutU32(aby, 16, 1);
    PutText(aby, 20, kPortNameField, strPortName);
    PutText(aby, 52, kStatusTextField, strText);
    WriteHeader(aby, kStatusText, nMagic);
    return aby;
}

std::optional<RemoteStatusTextRecord> RemoteStatusTextRecord::Decode(const QByteArray& abyFrame)
{
    if (abyFrame.size() < kStatusTextRecordLength)
        return std::nullopt;
    RemoteStatusTextRecord r;
    r.nMagic = GetU32(abyFrame, 4);
    r.strPortName = GetText(abyFrame, 20, kPortNameField);
    r.strText = GetText(abyFrame, 52, kStatusTextField);
    return r;
}

QByteArray RemoteServerLogRecord::Encode() const
{
    QByteArray abyText = abyLog;
    bool bCut = bTruncated;
    if (abyText.size() > kMaxServerLogText) {
        abyText = abyText.right(kMaxServerLogText);
        // Start at a whole line when there is one.
        const qsizetype nLineEnd = abyText.indexOf('\n');
        if (nLineEnd >= 0 && nLineEnd + 1 < abyText.size())
            abyText.remove(0, nLineEnd + 1);
        bCut = true;
    }
    abyText.replace('\0', ' ');
    QByteArray aby(kServerLogReplyHeaderLength, '\0');
    PutU32(aby, 12, bCut ? 1 : 0);
    aby += abyText;
    aby += '\0';
    WriteHeader(aby, kServerLog, nMagic);
    return aby;
}

std::optional<RemoteServerLogRecord> RemoteServerLogRecord::Decode(const QByteArray& abyFrame)
{
    if (abyFrame.size() < kServerLogReplyHeaderLength)
        return std::nullopt;
    RemoteServerLogRecord r;
    r.nMagic = GetU32(abyFrame, 4);
    r.bTruncated = GetU32(abyFrame, 12) != 0;
    r.abyLog = GetBytesText(abyFrame, kServerLogReplyHeaderLength, static_cast<int>(abyFrame.size()) - kServerLogReplyHeaderLength);
    return r;
}
