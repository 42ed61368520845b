// The library's calls as the program uses them: catalogue, channel life, errors for bad
// handles and modes, message switches, transmit character sources, tracking, tables.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <set>

#include "digital/modems/Baudot.h"
#include "digital/modems/Varicode.h"
#include "digital/modems/ZLVMultiMode001.h"
#include "digital/modems/testkit/ModemLoopback.h"
#include "station/core/RegisteredMessage.h"

namespace {

TEST(Catalogue, ModeValuesFollowTheProgramsFamilies)
{
    struct Want {
        int nValue;
        const char* pszName;
        const char* pszAdif;
    };
    const Want wants[] = {{0, "BPSK31", "PSK31"},  {1, "QPSK31", "QPSK31"},   {3, "BPSK63", "PSK63"}, {4, "QPSK63", "QPSK63"},
                          {6, "BPSK125", "PSK125"}, {7, "QPSK125", "QPSK125"}, {17, "CW", "CW"},        {27, "RTTY-45", "RTTY"},
                          {28, "RTTY-50", "RTTY"}};
    std::set<int> values;
    for (int i = 0; i < MultiModeGetModeCount(); ++i) {
        EXPECT_TRUE(values.insert(MultiModeGetModeValue(i)).second) << "duplicate value at " << i;
        EXPECT_FALSE(MultiModeGetModeName(i).isEmpty());
        EXPECT_FALSE(MultiModeGetModeTooltip(i).isEmpty());
        EXPECT_FALSE(MultiModeGetModeSpeech(i).isEmpty());
        EXPECT_EQ(MultiModeIsVoice(i), 0);
    }
    for (const Want& w : wants) {
        int nIndex = -1;
        for (int i = 0; i < MultiModeGetModeCount(); ++i) {
            if (MultiModeGetModeValue(i) == w.nValue)
                nIndex = i;
        }
        ASSERT_GE(nIndex, 0) << w.pszName;
        EXPECT_EQ(MultiModeGetModeName(nIndex).toStdString(), w.pszName);
        EXPECT_EQ(MultiModeGetADIFName(nIndex).toStdString(), w.pszAdif);
        MultiModeModemInfo info;
        ASSERT_TRUE(MM2GetModemInfo(nIndex, &info));
        EXPECT_EQ(info.nValue, w.nValue);
    }
    // Out of range: empty answers, no crash.
    EXPECT_EQ(MultiModeGetModeValue(-1), kMultiModeBadMode);
    EXPECT_TRUE(MultiModeGetModeName(MultiModeGetModeCount()).isEmpty());
    MultiModeModemInfo info;
    EXPECT_FALSE(MM2GetModemInfo(999, &info));
    EXPECT_EQ(MultiModeGetBaseModeCount(), MultiModeGetModeCount());
}

TEST(Channels, FreedHandlesAndUnknownModesAreRefused)
{
    const MultiModeChannel h = MultiModeAlloc(0);
    ASSERT_NE(h, 0u);
    EXPECT_EQ(MultiModeSetMode(h, 28), kMultiModeOk);
    EXPECT_EQ(MultiModeGetMode(h), 28);
    EXPECT_EQ(MultiModeSetMode(h, 2), kMultiModeBadMode);   // a value no module has
    EXPECT_EQ(MultiModeSetMode(h, 999), kMultiModeBadMode);
    EXPECT_EQ(MultiModeGetMode(h), 28);                      // unchanged
    EXPECT_EQ(MultiModeSetFreq(h, 5000), kMultiModeBadArgument);
    EXPECT_EQ(MultiModeModemInit(h, 11025, 2048, nullptr, h), kMultiModeBadArgument);
    ASSERT_EQ(MultiModeFree(h), kMultiModeOk);

    std::vector<double> block(2048, 0.0);
    const RttySettingsRecord rtty{};
    const CwSettingsRecord cw{};
    EXPECT_EQ(MultiModeFree(h), kMultiModeBadChannel);
    EXPECT_EQ(MultiModeProcessData(h, block.data(), 2048), kMultiModeBadChannel);
    EXPECT_EQ(MultiModeSetFreq(h, 1000), kMultiModeBadChannel);
    EXPECT_EQ(MultiModeGetFreq(h), kMultiModeBadChannel);
    EXPECT_EQ(MultiModeSetMode(h, 0), kMultiModeBadChannel);
    EXPECT_EQ(MultiModeFlush(h), kMultiModeBadChannel);
    EXPECT_EQ(MultiModeUpdateRtty(h, &rtty), kMultiModeBadChannel);
    EXPECT_EQ(MultiModeUpdateCw(h, &cw), kMultiModeBadChannel);
    EXPECT_EQ(MultiModeSendMessageAll(h), kMultiModeBadChannel);
    EXPECT_EQ(MultiModeSetSquelch(h, 10), kMultiModeBadChannel);
    EXPECT_EQ(MultiModeFree(0), kMultiModeBadChannel);  // the default channel stays
    EXPECT_EQ(MultiModeProcessData(12345678, block.data(), 2048), kMultiModeBadChannel);
    EXPECT_NE(MultiModeAlloc(0), h);  // handles are never reused
}

TEST(Channels, NewChannelsTakeChannelZerosSettings)
{
    MultiModeSetMode(0, 4);
    MultiModeSetFreq(0, 1750);
    const MultiModeChannel h = MultiModeAlloc(0);
    EXPECT_EQ(MultiModeGetMode(h), 4);
    EXPECT_EQ(MultiModeGetFreq(h), 1750);
    MultiModeFree(h);
    MultiModeSetMode(0, 0);
    MultiModeSetFreq(0, 1000);
}

// A window that counts received characters.
class CCharWindow : public CRegisteredMessageReceiver {
public:
    explicit CCharWindow(unsigned int nMsg)
    {
        SetHandler(nMsg, [this](const CRegisteredMessageEvent& e) {
            m_strText += QChar(static_cast<char16_t>(e.m_wParam));
            m_nLastParam = e.m_lParam;
            return intptr_t(0);
        });
    }
    QString m_strText;
    intptr_t m_nLastParam = 0;
};

TEST(Channels, MessageSwitchesControlWhatReachesTheWindow)
{
    const unsigned int nMsg = RegisteredMessage::Register("RegisteredMessage::m_nMsgMultiModeRxChar");
    MultiModeSetMessageValue(2, nMsg);
    const auto tx = ModemLoopback::Transmit(3, 1000, QStringLiteral("SWITCHES"));
    struct Case {
        const char* pszName;
        std::function<void(MultiModeChannel)> fnSetup;
        bool bExpectText;
    };
    const Case cases[] = {
        {"default", [](MultiModeChannel) {}, true},
        {"none", [](MultiModeChannel h) { MultiModeSendMessageNone(h); }, false},
        {"none then 2", [](MultiModeChannel h) { MultiModeSendMessageNone(h); MultiModeSendMessage(h, 2, 1); }, true},
        {"chars off", [](MultiModeChannel h) { MultiModeSendChars(h, 0); }, false},
        {"save none restore",
         [](MultiModeChannel h) { MultiModeSendMessageSave(h); MultiModeSendMessageNone(h); MultiModeSendMessageRestore(h); }, true},
        {"2 off", [](MultiModeChannel h) { MultiModeSendMessage(h, 2, 0); }, false},
    };
    for (const Case& c : cases) {
        CCharWindow window(nMsg);
        const MultiModeChannel h = MultiModeAlloc(0);
        MultiModeModemInit(h, 8000, 2048, &window, 4242);
        MultiModeSetMode(h, 3);
        MultiModeSetFreq(h, 1000);
        c.fnSetup(h);
        for (size_t i = 0; i < tx.samples.size(); i += 2048)
            MultiModeProcessData(h, tx.samples.data() + i, static_cast<int>(std::min<size_t>(2048, tx.samples.size() - i)));
        QCoreApplication::sendPostedEvents(&window);
        EXPECT_EQ(window.m_strText.trimmed() == QStringLiteral("SWITCHES"), c.bExpectText) << c.pszName << ": "
                                                                                           << window.m_strText.toStdString();
        if (c.bExpectText) {
            EXPECT_EQ(window.m_nLastParam, 4242) << "lParam carries the channel given at set-up";
        }
        MultiModeFree(h);
    }
}

TEST(Transmit, TheParentWindowSuppliesCharactersWhenNoCallbackIsSet)
{
    const unsigned int nGetChar = RegisteredMessage::Register("RegisteredMessage::m_nMsgMultiModeGetChar");
    const unsigned int nEcho = RegisteredMessage::Register("RegisteredMessage::m_nMsgMultiModeEchoChar");
    MultiModeSetMessageValue(4, nGetChar);
    MultiModeSetMessageValue(3, nEcho);
    const QString strText = QStringLiteral("FROM THE WINDOW");
    int nPos = 0;
    QString strEcho;
    CRegisteredMessageReceiver parent;
    parent.SetHandler(nGetChar, [&](const CRegisteredMessageEvent& e) {
        auto* pSlots = reinterpret_cast<int32_t*>(e.m_lParam);
        if (nPos >= strText.size()) {
            pSlots[0] = 1;
            return intptr_t(0);
        }
        pSlots[0] = 0;
        pSlots[1] = strText.at(nPos++).unicode();
        return intptr_t(0);
    });
    parent.SetHandler(nEcho, [&](const CRegisteredMessageEvent& e) {
        strEcho += QChar(static_cast<char16_t>(e.m_wParam));
        return intptr_t(0);
    });
    MultiModeSetTxCallback(nullptr, 0);
    MultiModeSetTxParent(&parent);
    EXPECT_EQ(MultiModeGetTxParent(), &parent);
    MultiModeSetMode(0, 0);
    MultiModeSetFreq(0, 1300);
    ASSERT_EQ(MultiModeTxInit(0, &parent), kMultiModeOk);
    std::vector<double> audio, block(2048);
    int nBlocks = 0;
    while (MultiModeTxProcess(0, block.data(), 2048) == 0 && ++nBlocks < 1000)
        audio.insert(audio.end(), block.begin(), block.end());
    audio.insert(audio.end(), block.begin(), block.end());
    EXPECT_EQ(MultiModeTxGetUnsent(0, block.data(), 2048), 0);  // nothing after the end
    EXPECT_NE(MultiModeTxProcess(0, block.data(), 2048), 0);     // still over
    MultiModeSetTxParent(nullptr);
    audio.resize(audio.size() + 8000, 0.0);
    EXPECT_EQ(ModemLoopback::Receive(0, 1300, audio).trimmed(), strText);
    QCoreApplication::sendPostedEvents(&parent);
    EXPECT_EQ(strEcho, strText);
}

TEST(Receive, AfcFollowsAnOffsetSignalAndSearchFindsIt)
{
    struct Case {
        int nMode;
        int nTxHz;
        int nRxHz;
        int nSearch;  // 0: AFC only
    };
    // AFC alone pulls in within a quarter turn of phase per symbol (BPSK31 7.8 Hz, QPSK31
    // 3.9 Hz); the search brings farther signals within that.
    const Case cases[] = {{0, 1006, 1000, 0}, {1, 1503, 1500, 0}, {0, 1040, 1000, 6}, {1, 1540, 1500, 6}, {27, 1530, 1500, 6}};
    for (const Case& c : cases) {
        const QString strText = QStringLiteral("TRACKING THE SIGNAL 73");
        const auto tx = ModemLoopback::Transmit(c.nMode, c.nTxHz, strText);
        const unsigned int nMsg = RegisteredMessage::Register("RegisteredMessage::m_nMsgMultiModeRxChar");
        MultiModeSetMessageValue(2, nMsg);
        CCharWindow window(nMsg);
        const MultiModeChannel h = MultiModeAlloc(0);
        MultiModeModemInit(h, 8000, 2048, &window, h);
        MultiModeSetMode(h, c.nMode);
        MultiModeSetFreq(h, c.nRxHz);
        MultiModeSetAfcOnOff(h, 1);
        bool bSearched = c.nSearch == 0;
        for (size_t i = 0; i < tx.samples.size(); i += 2048) {
            // The search runs on a block that carries the signal (for RTTY one that holds
            // both tones, after the steady mark of the start).
            if (!bSearched && i >= (c.nMode == 27 ? 4096u * 3 : 4096u)) {
                MultiModeSetSigSearch(h, c.nSearch);
                bSearched = true;
            }
            MultiModeProcessData(h, tx.samples.data() + i, static_cast<int>(std::min<size_t>(2048, tx.samples.size() - i)));
        }
        QCoreApplication::sendPostedEvents(&window);
        EXPECT_TRUE(window.m_strText.contains(QStringLiteral("THE SIGNAL 73")))
            << c.nMode << " " << c.nTxHz << ": " << window.m_strText.toStdString();
        if (c.nSearch) {
            // PSK lands on the centre; RTTY on the tones' balance within the block.
            EXPECT_NEAR(MultiModeGetFreq(h), c.nTxHz, c.nMode == 27 ? 25 : 3) << "the channel reports where the search moved it";
        }
        MultiModeFree(h);
    }
}

TEST(Tables, VaricodeIsAPrefixFreeCodeWithoutDoubleZeros)
{
    std::set<std::string> codes;
    for (int c = 0; c < 128; ++c) {
        const std::string code(Varicode::Code(c));
        ASSERT_FALSE(code.empty()) << c;
        EXPECT_EQ(code.front(), '1') << c;
        EXPECT_EQ(code.back(), '1') << c;
        EXPECT_EQ(code.find("00"), std::string::npos) << c;
        EXPECT_TRUE(codes.insert(code).second) << "duplicate code for " << c;
        uint32_t bits = 0;
        for (char b : code)
            bits = (bits << 1) | (b == '1');
        EXPECT_EQ(Varicode::Decode(bits, static_cast<int>(code.size())), c);
    }
    EXPECT_EQ(Varicode::Code(' '), "1");
    EXPECT_EQ(Varicode::Code('e'), "11");
    EXPECT_EQ(Varicode::Code('\n'), "11101");
    EXPECT_EQ(Varicode::Code(0), "1010101011");
    EXPECT_TRUE(Varicode::Code(200).empty());
}

TEST(Tables, BaudotCasesAndUnshiftOnSpace)
{
    const auto a = Baudot::FromChar(u'a');
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(a->nCode, 0x03);
    EXPECT_FALSE(a->bNeedsFigures);
    const auto three = Baudot::FromChar(u'3');
    ASSERT_TRUE(three.has_value());
    EXPECT_EQ(three->nCode, 0x01);  // shares its code with E
    EXPECT_TRUE(three->bNeedsFigures);
    EXPECT_TRUE(Baudot::FromChar(u' ')->bEitherCase);
    EXPECT_FALSE(Baudot::FromChar(u'@').has_value());
    // Figures after a space: with unshift on space the sender repeats FIGS, so the text
    // arrives right with the receiver's unshift on; mixed text loops back exactly.
    const QString strText = QStringLiteral("RST 599 5NN QTH 1A2B 73");
    const auto tx = ModemLoopback::Transmit(27, 1500, strText);
    EXPECT_EQ(ModemLoopback::Receive(27, 1500, tx.samples).trimmed(), strText);
}

TEST(Tables, CwTableHandsOutCodesAndExtendedEntries)
{
    const int n = MultiModeGetCwTableSize();
    ASSERT_GT(n, 40);
    bool bHaveExtended = false;
    std::set<std::string> ordinary;
    for (int i = 0; i < n; ++i) {
        const std::string code = MultiModeGetCwTableCode(i);
        const std::string text = MultiModeGetCwTableText(i);
        EXPECT_EQ(code.find_first_not_of(".-"), std::string::npos) << text;
        if (MultiModeGetCwTableIsExtended(i)) {
            bHaveExtended = true;
            EXPECT_EQ(text.front(), '<');
        } else {
            EXPECT_EQ(text.size(), 1u);
            EXPECT_TRUE(ordinary.insert(code).second) << "two ordinary entries share " << code;
        }
    }
    EXPECT_TRUE(bHaveExtended);
    EXPECT_EQ(MultiModeGetCwTableCode(n), nullptr);
    EXPECT_EQ(MultiModeGetCwTableText(-1), nullptr);
    EXPECT_EQ(MultiModeGetCwTableIsExtended(n), 0);
}

TEST(Settings, RttyAndCwRecordsApplyOnlyFlaggedFields)
{
    RttySettingsRecord rtty{};
    rtty.dwMask = 0x10;  // reverse only; the zero baud and shift are not flagged
    rtty.bReverse = 1;
    const MultiModeChannel h = MultiModeAlloc(0);
    MultiModeSetMode(h, 27);
    EXPECT_EQ(MultiModeUpdateRtty(h, &rtty), kMultiModeOk);
    EXPECT_EQ(MultiModeGetReverse(h), 1);
    EXPECT_EQ(MultiModeGetUnshiftOnSpace(h), 1);
    MultiModeSetReverse(h, 0);
    EXPECT_EQ(MultiModeGetReverse(h), 0);
    EXPECT_EQ(MultiModeSetRttyAutoCrLf(h, 1), kMultiModeOk);
    EXPECT_EQ(MultiModeGetRttyAutoCrLf(h), 1);
    EXPECT_EQ(MultiModeGetRttyAutoCr(h), 0);
    MultiModeFree(h);
    EXPECT_EQ(MultiModeUpdateRtty(h, nullptr), kMultiModeBadArgument);

    // A receive channel given a record with the shift flagged listens on those tones:
    // 170 Hz finds the 170 Hz signal, 850 Hz does not.
    const QString strText = QStringLiteral("RECORD WINS");
    const auto tx = ModemLoopback::Transmit(27, 1500, strText);
    const unsigned int nMsg = RegisteredMessage::Register("RegisteredMessage::m_nMsgMultiModeRxChar");
    MultiModeSetMessageValue(2, nMsg);
    for (int nShift : {170, 850}) {
        RttySettingsRecord shift{};
        shift.dwMask = 0x2;
        shift.nShift = nShift;
        CCharWindow window(nMsg);
        const MultiModeChannel r = MultiModeAlloc(0);
        MultiModeModemInit(r, 8000, 2048, &window, r);
        MultiModeSetMode(r, 27);
        MultiModeSetFreq(r, 1500);
        MultiModeUpdateRtty(r, &shift);
        for (size_t i = 0; i < tx.samples.size(); i += 2048)
            MultiModeProcessData(r, tx.samples.data() + i, static_cast<int>(std::min<size_t>(2048, tx.samples.size() - i)));
        QCoreApplication::sendPostedEvents(&window);
        EXPECT_EQ(window.m_strText.trimmed() == strText, nShift == 170) << nShift << ": " << window.m_strText.toStdString();
        MultiModeFree(r);
    }

    CwSettingsRecord cw{};
    cw.dwMask = 0x8;
    cw.nTxSpeed = 35;
    MultiModeUpdateCw(0, &cw);
    const auto cwTx = ModemLoopback::Transmit(17, 800, QStringLiteral("FAST CW"));
    cw.nTxSpeed = 20;
    MultiModeUpdateCw(0, &cw);
    // 35 WPM: a dot is 34 ms; "FAST CW" is 57 dot units plus the lead-in.
    EXPECT_LT(cwTx.nActive, static_cast<size_t>(8000 * 0.0343 * 75));
    EXPECT_EQ(ModemLoopback::Receive(17, 800, cwTx.samples, false).trimmed(), QStringLiteral("FAST CW"));
}

}  // namespace
