#include "digital/modems/ZLVMultiMode001.h"

#include <QMetaObject>
#include <QPointer>
#include <QThread>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "digital/modems/CwModem.h"
#include "digital/modems/ModeCatalogue.h"
#include "digital/modems/MorseTable.h"
#include "digital/modems/RttyModem.h"
#include "station/core/RegisteredMessage.h"

namespace {

constexpr uint32_t kAllMessages = 0xFFFFFFFEu;  // kinds 1..31

struct Channel {
    std::mutex mx;
    int nMode = 0;
    std::unique_ptr<CModem> pModem;
    int nFrequency = 1000;
    bool bAfc = true;
    int nSquelch = 0;
    QPointer<QObject> pWindow;
    MultiModeChannel nUser = 0;
    MultiModeCallback pfnCallback = nullptr;
    void* pContext = nullptr;
    uint32_t dwMessages = kAllMessages;
    uint32_t dwSavedMessages = kAllMessages;
    bool bSendChars = true;
    bool bSuperBrowser = false;
    std::array<uint8_t, 16> quality{};
    QPointer<QObject> pFeedback, pCwFeedback;
    bool bCwFeedbackLive = false;
    RttySettingsRecord rtty{};
    CwSettingsRecord cw{};
    bool bReverse = false;
    bool bUnshiftOnSpace = true;
    std::array<bool, 4> lineEnds{};  // add CR to LF, CR/LF, CR/CR/LF, stop CR/CR/LF
};

struct Library {
    std::mutex mx;
    std::map<MultiModeChannel, std::shared_ptr<Channel>> channels;
    MultiModeChannel nNext = 1;
    std::array<unsigned int, 32> messages{};
    QPointer<QObject> pTxParent;
    MultiModeTxCallback pfnTx = nullptr;
    intptr_t nTxUser = 0;
    QPointer<QObject> pTxWindow;
    std::vector<double> bitFilter;
    std::mutex mxDoubles;
    std::unordered_map<const void*, std::unique_ptr<double>> doubles;

    Library() { channels.emplace(0, MakeChannel(nullptr)); }

    static std::shared_ptr<Channel> MakeChannel(const Channel* pDefaults)
    {
        auto p = std::make_shared<Channel>();
        if (pDefaults) {
            p->nMode = pDefaults->nMode;
            p->nFrequency = pDefaults->nFrequency;
            p->bAfc = pDefaults->bAfc;
            p->rtty = pDefaults->rtty;
            p->cw = pDefaults->cw;
            p->bReverse = pDefaults->bReverse;
            p->bUnshiftOnSpace = pDefaults->bUnshiftOnSpace;
            p->lineEnds = pDefaults->lineEnds;
        }
        BuildModem(*p);
        return p;
    }

    static void BuildModem(Channel& ch)
    {
        const ModeEntry* pEntry = ModeCatalogue::Find(ch.nMode);
        ch.pModem = pEntry ? pEntry->pfnCreate() : nullptr;
        if (!ch.pModem)
            return;
        ch.pModem->SetAfc(ch.bAfc);
        ch.pModem->SetSquelch(ch.nSquelch);
        if (ch.rtty.dwMask)
            ch.pModem->UpdateRtty(ch.rtty);
        if (ch.cw.dwMask)
            ch.pModem->UpdateCw(ch.cw);
        if (auto* pRtty = dynamic_cast<CRttyModem*>(ch.pModem.get())) {
            pRtty->SetReverse(ch.bReverse);
            pRtty->SetUnshiftOnSpace(ch.bUnshiftOnSpace);
        }
        ch.pModem->SetFrequency(ch.nFrequency);
    }
};

Library& Lib()
{
    static Library lib;
    return lib;
}

std::shared_ptr<Channel> Find(MultiModeChannel nChannel, const char* pszCall)
{
    Library& lib = Lib();
    std::lock_guard guard(lib.mx);
    auto it = lib.channels.find(nChannel);
    if (it == lib.channels.end()) {
        qWarning("%s: channel %u is not allocated", pszCall, nChannel);
        return nullptr;
    }
    return it->second;
}

unsigned int MessageNumber(int nKind)
{
    if (nKind < 1 || nKind > 31)
        return 0;
    return Lib().messages[static_cast<size_t>(nKind)];
}

bool KindOn(const Channel& ch, int nKind)
{
    return (ch.dwMessages >> nKind) & 1u;
}

// Delivers a message at once on the window's own thread and returns its result.
intptr_t SendAcrossThreads(QObject* pWindow, unsigned int nMsg, uintptr_t wParam, intptr_t lParam)
{
    if (!pWindow || nMsg == 0)
        return 0;
    if (pWindow->thread() == QThread::currentThread())
        return SendRegisteredMessage(pWindow, nMsg, wParam, lParam);
    intptr_t nResult = 0;
    QMetaObject::invokeMethod(
        pWindow, [&] { nResult = SendRegisteredMessage(pWindow, nMsg, wParam, lParam); }, Qt::BlockingQueuedConnection);
    return nResult;
}

double* NewPostedDouble(double dValue)
{
    auto p = std::make_unique<double>(dValue);
    double* pRaw = p.get();
    Library& lib = Lib();
    std::lock_guard guard(lib.mxDoubles);
    lib.doubles.emplace(pRaw, std::move(p));
    return pRaw;
}

// Reports of one channel's modem: characters and values go to its window as posted
// messages (when that kind is switched on) and values also to its callback.
class CChannelSink : public IModemSink {
public:
    explicit CChannelSink(Channel& ch) : m_ch(ch) {}

    void OnRxChar(char16_t c) override
    {
        if (!m_ch.bSendChars || !KindOn(m_ch, MultiModeMsgRxChar))
            return;
        PostRegisteredMessage(m_ch.pWindow, MessageNumber(MultiModeMsgRxChar), c, static_cast<intptr_t>(m_ch.nUser));
    }

    void OnValue(int nType, double dValue) override
    {
        if (m_ch.pfnCallback)
            m_ch.pfnCallback(nType, &dValue, m_ch.nUser, m_ch.pContext);
        int nKind = 0;
        switch (nType) {
        case 5: nKind = MultiModeMsgSetWPM; break;
        case 7: nKind = MultiModeMsgSetConfidence; break;
        case 8: nKind = MultiModeMsgSetFrequency; break;
        case 3: nKind = MultiModeMsgSetS2n; break;
        default: return;
        }
        const unsigned int nMsg = MessageNumber(nKind);
        if (!m_ch.pWindow || nMsg == 0 || !KindOn(m_ch, nKind))
            return;
        PostRegisteredMessage(m_ch.pWindow, nMsg, m_ch.nUser, reinterpret_cast<intptr_t>(NewPostedDouble(dValue)));
    }

private:
    Channel& m_ch;
};

// The transmit modem's characters: from the transmit callback when one is set, else by
// asking the transmit parent window. Every character taken is echoed to the window that
// started the transmission.
class CTxSource : public ITxSource {
public:
    bool NextChar(int* pnChar) override
    {
        Library& lib = Lib();
        MultiModeTxCallback pfn;
        intptr_t nUser;
        QPointer<QObject> pParent, pTxWindow;
        {
            std::lock_guard guard(lib.mx);
            pfn = lib.pfnTx;
            nUser = lib.nTxUser;
            pParent = lib.pTxParent;
            pTxWindow = lib.pTxWindow;
        }
        *pnChar = 0;
        bool bGoOn = false;
        if (pfn) {
            bGoOn = pfn(nUser, pnChar) == 0;
        } else if (pParent && MessageNumber(MultiModeMsgGetChar)) {
            // Two result slots: [0] 0 go on / 1 stop, [1] the character.
            std::array<int32_t, 2> aResult{0, 0};
            SendAcrossThreads(pParent, MessageNumber(MultiModeMsgGetChar), 0, reinterpret_cast<intptr_t>(aResult.data()));
            bGoOn = aResult[0] == 0;
            *pnChar = aResult[1];
        }
        if (bGoOn && *pnChar != 0 && pTxWindow)
            PostRegisteredMessage(pTxWindow, MessageNumber(MultiModeMsgEchoChar), static_cast<uintptr_t>(*pnChar), -1);
        return bGoOn;
    }
};

template <typename Fn>
int WithChannel(MultiModeChannel nChannel, const char* pszCall, Fn fn)
{
    auto p = Find(nChannel, pszCall);
    if (!p)
        return kMultiModeBadChannel;
    std::lock_guard guard(p->mx);
    return fn(*p);
}

const ModeEntry* Entry(int nIndex)
{
    const auto entries = ModeCatalogue::Entries();
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= entries.size())
        return nullptr;
    return &entries[static_cast<size_t>(nIndex)];
}

}  // namespace

void MultiModeSetMessageValue(int nIndex, unsigned int nMessage)
{
    if (nIndex >= 1 && nIndex <= 31)
        Lib().messages[static_cast<size_t>(nIndex)] = nMessage;
}

MultiModeChannel MultiModeAlloc(int)
{
    Library& lib = Lib();
    std::shared_ptr<Channel> pDefaults;
    {
        std::lock_guard guard(lib.mx);
        pDefaults = lib.channels.at(0);
    }
    std::shared_ptr<Channel> p;
    {
        std::lock_guard guard(pDefaults->mx);
        p = Library::MakeChannel(pDefaults.get());
    }
    std::lock_guard guard(lib.mx);
    const MultiModeChannel n = lib.nNext++;
    lib.channels.emplace(n, std::move(p));
    return n;
}

int MultiModeModemInit(MultiModeChannel nChannel, int nSampleRate, int nBlockSize, QObject* pWindow, MultiModeChannel nUser)
{
    return MultiModeModemInit2(nChannel, nSampleRate, nBlockSize, pWindow, nUser, nullptr, nullptr);
}

int MultiModeModemInit2(MultiModeChannel nChannel, int nSampleRate, int nBlockSize, QObject* pWindow, MultiModeChannel nUser,
                        MultiModeCallback pfnCallback, void* pContext)
{
    if (nSampleRate != 8000 || nBlockSize <= 0) {
        qWarning("MultiModeModemInit: only 8000 samples per second in blocks of at least one sample (got %d, %d)", nSampleRate,
                 nBlockSize);
        return kMultiModeBadArgument;
    }
    return WithChannel(nChannel, "MultiModeModemInit", [&](Channel& ch) {
        ch.pWindow = pWindow;
        ch.nUser = nUser;
        ch.pfnCallback = pfnCallback;
        ch.pContext = pContext;
        return kMultiModeOk;
    });
}

int MultiModeFree(MultiModeChannel nChannel)
{
    if (nChannel == 0)
        return kMultiModeBadChannel;
    Library& lib = Lib();
    std::shared_ptr<Channel> p;
    {
        std::lock_guard guard(lib.mx);
        auto it = lib.channels.find(nChannel);
        if (it == lib.channels.end()) {
            qWarning("MultiModeFree: channel %u is not allocated", nChannel);
            return kMultiModeBadChannel;
        }
        p = std::move(it->second);
        lib.channels.erase(it);
    }
    std::lock_guard guard(p->mx);  // a running call on another thread ends first
    return kMultiModeOk;
}

int MultiModeFlush(MultiModeChannel nChannel)
{
    return WithChannel(nChannel, "MultiModeFlush", [](Channel& ch) {
        if (ch.pModem)
            ch.pModem->Reset();
        return kMultiModeOk;
    });
}

int MultiModeProcessData(MultiModeChannel nChannel, const double* pSamples, int nCount)
{
    if (!pSamples || nCount < 0)
        return kMultiModeBadArgument;
    return WithChannel(nChannel, "MultiModeProcessData", [&](Channel& ch) {
        if (ch.pModem) {
            CChannelSink sink(ch);
            ch.pModem->Receive(pSamples, nCount, sink);
            ch.nFrequency = static_cast<int>(std::lround(ch.pModem->Frequency()));  // a search may have moved it
        }
        return kMultiModeOk;
    });
}

int MultiModeGetFreq(MultiModeChannel nChannel)
{
    return WithChannel(nChannel, "MultiModeGetFreq", [](Channel& ch) { return ch.nFrequency; });
}

int MultiModeSetFreq(MultiModeChannel nChannel, int nHz)
{
    if (nHz < 0 || nHz > 4000)
        return kMultiModeBadArgument;
    return WithChannel(nChannel, "MultiModeSetFreq", [&](Channel& ch) {
        ch.nFrequency = nHz;
        if (ch.pModem)
            ch.pModem->SetFrequency(nHz);
        return kMultiModeOk;
    });
}

int MultiModeSetMode(MultiModeChannel nChannel, int nMode)
{
    if (!ModeCatalogue::Find(nMode)) {
        qWarning("MultiModeSetMode: mode %d is not in the catalogue", nMode);
        return kMultiModeBadMode;
    }
    return WithChannel(nChannel, "MultiModeSetMode", [&](Channel& ch) {
        if (ch.nMode != nMode || !ch.pModem) {
            ch.nMode = nMode;
            Library::BuildModem(ch);
        }
        return kMultiModeOk;
    });
}

int MultiModeGetMode(MultiModeChannel nChannel)
{
    return WithChannel(nChannel, "MultiModeGetMode", [](Channel& ch) { return ch.nMode; });
}

int MultiModeGetAfcOnOff(MultiModeChannel nChannel)
{
    return WithChannel(nChannel, "MultiModeGetAfcOnOff", [](Channel& ch) { return ch.bAfc ? 1 : 0; });
}

int MultiModeSetAfcOnOff(MultiModeChannel nChannel, int bOn)
{
    return WithChannel(nChannel, "MultiModeSetAfcOnOff", [&](Channel& ch) {
        ch.bAfc = bOn != 0;
        if (ch.pModem)
            ch.pModem->SetAfc(ch.bAfc);
        return kMultiModeOk;
    });
}

int MultiModeSetSquelch(MultiModeChannel nChannel, int nLevel)
{
    return WithChannel(nChannel, "MultiModeSetSquelch", [&](Channel& ch) {
        ch.nSquelch = nLevel;
        if (ch.pModem)
            ch.pModem->SetSquelch(nLevel);
        return kMultiModeOk;
    });
}

int MultiModeSetSigSearch(MultiModeChannel nChannel, int nSearch)
{
    return WithChannel(nChannel, "MultiModeSetSigSearch", [&](Channel& ch) {
        // The search looks this many tens of hertz either side of the frequency.
        if (ch.pModem && nSearch > 0)
            ch.pModem->RequestSignalSearch(nSearch * 10.0);
        return kMultiModeOk;
    });
}

int MultiModeSetQuality(MultiModeChannel nChannel, const void* pQuality)
{
    if (!pQuality)
        return kMultiModeBadArgument;
    return WithChannel(nChannel, "MultiModeSetQuality", [&](Channel& ch) {
        std::memcpy(ch.quality.data(), pQuality, ch.quality.size());
        return kMultiModeOk;
    });
}

int MultiModeModemSuperBrowser(MultiModeChannel nChannel, int bOn)
{
    return WithChannel(nChannel, "MultiModeModemSuperBrowser", [&](Channel& ch) {
        ch.bSuperBrowser = bOn != 0;
        return kMultiModeOk;
    });
}

int MultiModeSendChars(MultiModeChannel nChannel, int bOn)
{
    return WithChannel(nChannel, "MultiModeSendChars", [&](Channel& ch) {
        ch.bSendChars = bOn != 0;
        return kMultiModeOk;
    });
}

int MultiModeSendMessage(MultiModeChannel nChannel, int nKind, int bOn)
{
    if (nKind < 1 || nKind > 31)
        return kMultiModeBadArgument;
    return WithChannel(nChannel, "MultiModeSendMessage", [&](Channel& ch) {
        if (bOn)
            ch.dwMessages |= 1u << nKind;
        else
            ch.dwMessages &= ~(1u << nKind);
        return kMultiModeOk;
    });
}

int MultiModeSendMessageAll(MultiModeChannel nChannel)
{
    return WithChannel(nChannel, "MultiModeSendMessageAll", [](Channel& ch) {
        ch.dwMessages = kAllMessages;
        return kMultiModeOk;
    });
}

int MultiModeSendMessageNone(MultiModeChannel nChannel)
{
    return WithChannel(nChannel, "MultiModeSendMessageNone", [](Channel& ch) {
        ch.dwMessages = 0;
        return kMultiModeOk;
    });
}

int MultiModeSendMessageSave(MultiModeChannel nChannel)
{
    return WithChannel(nChannel, "MultiModeSendMessageSave", [](Channel& ch) {
        ch.dwSavedMessages = ch.dwMessages;
        return kMultiModeOk;
    });
}

int MultiModeSendMessageRestore(MultiModeChannel nChannel)
{
    return WithChannel(nChannel, "MultiModeSendMessageRestore", [](Channel& ch) {
        ch.dwMessages = ch.dwSavedMessages;
        return kMultiModeOk;
    });
}

int MultiModeEnableFeedback(MultiModeChannel nChannel, QObject* pWindow)
{
    return WithChannel(nChannel, "MultiModeEnableFeedback", [&](Channel& ch) {
        ch.pFeedback = pWindow;
        return kMultiModeOk;
    });
}

int MultiModeEnableCwFeedback(MultiModeChannel nChannel, QObject* pWindow, int bLive)
{
    return WithChannel(nChannel, "MultiModeEnableCwFeedback", [&](Channel& ch) {
        ch.pCwFeedback = pWindow;
        ch.bCwFeedbackLive = bLive != 0;
        return kMultiModeOk;
    });
}

int MultiModeUpdateCw(MultiModeChannel nChannel, const CwSettingsRecord* pRecord)
{
    if (!pRecord)
        return kMultiModeBadArgument;
    return WithChannel(nChannel, "MultiModeUpdateCw", [&](Channel& ch) {
        // Only the flagged fields are taken; the rest keep their earlier values.
        const CwSettingsRecord& r = *pRecord;
        CwSettingsRecord& c = ch.cw;
        const uint32_t m = r.dwMask;
        if (m & 0x1) c.dBandwidth = r.dBandwidth;
        if (m & 0x8) c.nTxSpeed = r.nTxSpeed;
        if (m & 0x10) c.bBeep = r.bBeep;
        if (m & 0x20) c.nSubstitute = r.nSubstitute;
        if (m & 0x40) c.bQsk = r.bQsk;
        c.dwMask |= m;
        if (ch.pModem)
            ch.pModem->UpdateCw(r);
        return kMultiModeOk;
    });
}

int MultiModeUpdateRtty(MultiModeChannel nChannel, const RttySettingsRecord* pRecord)
{
    if (!pRecord)
        return kMultiModeBadArgument;
    return WithChannel(nChannel, "MultiModeUpdateRtty", [&](Channel& ch) {
        const RttySettingsRecord& r = *pRecord;
        RttySettingsRecord& c = ch.rtty;
        const uint32_t m = r.dwMask;
        if (m & 0x1) c.nBaud100 = r.nBaud100;
        if (m & 0x2) c.nShift = r.nShift;
        if (m & 0x4) c.nBits = r.nBits;
        if (m & 0x8) c.nStop = r.nStop;
        if (m & 0x10) ch.bReverse = r.bReverse != 0;
        if (m & 0x80) ch.bUnshiftOnSpace = r.bUnshiftOnSpace != 0;
        if (m & 0x40000) ch.lineEnds[0] = r.bAddCrToLf != 0;
        if (m & 0x80000) ch.lineEnds[1] = r.bCrLf != 0;
        if (m & 0x100000) ch.lineEnds[2] = r.bCrCrLf != 0;
        if (m & 0x200000) ch.lineEnds[3] = r.bStopCrCrLf != 0;
        c.dwMask |= m & 0xF;
        if (ch.pModem)
            ch.pModem->UpdateRtty(r);
        return kMultiModeOk;
    });
}

int MultiModeUpdateOlivia(MultiModeChannel nChannel, const void*)
{
    return WithChannel(nChannel, "MultiModeUpdateOlivia", [](Channel&) { return kMultiModeOk; });
}

int MultiModeUpdateFeld(MultiModeChannel nChannel, const void*)
{
    return WithChannel(nChannel, "MultiModeUpdateFeld", [](Channel&) { return kMultiModeOk; });
}

int MultiModeUpdateMT63(MultiModeChannel nChannel, const void*)
{
    return WithChannel(nChannel, "MultiModeUpdateMT63", [](Channel&) { return kMultiModeOk; });
}

int MultiModeGetReverse(MultiModeChannel nChannel)
{
    return WithChannel(nChannel, "MultiModeGetReverse", [](Channel& ch) { return ch.bReverse ? 1 : 0; });
}

int MultiModeSetReverse(MultiModeChannel nChannel, int bOn)
{
    return WithChannel(nChannel, "MultiModeSetReverse", [&](Channel& ch) {
        ch.bReverse = bOn != 0;
        if (auto* pRtty = dynamic_cast<CRttyModem*>(ch.pModem.get()))
            pRtty->SetReverse(ch.bReverse);
        return kMultiModeOk;
    });
}

namespace {
int GetLineEnd(MultiModeChannel nChannel, size_t i, const char* pszCall)
{
    return WithChannel(nChannel, pszCall, [&](Channel& ch) { return ch.lineEnds[i] ? 1 : 0; });
}
int SetLineEnd(MultiModeChannel nChannel, size_t i, int bOn, const char* pszCall)
{
    return WithChannel(nChannel, pszCall, [&](Channel& ch) {
        ch.lineEnds[i] = bOn != 0;
        return kMultiModeOk;
    });
}
}  // namespace

int MultiModeGetRttyAutoCr(MultiModeChannel n) { return GetLineEnd(n, 0, "MultiModeGetRttyAutoCr"); }
int MultiModeSetRttyAutoCr(MultiModeChannel n, int b) { return SetLineEnd(n, 0, b, "MultiModeSetRttyAutoCr"); }
int MultiModeGetRttyAutoCrLf(MultiModeChannel n) { return GetLineEnd(n, 1, "MultiModeGetRttyAutoCrLf"); }
int MultiModeSetRttyAutoCrLf(MultiModeChannel n, int b) { return SetLineEnd(n, 1, b, "MultiModeSetRttyAutoCrLf"); }
int MultiModeGetRttyAutoCrLfLf(MultiModeChannel n) { return GetLineEnd(n, 2, "MultiModeGetRttyAutoCrLfLf"); }
int MultiModeSetRttyAutoCrLfLf(MultiModeChannel n, int b) { return SetLineEnd(n, 2, b, "MultiModeSetRttyAutoCrLfLf"); }
int MultiModeGetRttyStopCrLfLf(MultiModeChannel n) { return GetLineEnd(n, 3, "MultiModeGetRttyStopCrLfLf"); }
int MultiModeSetRttyStopCrLfLf(MultiModeChannel n, int b) { return SetLineEnd(n, 3, b, "MultiModeSetRttyStopCrLfLf"); }

int MultiModeGetUnshiftOnSpace(MultiModeChannel nChannel)
{
    return WithChannel(nChannel, "MultiModeGetUnshiftOnSpace", [](Channel& ch) { return ch.bUnshiftOnSpace ? 1 : 0; });
}

int MultiModeApplyBitFilter(const double* pCoefficients, int nCount)
{
    Library& lib = Lib();
    std::lock_guard guard(lib.mx);
    if (!pCoefficients || nCount <= 0)
        lib.bitFilter.clear();
    else
        lib.bitFilter.assign(pCoefficients, pCoefficients + nCount);
    return kMultiModeOk;
}

int MultiModeGetModeCount()
{
    return static_cast<int>(ModeCatalogue::Entries().size());
}

int MultiModeGetBaseModeCount()
{
    return MultiModeGetModeCount();
}

int MultiModeGetModeValue(int nIndex)
{
    const ModeEntry* p = Entry(nIndex);
    return p ? p->nValue : kMultiModeBadMode;
}

QString MultiModeGetModeName(int nIndex)
{
    const ModeEntry* p = Entry(nIndex);
    return p ? QString::fromLatin1(p->pszName) : QString();
}

QString MultiModeGetGroupName(int nIndex)
{
    const ModeEntry* p = Entry(nIndex);
    return p ? QString::fromLatin1(p->pszGroup) : QString();
}

QString MultiModeGetModeTooltip(int nIndex)
{
    const ModeEntry* p = Entry(nIndex);
    return p ? QString::fromLatin1(p->pszTooltip) : QString();
}

QString MultiModeGetModeSpeech(int nIndex)
{
    const ModeEntry* p = Entry(nIndex);
    return p ? QString::fromLatin1(p->pszSpeech) : QString();
}

QString MultiModeGetADIFName(int nIndex)
{
    const ModeEntry* p = Entry(nIndex);
    return p ? QString::fromLatin1(p->pszAdif) : QString();
}

int MultiModeGetModeCanAuto(int nIndex)
{
    const ModeEntry* p = Entry(nIndex);
    return p && p->bCanAuto ? 1 : 0;
}

int MultiModeGetModeCanBackspace(int nIndex)
{
    const ModeEntry* p = Entry(nIndex);
    return p && p->bCanBackspace ? 1 : 0;
}

int MultiModeIsVoice(int)
{
    return 0;
}

bool MM2GetModemInfo(int nIndex, MultiModeModemInfo* pInfo)
{
    const ModeEntry* p = Entry(nIndex);
    if (!p || !pInfo)
        return false;
    *pInfo = {p->nValue,
              QString::fromLatin1(p->pszName),
              QString::fromLatin1(p->pszGroup),
              QString::fromLatin1(p->pszTooltip),
              QString::fromLatin1(p->pszSpeech),
              QString::fromLatin1(p->pszAdif),
              p->bCanAuto,
              p->bCanBackspace,
              false};
    return true;
}

int MultiModeSetTxParent(QObject* pWindow)
{
    Library& lib = Lib();
    std::lock_guard guard(lib.mx);
    lib.pTxParent = pWindow;
    return kMultiModeOk;
}

QObject* MultiModeGetTxParent()
{
    Library& lib = Lib();
    std::lock_guard guard(lib.mx);
    return lib.pTxParent.data();
}

int MultiModeSetTxCallback(MultiModeTxCallback pfnCallback, intptr_t nUser)
{
    Library& lib = Lib();
    std::lock_guard guard(lib.mx);
    lib.pfnTx = pfnCallback;
    lib.nTxUser = nUser;
    return kMultiModeOk;
}

int MultiModeTxInit(MultiModeChannel nChannel, QObject* pWindow)
{
    {
        Library& lib = Lib();
        std::lock_guard guard(lib.mx);
        lib.pTxWindow = pWindow;
    }
    return WithChannel(nChannel, "MultiModeTxInit", [](Channel& ch) {
        if (!ch.pModem)
            return kMultiModeBadMode;
        ch.pModem->TxInit();
        return kMultiModeOk;
    });
}

int MultiModeTxProcess(MultiModeChannel nChannel, double* pSamples, int nCount)
{
    if (!pSamples || nCount < 0)
        return kMultiModeBadArgument;
    return WithChannel(nChannel, "MultiModeTxProcess", [&](Channel& ch) {
        if (!ch.pModem)
            return kMultiModeBadMode;
        CTxSource source;
        // 0: the block is full and the transmission goes on; 1: the text has ended (the
        // block holds what there was, silence after it; any tail comes by TxGetUnsent).
        return ch.pModem->Transmit(pSamples, nCount, source) == nCount ? 0 : 1;
    });
}

int MultiModeTxGetUnsent(MultiModeChannel nChannel, double* pSamples, int nCount)
{
    if (!pSamples || nCount < 0)
        return kMultiModeBadArgument;
    return WithChannel(nChannel, "MultiModeTxGetUnsent", [&](Channel& ch) {
        if (!ch.pModem)
            return 0;
        CTxSource source;
        return ch.pModem->Transmit(pSamples, nCount, source);
    });
}

int MultiModeCreateFSK()
{
    return kMultiModeOk;
}

int MultiModeCloseFSK()
{
    return kMultiModeOk;
}

int MultiModeSetCwSerialPortHandle(intptr_t)
{
    return kMultiModeOk;
}

int MultiModeFreeData(const void* pData)
{
    Library& lib = Lib();
    std::lock_guard guard(lib.mxDoubles);
    return lib.doubles.erase(pData) ? kMultiModeOk : kMultiModeBadArgument;
}

int MultiModeFreeDoubles(int, int nCount, double* const* ppData)
{
    if (!ppData || nCount < 0)
        return kMultiModeBadArgument;
    Library& lib = Lib();
    std::lock_guard guard(lib.mxDoubles);
    for (int i = 0; i < nCount; ++i)
        lib.doubles.erase(ppData[i]);
    return kMultiModeOk;
}

int MultiModeGetCwTableSize()
{
    return static_cast<int>(MorseTable::Entries().size());
}

int MultiModeGetCwTableIsExtended(int nIndex)
{
    const auto e = MorseTable::Entries();
    return nIndex >= 0 && static_cast<size_t>(nIndex) < e.size() && e[static_cast<size_t>(nIndex)].bExtended ? 1 : 0;
}

const char* MultiModeGetCwTableCode(int nIndex)
{
    const auto e = MorseTable::Entries();
    return nIndex >= 0 && static_cast<size_t>(nIndex) < e.size() ? e[static_cast<size_t>(nIndex)].pszCode : nullptr;
}

const char* MultiModeGetCwTableText(int nIndex)
{
    const auto e = MorseTable::Entries();
    return nIndex >= 0 && static_cast<size_t>(nIndex) < e.size() ? e[static_cast<size_t>(nIndex)].pszText : nullptr;
}
