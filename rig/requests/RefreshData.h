#pragma once

// A radio request as the request dispatcher sees it: the worker's own copy of a queued
// packet, alive for one dispatch on "CommsThread".

#include <QObject>
#include <QPointer>
#include <QString>

class CConnection;

// Packet types of the rig program's workers.
enum RigRequestType : int {
    RequestSpeak = 2,             // "VoiceThread": speak m_strText
    RequestWebPage = 8,           // "WebThread": the web status page text
    RequestNoOperation = 12,      // "CommsThread": passes through the queue, does nothing
    RequestReadFrequency = 1000,  // value 1 = VFO selector; negative (bit 31) = read both VFOs
    RequestReadButtons = 1001,    // value 1 = 0: all / the named button; else first | count << 16
    RequestReadVfoButtons = 1002,
    RequestReadDropdowns = 1003,
    RequestReadSignalMeter = 1004,
    RequestReadStatusLines = 1005,
    RequestReadSlider = 1006,  // value 1 = slider table index
    RequestReadMeters = 1007,
    RequestLoadYaesuStatusOpcodes = 1008,
    RequestForgetYaesuStatus = 1009,
    RequestPressButton = 1010,   // argument = button, value 1 = new state
    RequestSetFrequency = 1011,  // value 1 = Hz; value 2: bit 0 meter, bits 2-3 VFO, bit 31 both
    RequestStepFrequency = 1013,  // value 1 = signed step; value 2: bit 0 VFO, bit 31 both
    RequestSetModeByCode = 1014,  // value 1 = mode code
    RequestSetSlider = 1015,      // value 1 = slider index, value 2 = raw value
    RequestSetDropdown = 1016,    // argument = dropdown name, value 1 = option index
    RequestSelectMemory = 1017,   // value 1 = channel
    RequestCloseWindow = 1018,    // does nothing but post its record
    RequestRunMacro = 1019,       // argument = macro steps, one per line
    RequestRunRawCommands = 1020,  // argument = comma-separated commands
    RequestLast = 1022,
};

// True for the requests that change the radio: queuing one raises the connection's
// m_bSetPending, so that multi-item reads stop early and let it through.
constexpr bool IsSetRequest(int nType)
{
    return nType == RequestPressButton || nType == RequestSetFrequency ||
           (nType >= RequestStepFrequency && nType <= RequestSelectMemory) || nType == RequestRunMacro ||
           nType == RequestRunRawCommands;
}

class CRefreshData {
public:
    CRefreshData() = default;
    CRefreshData(int nType, QObject* pWnd, int nValue1, int nValue2, CConnection* pConnection,
                 const QString& strModel, const QString& strArgument)
        : m_nType(nType), m_hWnd(pWnd), m_nValue1(nValue1), m_nValue2(nValue2), m_pConnection(pConnection),
          m_strModel(strModel), m_strArgument(strArgument)
    {
    }
    virtual ~CRefreshData() = default;

    int m_nType = 0;
    QPointer<QObject> m_hWnd;  // receives the result; null once the window is gone
    int m_nValue1 = 0;
    int m_nValue2 = 0;
    CConnection* m_pConnection = nullptr;  // not owned
    QString m_strModel;                    // radio model name: the key of every table lookup
    QString m_strArgument;                 // button, dropdown or slider name, macro, command list
};
