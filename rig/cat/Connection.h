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
// both are recursive, so operations may call each other):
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
//   bytes: WritePort, ReadPortUntil
// Families are dispatched in the operations above by m_nFamily (switch statements in
// ConnectionOperations.cpp); a family protocol adds its functions in its own file
// (ConnectionCiv.cpp, ConnectionText.cpp, ...) and its case lines there.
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
    DeviceControlBlock m_dcb;
    CPortTransport m_transport;

    // Locks: the pair around every radio operation (outer first), and the text-query lock.
    std::recursive_mutex m_csRequest;
    std::recursive_mutex m_csPort;
    std::recursive_mutex m_csTextQuery;

    // Connection log and the image of each kind of line.
    CConnectionLog* m_pLogList = nullptr;
    int m_nImageFailure = 2;
    int m_nImageInfo = 4;
    int m_nImageSuccess = 0;
    int m_nImageHint = 6;

    // Yaesu 5-byte binary model parameters: operation codes and the fresh marks of the
    // reply cache.
    uint8_t m_nYaesuReadFreqModeOp = 0;
    uint8_t m_nYaesuSatRxOp = 0;
    uint8_t m_nYaesuSatTxOp = 0;
    uint8_t m_nYaesuRxStatusOp = 0;
    uint8_t m_nYaesuTxStatusOp = 0;
    bool m_bYaesuFresh[5] = {false, false, false, false, false};

    // The window that receives the radio's own frequency announcements.
    QPointer<QObject> m_hNotifyWnd;

    // Holds m_csRequest then m_csPort for a scope (ConnectionLock.h); table code that makes
    // several exchanges as one takes it around them.
    class CExchangeLock;

private:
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

    mutable std::mutex m_lockMaps;  // button states, value texts, demo replies, scope listeners
    QHash<QString, int> m_mapButtonStates;
    QHash<QString, QString> m_mapValueTexts;
    DemoReplyMap m_mapDemoReplies;
    std::set<CScopeDataListener*> m_scopeListeners;
    QElapsedTimer m_timerLastCommand;  // time of the last text command written
};

// Reads the text after the echoed command as a decimal number the way the text families
// do: leading blanks and "0" characters skipped, digits up to the first other character;
// 0 for an empty reply.
uint32_t TextReplyNumber(const QString& strReply);
// Formats a frequency in hertz with "." before the last three and the last seven characters
// (14250000 -> "14.250.000").
QString FormatFrequencyText(const QString& strDigits);
