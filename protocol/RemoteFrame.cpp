#include "protocol/RemoteFrame.h"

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
    header.nLength = GetU32(aby, header::kLength);
    header.nMagic = GetU32(aby, header::kMagic);
    header.nCommand = GetU32(aby, header::kCommand);
    return IsValidFrameLength(header.nLength) ? HeaderCheck::Valid : HeaderCheck::Invalid;
}

HeaderCheck CheckHeader(const QByteArray& abyData, FrameHeader& header)
{
    return CheckHeader(abyData.constData(), abyData.size(), header);
}

void WriteHeader(QByteArray& abyFrame, uint32_t nCommand, uint32_t nMagic)
{
    EnsureSize(abyFrame, kHeaderLength);
    PutU32(abyFrame, header::kLength, static_cast<uint32_t>(abyFrame.size()));
    PutU32(abyFrame, header::kMagic, nMagic);
    PutU32(abyFrame, header::kCommand, nCommand);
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
    PutU32(aby, dcb::kLength, dcb.DCBlength);
    PutU32(aby, dcb::kBaudRate, dcb.BaudRate);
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
    PutU32(aby, dcb::kBits, nBits);
    PutU16(aby, dcb::kXonLim, dcb.XonLim);
    PutU16(aby, dcb::kXoffLim, dcb.XoffLim);
    aby[dcb::kByteSize] = static_cast<char>(dcb.ByteSize);
    aby[dcb::kParity] = static_cast<char>(dcb.Parity);
    aby[dcb::kStopBits] = static_cast<char>(dcb.StopBits);
    aby[dcb::kXonChar] = dcb.XonChar;
    aby[dcb::kXoffChar] = dcb.XoffChar;
    aby[dcb::kErrorChar] = dcb.ErrorChar;
    aby[dcb::kEofChar] = dcb.EofChar;
    aby[dcb::kEvtChar] = dcb.EvtChar;
    return aby;
}

std::optional<SerialDcb> DecodeDcb(const QByteArray& aby, int nOffset)
{
    if (nOffset < 0 || aby.size() < nOffset + kSerialDcbLength)
        return std::nullopt;
    const QByteArray b = aby.mid(nOffset, kSerialDcbLength);
    SerialDcb dcb;
    dcb.DCBlength = GetU32(b, dcb::kLength);
    dcb.BaudRate = GetU32(b, dcb::kBaudRate);
    const uint32_t nBits = GetU32(b, dcb::kBits);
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
    dcb.XonLim = GetU16(b, dcb::kXonLim);
    dcb.XoffLim = GetU16(b, dcb::kXoffLim);
    dcb.ByteSize = static_cast<uint8_t>(b.at(dcb::kByteSize));
    dcb.Parity = static_cast<uint8_t>(b.at(dcb::kParity));
    dcb.StopBits = static_cast<uint8_t>(b.at(dcb::kStopBits));
    dcb.XonChar = b.at(dcb::kXonChar);
    dcb.XoffChar = b.at(dcb::kXoffChar);
    dcb.ErrorChar = b.at(dcb::kErrorChar);
    dcb.EofChar = b.at(dcb::kEofChar);
    dcb.EvtChar = b.at(dcb::kEvtChar);
    return dcb;
}

QByteArray EncodeTimeouts(const SerialTimeouts& t)
{
    QByteArray aby(kSerialTimeoutsLength, '\0');
    PutU32(aby, timeouts::kReadInterval, t.ReadIntervalTimeout);
    PutU32(aby, timeouts::kReadMultiplier, t.ReadTotalTimeoutMultiplier);
    PutU32(aby, timeouts::kReadConstant, t.ReadTotalTimeoutConstant);
    PutU32(aby, timeouts::kWriteMultiplier, t.WriteTotalTimeoutMultiplier);
    PutU32(aby, timeouts::kWriteConstant, t.WriteTotalTimeoutConstant);
    return aby;
}

std::optional<SerialTimeouts> DecodeTimeouts(const QByteArray& aby, int nOffset)
{
    if (nOffset < 0 || aby.size() < nOffset + kSerialTimeoutsLength)
        return std::nullopt;
    SerialTimeouts t;
    t.ReadIntervalTimeout = GetU32(aby, nOffset + timeouts::kReadInterval);
    t.ReadTotalTimeoutMultiplier = GetU32(aby, nOffset + timeouts::kReadMultiplier);
    t.ReadTotalTimeoutConstant = GetU32(aby, nOffset + timeouts::kReadConstant);
    t.WriteTotalTimeoutMultiplier = GetU32(aby, nOffset + timeouts::kWriteMultiplier);
    t.WriteTotalTimeoutConstant = GetU32(aby, nOffset + timeouts::kWriteConstant);
    return t;
}

// ---- port record ----

QByteArray RemoteComRecord::Encode() const
{
    QByteArray aby(kComRecordLength, '\0');
    PutText(aby, com::kPortName, kPortNameField, strPortName);
    PutU32(aby, com::kPortKind, nPortKind);
    PutU32(aby, com::kAccess, nDesiredAccess);
    PutU32(aby, com::kDisposition, nCreationDisposition);
    PutU32(aby, com::kIoCode, nIoControlCode);
    const QByteArray abyInput = abyIoInput.left(kIoInputField);
    aby.replace(com::kIoInput, static_cast<int>(abyInput.size()), abyInput);
    PutU32(aby, com::kIoInputLength, static_cast<uint32_t>(abyInput.size()));
    PutU32(aby, com::kOutputLength, nOutputLength);
    PutU32(aby, com::kBytesReturned, nBytesReturned);
    PutU32(aby, com::kPurgeOrEscape, nPurgeOrEscape);
    PutU32(aby, com::kEventMask, nEventMask);
    aby.replace(com::kDcb, kSerialDcbLength, EncodeDcb(dcb));
    aby.replace(com::kTimeouts, kSerialTimeoutsLength, EncodeTimeouts(timeouts));
    PutU32(aby, com::kHandle, nHandle);
    PutU32(aby, com::kResult, nResult);
    PutText(aby, com::kError, kErrorTextField, strError);
    WriteHeader(aby, nCommand, nMagic);
    return aby;
}

std::optional<RemoteComRecord> RemoteComRecord::Decode(const QByteArray& abyFrame)
{
    if (abyFrame.size() < kComRecordLength)
        return std::nullopt;
    const uint32_t nInputLength = GetU32(abyFrame, com::kIoInputLength);
    if (nInputLength > static_cast<uint32_t>(kIoInputField))
        return std::nullopt;
    RemoteComRecord r;
    r.nMagic = GetU32(abyFrame, header::kMagic);
    r.nCommand = GetU32(abyFrame, header::kCommand);
    r.strPortName = GetText(abyFrame, com::kPortName, kPortNameField);
    r.nPortKind = GetU32(abyFrame, com::kPortKind);
    r.nDesiredAccess = GetU32(abyFrame, com::kAccess);
    r.nCreationDisposition = GetU32(abyFrame, com::kDisposition);
    r.nIoControlCode = GetU32(abyFrame, com::kIoCode);
    r.abyIoInput = abyFrame.mid(com::kIoInput, static_cast<int>(nInputLength));
    r.nOutputLength = GetU32(abyFrame, com::kOutputLength);
    r.nBytesReturned = GetU32(abyFrame, com::kBytesReturned);
    r.nPurgeOrEscape = GetU32(abyFrame, com::kPurgeOrEscape);
    r.nEventMask = GetU32(abyFrame, com::kEventMask);
    r.dcb = *DecodeDcb(abyFrame, com::kDcb);
    r.timeouts = *DecodeTimeouts(abyFrame, com::kTimeouts);
    r.nHandle = GetU32(abyFrame, com::kHandle);
    r.nResult = GetU32(abyFrame, com::kResult);
    r.strError = GetText(abyFrame, com::kError, kErrorTextField);
    return r;
}

// ---- read record ----

QByteArray RemoteReadRecord::EncodeRequest() const
{
    QByteArray aby(nCommand == kReadUntil ? kReadUntilRequestLength : kReadRequestLength, '\0');
    PutU32(aby, readrec::kHandle, nHandle);
    PutU32(aby, readrec::kWanted, nWanted);
    if (nCommand == kReadUntil)
        aby[readrec::kTerminator] = static_cast<char>(nTerminator);
    WriteHeader(aby, nCommand, nMagic);
    return aby;
}

QByteArray RemoteReadRecord::EncodeReply() const
{
    QByteArray aby(kReadReplyHeaderLength, '\0');
    PutU32(aby, readrec::kHandle, nHandle);
    PutU32(aby, readrec::kWanted, nWanted);
    aby[readrec::kTerminator] = static_cast<char>(nTerminator);
    PutU32(aby, readrec::kBytesRead, nBytesRead);
    PutU32(aby, readrec::kResult, nResult);
    aby += abyData.left(kMaxDataLength);
    WriteHeader(aby, nCommand, nMagic);
    return aby;
}

std::optional<RemoteReadRecord> RemoteReadRecord::DecodeRequest(const QByteArray& abyFrame)
{
    const uint32_t nCommand = GetU32(abyFrame, header::kCommand);
    if (nCommand != kRead && nCommand != kReadUntil)
        return std::nullopt;
    if (abyFrame.size() < RequestLength(nCommand))
        return std::nullopt;
    RemoteReadRecord r;
    r.nCommand = nCommand;
    r.nMagic = GetU32(abyFrame, header::kMagic);
    r.nHandle = GetU32(abyFrame, readrec::kHandle);
    r.nWanted = GetU32(abyFrame, readrec::kWanted);
    r.nTerminator = nCommand == kReadUntil ? static_cast<uint8_t>(abyFrame.at(readrec::kTerminator)) : 0;
    return r;
}

std::optional<RemoteReadRecord> RemoteReadRecord::DecodeReply(const QByteArray& abyFrame)
{
    if (abyFrame.size() < kReadReplyHeaderLength)
        return std::nullopt;
    RemoteReadRecord r;
    r.nMagic = GetU32(abyFrame, header::kMagic);
    r.nCommand = GetU32(abyFrame, header::kCommand);
    r.nHandle = GetU32(abyFrame, readrec::kHandle);
    r.nWanted = GetU32(abyFrame, readrec::kWanted);
    r.nTerminator = static_cast<uint8_t>(abyFrame.at(readrec::kTerminator));
    r.nBytesRead = GetU32(abyFrame, readrec::kBytesRead);
    r.nResult = GetU32(abyFrame, readrec::kResult);
    const qsizetype nAvailable = abyFrame.size() - kReadReplyHeaderLength;
    r.abyData = abyFrame.mid(readrec::kData, static_cast<int>(std::min<qsizetype>(nAvailable, r.nBytesRead)));
    return r;
}

// ---- write record ----

QByteArray RemoteWriteRecord::EncodeRequest() const
{
    QByteArray aby(kWriteRecordHeaderLength, '\0');
    const QByteArray abyCut = abyData.left(kMaxDataLength);
    PutU32(aby, writerec::kHandle, nHandle);
    PutU32(aby, writerec::kLength, static_cast<uint32_t>(abyCut.size()));
    PutU32(aby, writerec::kResult, nResult);
    aby += abyCut;
    WriteHeader(aby, nCommand, nMagic);
    return aby;
}

QByteArray RemoteWriteRecord::EncodeReply() const
{
    QByteArray aby(kWriteRecordHeaderLength, '\0');
    PutU32(aby, writerec::kHandle, nHandle);
    PutU32(aby, writerec::kLength, nLength);
    PutU32(aby, writerec::kBytesWritten, nBytesWritten);
    const QByteArray abyOv = abyOverlapped.left(writerec::kOverlappedField);
    aby.replace(writerec::kOverlapped, static_cast<int>(abyOv.size()), abyOv);
    PutU32(aby, writerec::kResult, nResult);
    WriteHeader(aby, nCommand, nMagic);
    return aby;
}

std::optional<RemoteWriteRecord> RemoteWriteRecord::DecodeRequest(const QByteArray& abyFrame)
{
    const uint32_t nCommand = GetU32(abyFrame, header::kCommand);
    if ((nCommand != kWrite && nCommand != kWriteNoReply) || abyFrame.size() < kWriteRecordHeaderLength)
        return std::nullopt;
    const uint32_t nLength = GetU32(abyFrame, writerec::kLength);
    if (nLength > static_cast<uint32_t>(kMaxDataLength) ||
        abyFrame.size() != kWriteRecordHeaderLength + static_cast<qsizetype>(nLength))
        return std::nullopt;
    std::optional<RemoteWriteRecord> r = DecodeReply(abyFrame);  // the fixed fields
    r->abyData = abyFrame.mid(writerec::kData);
    return r;
}

std::optional<RemoteWriteRecord> RemoteWriteRecord::DecodeReply(const QByteArray& abyFrame)
{
    if (abyFrame.size() < kWriteRecordHeaderLength)
        return std::nullopt;
    RemoteWriteRecord r;
    r.nMagic = GetU32(abyFrame, header::kMagic);
    r.nCommand = GetU32(abyFrame, header::kCommand);
    r.nHandle = GetU32(abyFrame, writerec::kHandle);
    r.nLength = GetU32(abyFrame, writerec::kLength);
    r.nBytesWritten = GetU32(abyFrame, writerec::kBytesWritten);
    r.abyOverlapped = abyFrame.mid(writerec::kOverlapped, writerec::kOverlappedField);
    r.nResult = GetU32(abyFrame, writerec::kResult);
    return r;
}

// ---- login, port list, status text, server log ----

QByteArray RemoteLoginRecord::Encode() const
{
    QByteArray aby(kLoginRecordLength, '\0');
    PutU32(aby, login::kResult, nResult);
    PutText(aby, login::kUser, kUserField, strUser);
    PutText(aby, login::kPassword, kPasswordField, strPassword);
    PutText(aby, login::kText, kLoginTextField, strText);
    PutText(aby, login::kServerInfo, kServerInfoField, strServerInfo);
    WriteHeader(aby, kLogin, nMagic);
    return aby;
}

std::optional<RemoteLoginRecord> RemoteLoginRecord::Decode(const QByteArray& abyFrame)
{
    if (abyFrame.size() < kLoginRecordLength)
        return std::nullopt;
    RemoteLoginRecord r;
    r.nMagic = GetU32(abyFrame, header::kMagic);
    r.nResult = GetU32(abyFrame, login::kResult);
    r.strUser = GetText(abyFrame, login::kUser, kUserField);
    r.strPassword = GetText(abyFrame, login::kPassword, kPasswordField);
    r.strText = GetText(abyFrame, login::kText, kLoginTextField);
    r.strServerInfo = GetText(abyFrame, login::kServerInfo, kServerInfoField);
    return r;
}

QByteArray RemotePortListRecord::Encode() const
{
    QByteArray aby(kPortListRecordLength, '\0');
    PutU32(aby, portlist::kResult, nResult);
    PutText(aby, portlist::kPorts, kPortListField, strPorts);
    WriteHeader(aby, kListPorts, nMagic);
    return aby;
}

std::optional<RemotePortListRecord> RemotePortListRecord::Decode(const QByteArray& abyFrame)
{
    // A server sends the names and their terminating zero only (16 + text + 1 bytes), or
    // the whole record.
    if (abyFrame.size() < portlist::kPorts + 1)
        return std::nullopt;
    RemotePortListRecord r;
    r.nMagic = GetU32(abyFrame, header::kMagic);
    r.nResult = GetU32(abyFrame, portlist::kResult);
    r.strPorts = GetText(abyFrame, portlist::kPorts,
                         static_cast<int>(std::min<qsizetype>(abyFrame.size() - portlist::kPorts, kPortListField)));
    return r;
}

QByteArray RemoteStatusTextRecord::Encode() const
{
    QByteArray aby(kStatusTextRecordLength, '\0');
    PutU32(aby, status::kFixedOne, 1);
    PutU32(aby, status::kFixedTwo, 1);
    PutText(aby, status::kPortName, kPortNameField, strPortName);
    PutText(aby, status::kText, kStatusTextField, strText);
    WriteHeader(aby, kStatusText, nMagic);
    return aby;
}

std::optional<RemoteStatusTextRecord> RemoteStatusTextRecord::Decode(const QByteArray& abyFrame)
{
    if (abyFrame.size() < kStatusTextRecordLength)
        return std::nullopt;
    RemoteStatusTextRecord r;
    r.nMagic = GetU32(abyFrame, header::kMagic);
    r.strPortName = GetText(abyFrame, status::kPortName, kPortNameField);
    r.strText = GetText(abyFrame, status::kText, kStatusTextField);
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
    PutU32(aby, serverlog::kTruncated, bCut ? 1 : 0);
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
    r.nMagic = GetU32(abyFrame, header::kMagic);
    r.bTruncated = GetU32(abyFrame, serverlog::kTruncated) != 0;
    r.abyLog = GetBytesText(abyFrame, serverlog::kText, static_cast<int>(abyFrame.size()) - kServerLogReplyHeaderLength);
    return r;
}

namespace remote::serialsvr {

void PutWideName(QByteArray& aby, int nOffset, const QString& strName)
{
    const QString strCut = strName.left(kWideNameField / 2 - 1);
    for (int i = 0; i < kWideNameField / 2; ++i)
        PutU16(aby, nOffset + 2 * i, i < strCut.size() ? strCut[i].unicode() : 0);
}

QString GetWideName(const QByteArray& aby, int nOffset)
{
    QString str;
    for (int i = 0; i < kWideNameField / 2; ++i) {
        const uint16_t ch = GetU16(aby, nOffset + 2 * i);
        if (ch == 0)
            break;
        str.append(QChar(ch));
    }
    return str;
}

}  // namespace remote::serialsvr
