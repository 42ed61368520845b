#include "tools/radiosim/SimOptions.h"

#include <gtest/gtest.h>

namespace {

TEST(SimOptions, FullCommandLine)
{
    SSimOptions options;
    QString strError;
    ASSERT_EQ(ParseSimCommandLine({"--model", "IC-7300", "--pty", "/tmp/x", "--echo", "--no-transceive", "--civ-address",
                                   "88", "--announce-ms", "250", "--silence", "--partial", "3", "--delay", "40",
                                   "--garbage", "00 ff", "--drop-after", "5", "--log", "/tmp/l", "--control", "0",
                                   "--frequency", "7074000", "--power-off"},
                                  options, strError),
              ESimCommand::Run)
        << strError.toStdString();
    EXPECT_EQ(options.m_strPtyLink, "/tmp/x");
    EXPECT_TRUE(options.m_radio.m_bCivEcho);
    EXPECT_FALSE(options.m_radio.m_bTransceive);
    EXPECT_EQ(options.m_radio.m_nCivAddress, 0x88);
    EXPECT_EQ(options.m_nAnnounceMs, 250);
    EXPECT_TRUE(options.m_faults.m_bSilence);
    EXPECT_EQ(options.m_faults.m_nPartialBytes, 3);
    EXPECT_EQ(options.m_faults.m_nDelayMs, 40);
    EXPECT_EQ(options.m_faults.m_abyGarbage, QByteArray::fromHex("00ff"));
    EXPECT_EQ(options.m_faults.m_nDropAfter, 5);
    EXPECT_EQ(options.m_nControlPort, 0);
    EXPECT_EQ(options.m_radio.m_nFrequencyHz, 7074000u);
    EXPECT_FALSE(options.m_radio.m_bPoweredOn);
}

TEST(SimOptions, RejectsBadCommandLines)
{
    const QList<QStringList> bad = {
        {"--pty", "/tmp/x"},                                  // no model
        {"--model", "TS-9999", "--pty", "/tmp/x"},            // unknown model
        {"--model", "TS-2000"},                               // no port
        {"--model", "TS-2000", "--pty", "-", "--tcp", "0"},   // two ports
        {"--model", "TS-2000", "--tcp", "70000"},             // port out of range
        {"--model", "TS-2000", "--pty", "-", "--delay"},      // missing value
        {"--model", "TS-2000", "--pty", "-", "--delay", "x"}, // not a number
        {"--model", "TS-2000", "--pty", "-", "--garbage", "0"},
        {"--model", "IC-7300", "--pty", "-", "--civ-address", "E0"},
        {"--model", "TS-2000", "--pty", "-", "--bogus"},
    };
    for (const QStringList& lst : bad) {
        SSimOptions options;
        QString strError;
        EXPECT_EQ(ParseSimCommandLine(lst, options, strError), ESimCommand::Error) << lst.join(' ').toStdString();
        EXPECT_FALSE(strError.isEmpty());
    }
}

TEST(SimOptions, EveryListedModelCanBeCreated)
{
    const QStringList lst = SimModelNames();
    for (const char* psz : {"TS-2000", "TS-590", "TS-890", "K3", "K2", "FT-991", "IC-7300", "IC-9700"})
        EXPECT_TRUE(lst.contains(psz)) << psz;
    for (const QString& strName : lst) {
        const std::unique_ptr<CSimRadio> pRadio = CreateSimRadio(strName, {});
        ASSERT_TRUE(pRadio) << strName.toStdString();
        EXPECT_EQ(pRadio->ModelName(), strName);
    }
    EXPECT_FALSE(CreateSimRadio("ts-2000", {})) << "model names are exact";
}

TEST(SimFaults, ApplyToReply)
{
    SSimFaults faults;
    EXPECT_EQ(faults.ApplyToReply("FA00014250000;"), QByteArray("FA00014250000;"));
    faults.m_nPartialBytes = 5;
    faults.m_abyGarbage = "\x7F\x13";
    EXPECT_EQ(faults.ApplyToReply("FA00014250000;"), QByteArray("\x7F\x13" "FA000"));
    faults.m_bSilence = true;
    EXPECT_FALSE(faults.ApplyToReply("FA;").has_value());
}

TEST(SimFaults, HexParsing)
{
    EXPECT_EQ(ParseHexBytes("FE fe 94"), QByteArray::fromHex("fefe94"));
    EXPECT_EQ(ParseHexBytes("fefe94"), QByteArray::fromHex("fefe94"));
    EXPECT_FALSE(ParseHexBytes("").has_value());
    EXPECT_FALSE(ParseHexBytes("F").has_value());
    EXPECT_FALSE(ParseHexBytes("GG").has_value());
    EXPECT_EQ(FormatHexBytes(QByteArray::fromHex("fefd0a")), "FE FD 0A");
}

}  // namespace
