// The remote frame format: exact bytes at the documented offsets, round trips, and the
// header and record checks that protect a reader from a bad peer.
#include "protocol/RemoteFrame.h"
#include "testsupport/HexBytes.h"

#include <gtest/gtest.h>

using zlvtest::Hex;

using namespace remote;

namespace {

TEST(RemoteFrame, HeaderBytesAreLittleEndianWithMagic)
{
    QByteArray aby(20, '\x55');
    WriteHeader(aby, kOpenPort);
    EXPECT_EQ(aby.left(12), Hex("14 00 00 00 5A 4C 56 2A 02 00 00 00"));
    EXPECT_EQ(aby.mid(4, 4), QByteArray("ZLV*"));
    EXPECT_EQ(aby.mid(12), QByteArray(8, '\x55')) << "the body is left alone";

    QByteArray abyShort;
    WriteHeader(abyShort, kRestart, 0);
    EXPECT_EQ(abyShort, Hex("0C 00 00 00 00 00 00 00 10 00 00 00"));
}

struct SHeaderCase {
    const char* pszBytes;
    HeaderCheck eExpected;
};

class HeaderCheckTest : public testing::TestWithParam<SHeaderCase> {};

TEST_P(HeaderCheckTest, LengthOutsideTwelveTo65536IsInvalid)
{
    FrameHeader header;
    EXPECT_EQ(CheckHeader(Hex(GetParam().pszBytes), header), GetParam().eExpected) << GetParam().pszBytes;
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, HeaderCheckTest,
    testing::Values(SHeaderCase {"0C 00 00 00 5A 4C 56 2A 10 00 00 00", HeaderCheck::Valid},        // 12
                    SHeaderCase {"00 00 01 00 5A 4C 56 2A 0F 00 00 00", HeaderCheck::Valid},        // 65536
                    SHeaderCase {"01 00 01 00 5A 4C 56 2A 0F 00 00 00", HeaderCheck::Invalid},      // 65537
                    SHeaderCase {"0B 00 00 00 5A 4C 56 2A 00 00 00 00", HeaderCheck::Invalid},      // 11
                    SHeaderCase {"00 00 00 00 5A 4C 56 2A 00 00 00 00", HeaderCheck::Invalid},      // 0
                    SHeaderCase {"FF FF FF FF 5A 4C 56 2A 00 00 00 00", HeaderCheck::Invalid},      // 4 GiB
                    SHeaderCase {"0C 00 00 00 5A 4C 56 2A 10 00 00", HeaderCheck::Incomplete}));  // 11 bytes so far

TEST(RemoteFrame, HeaderFieldsAreDecoded)
{
    FrameHeader header;
    ASSERT_EQ(CheckHeader(Hex("08 02 00 00 78 56 34 12 09 00 00 00 FF"), header), HeaderCheck::Valid);
    EXPECT_EQ(header.nLength, 520u);
    EXPECT_EQ(header.nMagic, 0x12345678u);
    EXPECT_EQ(header.nCommand, 9u);
    EXPECT_STREQ(kInvalidHeaderText, "Invalid header");
}

TEST(RemoteFrame, CommandTableMatchesTheRecords)
{
    EXPECT_EQ(RequestLength(kLogin), 1680);
    EXPECT_EQ(RequestLength(kListPorts), 4112);
    for (uint32_t n : {kOpenPort, kIoControl, kSetEventMask, kPurge, kSetState, kSetTimeouts, kClosePort, kEscape})
        EXPECT_EQ(RequestLength(n), 520) << n;
    EXPECT_EQ(RequestLength(kRead), 20);
    EXPECT_EQ(RequestLength(kReadUntil), 21);
    EXPECT_EQ(RequestLength(kWrite, 5), 53);
    EXPECT_EQ(RequestLength(kWriteNoReply, 4096), 4144);
    EXPECT_EQ(RequestLength(kStatusText), 1076);
    EXPECT_EQ(RequestLength(kServerLog), 12);
    EXPECT_EQ(RequestLength(kRestart), 12);
    EXPECT_EQ(RequestLength(17), -1);

    EXPECT_EQ(ReplyCapacity(kRead), 4148);
    EXPECT_EQ(ReplyCapacity(kReadUntil), 4148);
    EXPECT_EQ(ReplyCapacity(kWrite), 4144);
    EXPECT_EQ(ReplyCapacity(kServerLog), 65044);
    EXPECT_EQ(ReplyCapacity(kRestart), 12);
    EXPECT_EQ(ReplyCapacity(kOpenPort), 520);
    for (uint32_t n : {kWriteNoReply, kEscape, kStatusText})
        EXPECT_FALSE(HasReply(n)) << n;
    EXPECT_TRUE(HasReply(kLogin));
}

// "9600,n,8,2" as a family of binary radios uses it: DTR enabled, RTS disabled, error
// character 0, end-of-file character 0x1A, both flow limits 1024.
SerialDcb YaesuDcb()
{
    SerialDcb dcb;
    dcb.BaudRate = 9600;
    dcb.fDtrControl = SerialDcb::DtrControlEnable;
    dcb.fRtsControl = SerialDcb::RtsControlDisable;
    dcb.XonLim = 1024;
    dcb.XoffLim = 1024;
    dcb.ByteSize = 8;
    dcb.Parity = SerialDcb::NoParity;
    dcb.StopBits = SerialDcb::TwoStopBits;
    dcb.XonChar = 0x11;
    dcb.XoffChar = 0x13;
    dcb.EofChar = 0x1A;
    return dcb;
}

TEST(RemoteFrame, DeviceControlBlockBytes)
{
    const QByteArray aby = EncodeDcb(YaesuDcb());
    ASSERT_EQ(aby.size(), 28);
    EXPECT_EQ(aby, Hex("1C 00 00 00 80 25 00 00 11 00 00 00 00 00 00 04 00 04 08 00 02 11 13 00 1A 00 00 00"));
    EXPECT_EQ(DecodeDcb(aby), YaesuDcb());

    // Every flag in its bit.
    SerialDcb all;
    all.fBinary = all.fParity = all.fOutxCtsFlow = all.fOutxDsrFlow = true;
    all.fDsrSensitivity = all.fTXContinueOnXoff = all.fOutX = all.fInX = true;
    all.fErrorChar = all.fNull = all.fAbortOnError = true;
    all.fDtrControl = SerialDcb::DtrControlHandshake;
    all.fRtsControl = SerialDcb::RtsControlToggle;
    EXPECT_EQ(GetU32(EncodeDcb(all), 8), 0x00007FEFu);
    EXPECT_EQ(DecodeDcb(EncodeDcb(all)), all);
    EXPECT_FALSE(DecodeDcb(aby.left(27)));
}

TEST(RemoteFrame, DcbUsableOnlyWithPortValues)
{
    EXPECT_TRUE(YaesuDcb().IsUsable());
    SerialDcb dcb = YaesuDcb();
    dcb.ByteSize = 9;
    EXPECT_FALSE(dcb.IsUsable());
    dcb = YaesuDcb();
    dcb.Parity = 5;
    EXPECT_FALSE(dcb.IsUsable());
    dcb = YaesuDcb();
    dcb.BaudRate = 0;
    EXPECT_FALSE(dcb.IsUsable());
}

TEST(RemoteFrame, TimeoutsBytes)
{
    const SerialTimeouts t {250, 500, 500, 500, 1000};
    EXPECT_EQ(EncodeTimeouts(t), Hex("FA 00 00 00 F4 01 00 00 F4 01 00 00 F4 01 00 00 E8 03 00 00"));
    EXPECT_EQ(DecodeTimeouts(EncodeTimeouts(t)), t);
}

TEST(RemoteFrame, PortRecordFieldsAtTheirOffsets)
{
    RemoteComRecord r;
    r.nCommand = kOpenPort;
    r.strPortName = "\\\\.\\COM3";
    r.nPortKind = kPortKindPtt;
    r.nDesiredAccess = kAccessReadWrite;
    r.nCreationDisposition = kOpenExisting;
    r.nIoControlCode = ioctl::kSetQueueSize;
    r.abyIoInput = Hex("00 04 00 00 00 04 00 00");
    r.nPurgeOrEscape = purge::kAll;
    r.nEventMask = 0x17D;
    r.dcb = YaesuDcb();
    r.timeouts = {500, 500, 500, 500, 1000};
    r.nHandle = 0x1234;
    r.nResult = 1;
    r.strError = QString::fromUtf8("Zugriff verweigert \u00e9");
    const QByteArray aby = r.Encode();
    ASSERT_EQ(aby.size(), 520);
    EXPECT_EQ(aby.left(12), Hex("08 02 00 00 5A 4C 56 2A 02 00 00 00"));
    EXPECT_EQ(aby.mid(12, 9), QByteArray("\\\\.\\COM3\0", 9));
    EXPECT_EQ(GetU32(aby, 44), 1u);
    EXPECT_EQ(GetU32(aby, 48), 0xC0000000u);
    EXPECT_EQ(GetU32(aby, 52), 3u);
    EXPECT_EQ(GetU32(aby, 56), 0x001B0008u);
    EXPECT_EQ(aby.mid(60, 8), Hex("00 04 00 00 00 04 00 00"));
    EXPECT_EQ(GetU32(aby, 124), 8u);
    EXPECT_EQ(GetU32(aby, 200), 0x0Fu);
    EXPECT_EQ(GetU32(aby, 204), 0x17Du);
    EXPECT_EQ(aby.mid(208, 28), EncodeDcb(YaesuDcb()));
    EXPECT_EQ(GetU32(aby, 236), 500u);
    EXPECT_EQ(GetU32(aby, 252), 1000u);
    EXPECT_EQ(GetU32(aby, 256), 0x1234u);
    EXPECT_EQ(GetU32(aby, 260), 1u);
    EXPECT_EQ(static_cast<uint8_t>(aby.at(264 + 19)), 0xE9) << "texts are Windows-1252";

    const std::optional<RemoteComRecord> back = RemoteComRecord::Decode(aby);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->nCommand, r.nCommand);
    EXPECT_EQ(back->strPortName, r.strPortName);
    EXPECT_EQ(back->abyIoInput, r.abyIoInput);
    EXPECT_EQ(back->dcb, r.dcb);
    EXPECT_EQ(back->timeouts, r.timeouts);
    EXPECT_EQ(back->nHandle, r.nHandle);
    EXPECT_EQ(back->strError, r.strError);
}

TEST(RemoteFrame, PortRecordRejectsShortFramesAndOversizedInput)
{
    RemoteComRecord r;
    r.nCommand = kIoControl;
    QByteArray aby = r.Encode();
    EXPECT_FALSE(RemoteComRecord::Decode(aby.left(519)));
    PutU32(aby, 124, 65);
    EXPECT_FALSE(RemoteComRecord::Decode(aby)) << "an input length past the 64-byte field";
}

TEST(RemoteFrame, FixedTextFieldsAreCutAndTerminated)
{
    RemoteComRecord r;
    r.strPortName = QString(40, 'X');
    const QByteArray aby = r.Encode();
    EXPECT_EQ(aby.mid(12, 32), QByteArray(31, 'X') + '\0');
    EXPECT_EQ(RemoteComRecord::Decode(aby)->strPortName, QString(31, 'X'));
    // A field without its zero ends at the field's end, never in the next field.
    QByteArray abyFull = aby;
    abyFull[43] = 'Y';
    EXPECT_EQ(RemoteComRecord::Decode(abyFull)->strPortName, QString(31, 'X') + 'Y');
}

TEST(RemoteFrame, ReadRequestsAndReply)
{
    RemoteReadRecord read;
    read.nCommand = kRead;
    read.nHandle = 7;
    read.nWanted = 5;
    EXPECT_EQ(read.EncodeRequest(), Hex("14 00 00 00 5A 4C 56 2A 08 00 00 00 07 00 00 00 05 00 00 00"));

    RemoteReadRecord until = read;
    until.nCommand = kReadUntil;
    until.nTerminator = ';';
    EXPECT_EQ(until.EncodeRequest(), Hex("15 00 00 00 5A 4C 56 2A 09 00 00 00 07 00 00 00 05 00 00 00 3B"));
    const std::optional<RemoteReadRecord> req = RemoteReadRecord::DecodeRequest(until.EncodeRequest());
    ASSERT_TRUE(req);
    EXPECT_EQ(req->nTerminator, ';');
    EXPECT_FALSE(RemoteReadRecord::DecodeRequest(until.EncodeRequest().left(20)));

    until.nBytesRead = 3;
    until.nResult = 1;
    until.abyData = "FA;";
    until.nMagic = 0xDEADBEEF;
    const QByteArray abyReply = until.EncodeReply();
    ASSERT_EQ(abyReply.size(), 55);
    EXPECT_EQ(GetU32(abyReply, 4), 0xDEADBEEFu);
    EXPECT_EQ(GetU32(abyReply, 24), 3u);
    EXPECT_EQ(GetU32(abyReply, 28), 1u);
    EXPECT_EQ(abyReply.mid(52), QByteArray("FA;"));
    const std::optional<RemoteReadRecord> back = RemoteReadRecord::DecodeReply(abyReply);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->abyData, QByteArray("FA;"));

    // A reply that claims more bytes than it carries gives what it carries.
    QByteArray abyLying = abyReply;
    PutU32(abyLying, 24, 4000);
    EXPECT_EQ(RemoteReadRecord::DecodeReply(abyLying)->abyData, QByteArray("FA;"));
}

TEST(RemoteFrame, WriteRequestAndReply)
{
    RemoteWriteRecord w;
    w.nCommand = kWriteNoReply;
    w.nHandle = 0x100;
    w.abyData = Hex("01 42 50 00 01");
    const QByteArray aby = w.EncodeRequest();
    ASSERT_EQ(aby.size(), 53);
    EXPECT_EQ(aby.left(12), Hex("35 00 00 00 5A 4C 56 2A 0C 00 00 00"));
    EXPECT_EQ(GetU32(aby, 12), 0x100u);
    EXPECT_EQ(GetU32(aby, 16), 5u);
    EXPECT_EQ(GetU32(aby, 44), 1u) << "the request carries result 1";
    EXPECT_EQ(aby.mid(48), w.abyData);
    const std::optional<RemoteWriteRecord> back = RemoteWriteRecord::DecodeRequest(aby);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->abyData, w.abyData);

    // The length field must match the frame, and no more than 4096 data bytes travel.
    QByteArray abyBad = aby;
    PutU32(abyBad, 16, 6);
    EXPECT_FALSE(RemoteWriteRecord::DecodeRequest(abyBad));
    RemoteWriteRecord big;
    big.abyData = QByteArray(5000, 'x');
    EXPECT_EQ(big.EncodeRequest().size(), 48 + 4096);
    QByteArray abyHuge = QByteArray(48 + 4097, 'x');
    WriteHeader(abyHuge, kWrite);
    PutU32(abyHuge, 16, 4097);
    EXPECT_FALSE(RemoteWriteRecord::DecodeRequest(abyHuge));

    RemoteWriteRecord reply;
    reply.nCommand = kWrite;
    reply.nLength = 5;
    reply.nBytesWritten = 5;
    reply.nResult = 1;
    const QByteArray abyReply = reply.EncodeReply();
    EXPECT_EQ(abyReply.size(), 48);
    EXPECT_EQ(GetU32(abyReply, 20), 5u);
    EXPECT_EQ(RemoteWriteRecord::DecodeReply(abyReply)->nBytesWritten, 5u);
}

TEST(RemoteFrame, LoginRecord)
{
    RemoteLoginRecord r;
    r.strUser = "operator";
    r.strPassword = "s3cret";
    r.strText = kClientVersion;
    r.strServerInfo = "Station server";
    r.nResult = 1;
    const QByteArray aby = r.Encode();
    ASSERT_EQ(aby.size(), 1680);
    EXPECT_EQ(GetU32(aby, 8), 0u);
    EXPECT_EQ(GetU32(aby, 12), 1u);
    EXPECT_EQ(aby.mid(16, 9), QByteArray("operator\0", 9));
    EXPECT_EQ(aby.mid(80, 7), QByteArray("s3cret\0", 7));
    EXPECT_EQ(aby.mid(144, 4), QByteArray("340\0", 4));
    EXPECT_EQ(aby.mid(656, 15), QByteArray("Station server\0", 15));
    const std::optional<RemoteLoginRecord> back = RemoteLoginRecord::Decode(aby);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->strUser, "operator");
    EXPECT_EQ(back->strPassword, "s3cret");
    EXPECT_EQ(back->strServerInfo, "Station server");
    EXPECT_FALSE(RemoteLoginRecord::Decode(aby.left(1679)));
}

TEST(RemoteFrame, PortListStatusTextAndRestart)
{
    RemotePortListRecord list;
    list.nResult = 1;
    list.strPorts = "COM1,COM2";
    const QByteArray abyList = list.Encode();
    ASSERT_EQ(abyList.size(), 4112);
    EXPECT_EQ(abyList.mid(16, 10), QByteArray("COM1,COM2\0", 10));
    EXPECT_EQ(RemotePortListRecord::Decode(abyList)->strPorts, "COM1,COM2");
    // The server's short form: the names and their zero only; shorter than that is no reply.
    EXPECT_EQ(RemotePortListRecord::Decode(abyList.left(16 + 9 + 1))->strPorts, "COM1,COM2");
    EXPECT_EQ(RemotePortListRecord::Decode(abyList.left(16 + 4))->strPorts, "COM1");
    EXPECT_FALSE(RemotePortListRecord::Decode(abyList.left(16)));

    RemoteStatusTextRecord status;
    status.strPortName = "COM1";
    status.strText = "K1ABC: FT-817";
    const QByteArray abyStatus = status.Encode();
    ASSERT_EQ(abyStatus.size(), 1076);
    EXPECT_EQ(abyStatus.mid(12, 8), Hex("01 00 00 00 01 00 00 00"));
    EXPECT_EQ(abyStatus.mid(20, 5), QByteArray("COM1\0", 5));
    EXPECT_EQ(abyStatus.mid(52, 14), QByteArray("K1ABC: FT-817\0", 14));
    EXPECT_EQ(RemoteStatusTextRecord::Decode(abyStatus)->strText, "K1ABC: FT-817");

    QByteArray abyRestart;
    WriteHeader(abyRestart, kRestart);
    EXPECT_EQ(abyRestart.size(), RequestLength(kRestart));
}

TEST(RemoteFrame, ServerLogKeepsTheMostRecentWholeLines)
{
    RemoteServerLogRecord log;
    log.abyLog = "first\nsecond\n";
    const QByteArray aby = log.Encode();
    EXPECT_EQ(aby.size(), 20 + 13 + 1);
    EXPECT_EQ(GetU32(aby, 12), 0u);
    EXPECT_EQ(RemoteServerLogRecord::Decode(aby)->abyLog, QByteArray("first\nsecond\n"));

    RemoteServerLogRecord big;
    QByteArray abyLines;
    for (int i = 0; abyLines.size() < 70000; ++i)
        abyLines += "entry " + QByteArray::number(i) + '\n';
    big.abyLog = abyLines;
    const QByteArray abyBig = big.Encode();
    EXPECT_LE(abyBig.size(), kServerLogReplyLength);
    EXPECT_TRUE(IsValidFrameLength(GetU32(abyBig, 0)));
    const std::optional<RemoteServerLogRecord> back = RemoteServerLogRecord::Decode(abyBig);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->bTruncated);
    EXPECT_TRUE(back->abyLog.startsWith("entry ")) << "starts at a whole line";
    EXPECT_TRUE(abyLines.endsWith(back->abyLog));
}

}  // namespace
