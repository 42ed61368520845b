#pragma once

// One connected radio: the object through which the rig program talks to a transceiver.
//
// Construction and connect
//   CConnection conn;                        // unconnected: no port, controller address E0
//   conn.m_pLogList = &log;                  // optional: receives the connection log
//   conn.Connect(pParent, nFamily, strModel, strPort, strSpeed, strCivAddress,
//                bCTS, bDTR, bRTS, bSingleAttempt, nTransceiverId, strServer, strMessage);
//     nFamily     the connection family (RadioModelTable's GetConnectionFamily; 6 for a
//                 demonstration radio, with the model name mapped by GetBaseModelName)
//     strPort     device path of a serial port or pseudo-terminal; "Remote" for a port of the
//                 remote server; kRemoteStationPortEntry for the plain TCP link
//     strSpeed    line speed as text ("9600"); strCivAddress hexadecimal ("94")
//     result      true when the port is set up and the radio's frequency was read;
//                 strMessage is "Frequency = 14.250.000" then, else the reason
//   After a failed connect the port is closed and the object is not used further.
//
// Operations (all take m_csRequest then m_csPort for the whole request and reply, so the
// communications worker and the user-interface thread never interleave bytes on one radio;
// both are recursive, so operations may call each other; the family-layer functions below
// take the same pair at their entry, so table code that calls them directly is covered; the
// locks are private and taken only through CExchangeLock):
//   ReadFrequency / ReadFrequencyText / SetFrequency   VFO 0 = A, 1 = B (2 = operating, text)
//   ReadMode / SetMode                                 the radio's own mode number
//   SelectVfo / SelectMemory                           VFO, split, band and memory steps
//   ReadSMeter                                         signal strength
//   ReadValue / SetValue / QueryText                   a value named by a command text
//   SwitchPower                                        on or off, with the off prompt
// Family layers used by those and by the program's tables:
//   text CAT (Kenwood path, Elecraft path):  SendTextCommand, QueryTextCommand, SendTextNumber,
//     QueryTextNumber, SendElecraftCommand, QueryElecraftCommand, SendElecraftNumber
//   Icom CI-V: SendCivFrame, SendCivCommand, ReadCivReply, ReadCivValue ... SetCivValue
//   Yaesu 5-byte binary: SendYaesuCommand, ExchangeYaesu, SendYaesuCommandAndRefresh,
//     ReadYaesuFrequency, ReadYaesuMode, ReadYaesuSMeter, ReadYaesuMeter, TestYaesuStatusBit;
//     FT-817 memory: ReadYaesuEeprom, SetYaesuEepromBits, GetFT817VfoRecordAddress,
//     IsFT817AntennaSelected, ToggleFT817Antenna
//   Ten-Tec: SendTenTecCommand, QueryTenTecCommand, QueryTenTecBinary, SetTenTecFrequency
//   Alinco: SendAlincoCommand, QueryAlinco; PCR-1000: SetPcrValue, GetPcrValue (a cache
//     shared by the process); NRD-535: SendNrdCommand, GetNrdValue (a cache per connection)
//   bytes: WritePort, ReadPortUntil
// Families are dispatched in the operations above by m_nFamily (switch statements in
// ConnectionOperations.cpp); each family protocol has its own file (ConnectionCiv.cpp,
// ConnectionText.cpp, ConnectionYaesu.cpp, ConnectionTenTec.cpp, ConnectionPcr.cpp, ...).
// Model differences inside a family come from the model's row of the radio model table
// (RadioModelTable.h: HasModelTrait, GetTextTraits, GetPowerMethod, YaesuDialectOf, ...).
// Demonstration radios (text families and the TT-Orion) answer from a per-connection map
// of canned replies instead of a port.
//
// Reporting: the engine only posts registered messages (see RigMessages.h): transceive
// frequencies to m_hNotifyWnd, read progress to the main frame.

#include "rig/cat/DeviceControl.h"
#include "rig/cat/PortTransport.h"
#include "rig/cat/RadioModelTable.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <mutex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <optional>
#include <set>

// Receives the connection log (the connect dialog's list).
class CConnectionLog {
public:
    virtual ~CConnectionLog() = default;
    virtual void AddLine(int nImage, const QString& strText) = 0;
    // Lets the user interface repaint after a step of the connect.
    virtual void Refresh() {}
};

// A panadapter window that wants the radio's scope data while it is open.
class CScopeDataListener {
public:
    virtual ~CScopeDataListener() = default;
    // A whole CI-V scope frame (command 27 00).
    virtual void OnCivScopeFrame(const QByteArray& abyFrame) = 0;
    // An unsolicited text reply beginning "DD4" (bytes and count, terminator included).
    virtual void OnTextScopeData(const char* pData, int nCount) = 0;
};

// Canned replies of a demonstration radio: query text -> reply parameters.
using DemoReplyMap = QHash<QString, QString>;

class CConnection {
public:
    CConnection();
    ~CConnection();
    CConnection(const CConnection&) = delete;
    CConnection& operator=(const CConnection&) = delete;

    // The port-list entry of the remote-station service: a plain TCP link to its port on
    // this computer, carrying the radio's bytes unchanged.
    static const QString kRemoteStationPortEntry;
    // Where that service listens (127.0.0.1, 2001); tests point it elsewhere.
    static void SetRemoteStationAddress(const QString& strAddress, const QString& strPort);

    // ---- connection core ----------------------------------------------------------------
    bool Connect(QObject* pParent, int nFamily, const QString& strModel, const QString& strPort,
                 const QString& strSpeed, const QString& strCivAddress, bool bCTS, bool bDTR, bool bRTS,
                 bool bSingleAttempt, uint8_t& nTransceiverId, QString& strServer, QString& strMessage);
    bool OpenSerialPort(const QString& strModel, const QString& strPort, const QString& strSpeed, bool bCTS, bool bDTR,
                        bool bRTS, QString& strMessage);
    void ClosePort();
    void ClosePttPort();
    void CloseAuxPort(int nSlot);
    void LogLine(int nImage, const QString& strText);
    bool ReadExact(char* pBuffer, int nCount, int& nRead);
    void SetButtonStates(const QStringList& lstNames, const QList<int>& lstValues);
    // Last state stored for a button name; 0 when never stored.
    int GetButtonState(const QString& strName) const;
    QString LookupValueText(const QString& strName) const;
    bool IsPortOpen() const;
    bool IsPortLost() const { return m_transport.IsPortLost(); }

    // ---- byte level ---------------------------------------------------------------------
    bool WritePort(const char* pData, int nLength);
    bool WritePort(const QByteArray& abyData) { return WritePort(abyData.constData(), static_cast<int>(abyData.size())); }
    bool ReadPortUntil(char* pBuffer, int nCapacity, int& nCount, char chTerminator);

    // ---- text CAT (Elecraft path and Kenwood path) -------------------------------------
    bool SendElecraftCommand(const QString& strCommand);
    QString QueryElecraftCommand(const QString& strCommand);
    bool SendElecraftNumber(const QString& strPrefix, int nDigits, uint32_t nValue);
    bool SendTextCommand(const QString& strCommand);
    QString QueryTextCommand(const QString& strCommand);
    bool SendTextNumber(const QString& strPrefix, int nDigits, uint32_t nValue);
    uint32_t QueryTextNumber(const QString& strCommand);
    void AddScopeListener(CScopeDataListener* pListener);
    void RemoveScopeListener(CScopeDataListener* pListener);

    // ---- text CAT radio operations ------------------------------------------------------
    bool ReadTextVfoFrequency(int nSelector, uint32_t& nHz);
    bool SetTextVfoFrequency(int nSelector, uint32_t nHz);
    uint32_t ReadElecraftSMeter();
    uint32_t ReadTextDualSMeter();
    uint32_t ReadTextSMeter();
    bool SetTextPower(const QString& strModel, bool bOn);

    // ---- demonstration radio -------------------------------------------------------------
    void LoadDemoReplies(const QStringList& lstLines);
    QString SimulateTextQuery(const QString& strQuery);
    bool SimulateTextCommand(const QString& strCommand);
    QString SimulateElecraftQuery(const QString& strQuery);
    bool SimulateElecraftCommand(const QString& strCommand);
    QString DemoValue(const QString& strKey) const;  // a stored reply, for inspection

    // ---- Icom CI-V -----------------------------------------------------------------------
    // Bytes with the addresses included: radio address, controller address, command, ...
    bool WriteCivFrame(const QByteArray& abyBytes);
    // Bytes without the addresses (at most 98): command, sub-command, data.
    bool SendCivFrame(const QByteArray& abyBytes);
    // Writes the frame (addresses included) and waits for the radio's answer to its command.
    // The result is that of the write; pbAcknowledged (when given) tells whether the radio
    // answered and did not refuse.
    bool SendCivCommand(const QByteArray& abyBytes, const QString& strLabel, bool* pbAcknowledged = nullptr);
    bool ReadCivReply(uint8_t nCmd, uint8_t nSubCmd, QByteArray& abyReply);
    bool ReadCivFrequency(int nVfo, uint32_t& nHz);
    bool SetCivFrequency(uint32_t nHz);
    bool SetCivSubFrequency(uint32_t nHz);
    uint8_t ReadCivMode();
    bool SetCivMode(uint8_t nMode);
    bool SetCivFilter(uint8_t nFilter);
    bool SendCivVfoCommand(uint8_t nCmd, uint8_t nSubCmd);
    bool SetCivPower(bool bPreamble, bool bOn);
    bool ReadCivText(uint8_t nIndex, QString& strText);
    int ReadCivData(const uint8_t anCmd[4], QByteArray& abyData);
    int ReadCivBlock(uint8_t nA, uint8_t nB, QByteArray& abyBlock);
    uint32_t ReadCivCommandValue(uint8_t nCmd);
    uint32_t ReadCivValue(uint8_t nCmd, uint8_t nSubCmd);
    uint32_t ReadCivSubValue(uint8_t nCmd, uint8_t nSubCmd, uint8_t nSubCmd2);
    uint32_t ReadCivReplyValue(uint8_t nCmd, uint8_t nSubCmd, uint8_t nSubCmd2, const QString& strLabel);
    uint32_t ReadCivReplyValue4(const uint8_t anCmd[4], const QString& strLabel);
    bool SetCivToggleState(uint8_t nCmd, uint8_t nSubCmd, uint8_t nData, bool bRaw);
    // True when the radio acknowledged.
    bool SetCivValue(uint8_t nCmd, uint8_t nSubCmd, uint8_t nSubCmd2, int nValue, const QString& strLabel);
    bool SetCivValue4(const uint8_t anCmd[4], int nValue, const QString& strLabel);
    uint32_t ReadCivSMeter();

    // ---- Yaesu 5-byte binary ---------------------------------------------------------------
    // Frames are P1 P2 P3 P4 opcode (protocol/YaesuFrame.h). Failure texts go to the
    // debugger output only; callers see the result.
    bool SendYaesuCommand(uint8_t nP1, uint8_t nP2, uint8_t nP3, uint8_t nP4, uint8_t nOpcode);
    bool SendFT767Command(const QByteArray& abyFrame);
    // Writes the frame and reads once up to nSize bytes into pBuffer (zeroed first);
    // pnRead (when given) receives the count read.
    bool ExchangeYaesu(const QByteArray& abyFrame, uint8_t* pBuffer, int nSize, const QString& strDescription,
                       int* pnRead = nullptr);
    bool ExchangeFT767(const QByteArray& abyFrame, uint8_t* pBuffer, int nSize, const QString& strDescription,
                       int* pnRead = nullptr);
    // nSlot: 1 main, 2 satellite receive, 3 satellite transmit.
    bool ReadYaesuFreqMode(uint8_t nOpcode, int nSlot);
    bool ReadFT1000Flags();
    bool SendYaesuCommandAndRefresh(uint8_t nOpcode, uint8_t nP1, uint8_t nP2, uint8_t nP3, uint8_t nP4);
    bool SetYaesuFrequency(int nVfo, uint32_t nHz);
    bool SetYaesuMode(uint8_t nMode);
    // The FT-817 family answers each command with one byte: it is read after the command,
    // so that a late one is not taken for the first byte of the next reply.
    void ReadYaesuCommandAck();
    // Forgets the reply cache: the three replies, the two status bytes and the fresh marks
    // (the request worker does this before it reads the button states).
    void ClearYaesuReplyCache();
    // The receive (bTransmit false) or transmit status byte, read only while its fresh mark
    // is clear.
    uint8_t ReadYaesuStatusByte(bool bTransmit);
    // Status decoding.
    bool ReadYaesuFrequency(int nKind, uint32_t& nHz);
    // The mode byte, or kYaesuModeUnknown when the read it comes from failed (a zeroed
    // reply would otherwise read as mode 0, LSB).
    uint8_t ReadYaesuMode(int nKind);
    static constexpr uint8_t kYaesuModeUnknown = 0xFF;
    uint32_t ReadYaesuSMeter(uint8_t nMask);
    uint8_t ReadYaesuMeter(const QString& strName, bool bRefresh);
    bool TestYaesuStatusBit(const QString& strModel, int nPosition, uint8_t nMask, uint8_t nValue) const;
    QString GetFT1000FilterText(bool bVfoB) const;
    // FT-817 radio memory.
    bool ReadYaesuEeprom(uint16_t nAddress, uint8_t& nFirst, uint8_t& nSecond);
    bool SetYaesuEepromBits(uint8_t nMask, uint8_t nBits, const QString& strDescription);
    uint16_t GetFT817VfoRecordAddress(int nWhich);
    uint8_t ReadYaesuEepromSpec(const QString& strSpec);
    uint8_t ReadFT817VfoSpec(const QString& strSpec);
    bool IsFT817AntennaSelected(int nWhich);
    bool ToggleFT817Antenna();
    // The rear-antenna bit of the operating VFO's band and the antenna byte; false when a
    // read failed.
    bool ReadFT817AntennaState(uint8_t& nBandBit, uint8_t& nAntenna);

    // ---- Ten-Tec -----------------------------------------------------------------------------
    bool SendTenTecText(const QString& strText);
    bool SendTenTecBinary(const QString& strPrefix, const QString& strHexData);
    void SendTenTecCommand(const QString& strCommand);
    QString QueryTenTecCommand(const QString& strQuery);
    QString QueryTenTecBinary(const QString& strQuery, int nCount);
    uint32_t QueryTenTecHex(const QString& strQuery, int nCount);
    uint32_t ReadTenTecSMeter();
    bool ReadTenTecRawSMeter(char* pBuffer256);
    bool SetTenTecFrequency(int nVfo, uint32_t nHz);
    bool SetTenTecMode(uint8_t nMode);
    // Demonstration Ten-Tec radio.
    bool SimulateTenTecCommand(const QString& strCommand);
    QString SimulateTenTecBinaryQuery(const QByteArray& abyQuery, int nCount);

    // ---- Alinco -----------------------------------------------------------------------------
    bool SendAlincoCommand(const QString& strText);
    // The set-mode path: the text written as the radio's characters; true when written.
    bool SendAlincoText(const QString& strText);
    QString QueryAlinco(const QString& strText, int nChars);
    uint32_t QueryAlincoNumber(const QString& strText);
    QString QueryAlincoText(const QString& strText);

    // ---- PCR-1000 ----------------------------------------------------------------------------
    // The item cache is shared by every connection of the process.
    static bool InitPcrStateTable();
    QString GetPcrValue(const QString& strItem);
    QString LookupPcrValue(const QString& strItem);
    bool SetPcrValue(const QString& strSetting);
    bool ReadPcrValue(const QString& strItem, QString& strValue);
    bool SendPcrCommand(const QString& strCommand);
    QString LoadPcrDefault(const QString& strItem) const;
    void SavePcrDefault(const QString& strItem, const QString& strValue) const;
    bool StartPcr();
    // A cached item value, for inspection (empty when unknown).
    static QString PcrCacheValue(const QString& strItem);

    // ---- NRD-535 -----------------------------------------------------------------------------
    void InitNrd();
    QString QueryNrdCommand(const QString& strCommand);
    bool SendNrdCommand(const QString& strCommand);
    QString GetNrdValue(const QString& strItem);
    int IsNrdTracking() const;

    // ---- operations by family -----------------------------------------------------------
    bool ReadFrequency(int nVfo, uint32_t& nHz);
    bool ReadFrequencyText(int nVfo, uint32_t& nHz, QString& strText);
    bool SetFrequency(int nVfo, uint32_t nHz);
    uint8_t ReadMode();
    bool SetMode(uint8_t nMode);
    bool SelectVfo(uint8_t nCmd, uint8_t nSubCmd);
    bool SelectMemory(uint8_t nCmd, uint8_t nData);
    uint32_t ReadSMeter(uint8_t nSelector);
    uint32_t ReadValue(const QString& strCommand);
    bool SetValue(const QString& strCommand);
    QString QueryText(const QString& strCommand);
    bool SwitchPower(QObject* pParent, const QString& strModel, bool bOn);

    // ---- raw commands of the text commands and the keyers -------------------------------
    // Sends a query as the family writes it ("RO;") and returns the radio's whole answer
    // ("RO123;" on the text families; the answer line on Ten-Tec, PCR-1000 and NRD-535).
    // Other families, and a query that got no answer, give an empty text.
    QString QueryRawCommand(const QString& strQuery);
    // Logs "Set value: " and the label, then sends the command in the family's notation:
    // Icom and Yaesu binary hexadecimal bytes separated by "-" ("14-01-00-80",
    // "00-00-00-01-0C"), the text families the command text. True when it was written
    // (an Icom radio also acknowledged it); false for a command the notation cannot hold
    // and for the other families, which are sent nothing.
    bool SendRawCommand(const QString& strCommand, const QString& strLabel);
    // Writes the text as the radio's 8-bit characters followed by a carriage return; a
    // demonstration Ten-Tec radio takes it into its simulation instead.
    bool WriteTextLine(const QString& strText);

    // ---- abort ----------------------------------------------------------------------------
    // The radio's window is closing: every read of the port returns nothing at once, the
    // retry loops of the exchanges stop, and a multi-item read that is running ends after
    // its current item, so the exchange in progress gives up instead of waiting out its
    // time-outs. Writes still go out (the closing commands of the radio need them).
    void RequestAbort();
    // A view that takes the connection over (a restart) talks to the radio again.
    void ClearAbort();
    bool IsAbortRequested() const { return m_transport.m_bClosing.load(); }

    // ---- data ---------------------------------------------------------------------------
    // Identity and settings
    QString m_strModel;
    QString m_strPort;
    QString m_strSpeed;
    QString m_strCivAddress;
    int m_nFamily = FamilyUnknown;
    uint32_t m_nModelFlags = 0;
    bool m_bCTS = false;
    bool m_bDTR = false;
    bool m_bRTS = false;

    // CI-V
    uint8_t m_nCivAddress = 0;
    uint8_t m_nCivController = 0xE0;
    uint8_t m_nCivTransceiverId = 0;
    uint8_t m_nCivMode = 0;
    uint8_t m_nCivFilter = 0xFF;
    bool m_bCivBroadcastSeen = false;
    QHash<QString, uint32_t> m_mapCivValues;
    QHash<QString, uint32_t> m_mapCivValues4;

    // Mode of connection
    bool m_bDemo = false;
    bool m_bRemote = false;
    bool m_bRawSocket = false;

    // Handles
    PortHandle m_hPort = kInvalidPortHandle;
    PortHandle m_hAuxPort[3] = {kInvalidPortHandle, kInvalidPortHandle, kInvalidPortHandle};
    PortHandle m_hPttPort = kInvalidPortHandle;
    SerialDcb m_dcb;
    CPortTransport m_transport;

    // Connection log and the image of each kind of line.
    CConnectionLog* m_pLogList = nullptr;
    int m_nImageFailure = 2;
    int m_nImageInfo = 4;
    int m_nImageSuccess = 0;
    int m_nImageHint = 6;

    // Yaesu 5-byte binary model parameters: the opcodes that read frequency and mode (of the
    // operating VFO, of the satellite receive and transmit VFOs) and the status bytes.
    uint8_t m_nYaesuReadOp = 0;
    uint8_t m_nYaesuSatRxReadOp = 0;
    uint8_t m_nYaesuSatTxReadOp = 0;
    uint8_t m_nYaesuRxStatusOp = 0;
    uint8_t m_nYaesuTxStatusOp = 0;
    // Reply cache: the last frequency-and-mode replies and status bytes, each with a fresh
    // mark set by every read of it.
    uint8_t m_yaesuMainReply[5] = {};
    uint8_t m_yaesuSatRxReply[5] = {};
    uint8_t m_yaesuSatTxReply[5] = {};
    uint8_t m_nYaesuRxStatus = 0;
    uint8_t m_nYaesuTxStatus = 0;
    bool m_bYaesuMainFresh = false;
    // Whether the last read of each reply succeeded, and whether the last status update
    // (the models read through flags and update records, and the FT-767GX block) failed.
    bool m_bYaesuMainOk = false;
    bool m_bYaesuSatRxOk = false;
    bool m_bYaesuSatTxOk = false;
    bool m_bYaesuStatusFailed = false;
    bool m_bYaesuSatRxFresh = false;
    bool m_bYaesuSatTxFresh = false;
    bool m_bYaesuRxStatusFresh = false;
    bool m_bYaesuTxStatusFresh = false;
    // Status records per model group, raw as the radio sends them: flags, then the status
    // update of both VFOs (VFO A first), and the meter reply.
    uint8_t m_ft900Flags[5] = {};
    uint8_t m_ft900Update[18] = {};
    uint8_t m_ft900Meter[5] = {};
    uint8_t m_ft920Flags[8] = {};
    uint8_t m_ft920Update[28] = {};
    uint8_t m_ft920Meter[5] = {};
    uint8_t m_ft990Flags[5] = {};
    uint8_t m_ft990Update[32] = {};
    uint8_t m_ft990Meter[5] = {};
    uint8_t m_ft100Flags[8] = {};
    uint8_t m_ft100Update[32] = {};
    uint8_t m_ft100Meters[9] = {};
    uint8_t m_ft1000Flags[6] = {};
    uint8_t m_ft1000Update[32] = {};
    uint8_t m_ft767Block[86] = {};
    // FT-817 VFO record addresses (0 = not known yet).
    uint16_t m_nFT817VfoAddress = 0;
    uint16_t m_nFT817OtherVfoAddress = 0;

    // Alinco: the kind of the query in progress on the DX-77 answer format (0 none, 1 mode,
    // 2 frequency).
    std::atomic<int> m_nAlincoQuery{0};

    // Button state kept by the connection for the request routines: the transmit state of a
    // radio keyed by a line (set by the "TX" press, read back for "TX") and the FT-847
    // satellite mode as last pressed (0 not pressed, 1 on, 2 off).
    int m_nPttState = 0;
    int m_nFT847Satellite = 0;

    // The window that receives the radio's own frequency announcements.
    QPointer<QObject> m_hNotifyWnd;
    // Raised when the radio reported a change by itself (a CI-V transceive frequency frame
    // met while reading a reply); the radio view's poll skips its early S-meter read while
    // it is up and then clears it. Written by the reading thread, cleared by the view.
    std::atomic<bool> m_bUnsolicitedChange{false};

    // ---- request worker state -----------------------------------------------------------
    // Raised when a set request for this radio is queued to the communications worker; the
    // multi-item readers there clear it and stop early, so the setting waits at most one
    // exchange. Written by the posting thread, read and cleared by the worker.
    std::atomic<bool> m_bSetPending{false};
    // The window that receives the results of the request being run (the worker stores the
    // packet's window here before it runs the request).
    QPointer<QObject> m_hResultWnd;
    // Last label read per dropdown name (empty, or "- - -", when the reading matched no
    // option) and the label read for the "Mode" dropdown. Any thread.
    QString GetDropdownValue(const QString& strName) const;
    void SetDropdownValue(const QString& strName, const QString& strLabel);
    QString GetCurrentMode() const;
    void SetCurrentMode(const QString& strLabel);

    // Holds m_csRequest then m_csPort for a scope (ConnectionLock.h); table code that makes
    // several exchanges as one takes it around them.
    class CExchangeLock;

private:
    // The lock contract: every public operation that reaches the port (the operations by
    // family and every function of the family layers) holds the pair, m_csRequest then
    // m_csPort, for its whole request and answer; only CExchangeLock takes them, so the
    // order is always the same. Both are recursive, so operations call each other freely.
    // The family locks (text query, Alinco query and send) are taken inside the pair.
    std::recursive_mutex m_csRequest;
    std::recursive_mutex m_csPort;
    std::recursive_mutex m_csTextQuery;
    std::recursive_mutex m_csAlincoQuery;
    std::recursive_mutex m_csAlincoSend;

    QByteArray CivBytes(std::initializer_list<uint8_t> lstBytes) const;
    bool IsNewerCivModel() const;
    bool ProcessCivFrame(const QByteArray& abyFrame, uint8_t nCmd, uint8_t nSubCmd, QByteArray& abyReply, int& nOutcome,
                         bool& bRestartWindow);
    void AnnounceFrequency(uint32_t nHz);
    uint32_t CachedCivValue(QHash<QString, uint32_t>& map, const QString& strKey, std::optional<uint32_t> nValue);
    bool ReadCivFrequencyOnce(const QByteArray& abyRequest, uint8_t nCmd, uint8_t nSubCmd, int nLength, int nOffset,
                              int nBytes, uint32_t& nHz, bool* pbRefused);
    bool ReadTextIfDigits(int nFirst, int nLast, uint32_t& nHz);
    QString DemoQueryLocked(const QString& strKey);
    void DemoSetIfPosition(int nPosition, QChar ch);
    void SetDemoValue(const QString& strKey, const QString& strValue);

    // The PCR-1000 part of the connect: switch on, line speed, start sequence.
    bool StartPcrReceiver(QString& strMessage);
    // Ten-Tec helpers (ConnectionTenTec.cpp).
    bool ReadTenTecReply(QByteArray& abyReply, int nCapacity);
    void MoveTenTecDemoSMeter();
    // Yaesu helpers (ConnectionYaesu.cpp).
    bool ReadYaesuStatus(const QByteArray& abyFlagsFrame, uint8_t* pFlags, int nFlags, const QString& strFlags,
                         const QByteArray& abyUpdateFrame, uint8_t* pUpdate, int nUpdate, const QString& strUpdate);
    bool ReadYaesuStatusForModel();
    bool ReadYaesuStatusRecords();
    // PCR-1000 helper: writes the command and reads the answer line.
    bool ExchangePcr(const QByteArray& abyCommand, int nCapacity, QByteArray& abyLine);
    // NRD-535 helpers.
    bool WriteNrdWrapped(const QByteArray& abyCommand, bool bCloseWrap);
    QString GetNrdValue(const QString& strItem, bool& bReadFailed);

    // NRD-535 item cache (per connection).
    QHash<QString, QString> m_mapNrdValues;
    QHash<QString, int> m_mapNrdKinds;
    bool m_bNrdWrapped = false;
    int m_nNrdRefresh = 0;

    mutable std::mutex m_lockMaps;  // button states, value texts, demo replies, scope listeners
    QHash<QString, int> m_mapButtonStates;
    QHash<QString, QString> m_mapValueTexts;
    QHash<QString, QString> m_mapDropdownValues;
    QString m_strCurrentMode;
    DemoReplyMap m_mapDemoReplies;
    std::set<CScopeDataListener*> m_scopeListeners;
    QElapsedTimer m_timerLastCommand;  // time of the last text command written
};

// Reads the text after the echoed command as a decimal number the way the text families
// do: leading blanks and "0" characters skipped, digits up to the first other character;
// 0 for an empty reply.
uint32_t TextReplyNumber(const QString& strReply);
// A reply that is decimal digits only once trimmed (leading "0" characters allowed) as its
// number; 0 for anything else, so that a garbled reply is never taken for a value.
uint32_t DigitsReplyNumber(const QString& strReply);
// Formats a frequency in hertz with "." before the last three and the last seven characters
// (14250000 -> "14.250.000").
QString FormatFrequencyText(const QString& strDigits);
