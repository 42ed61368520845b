#pragma once

// The connect road: what happens between the user's "Connect" and a radio window. It saves
// the user's choices, tries the chosen port and speed (every port or every speed with
// "Auto-detect"), logs each try with its advice lines, and after success saves the summary
// and the preset line and works out the radio commands text. GUI-free: the connect dialog
// gives it the choices, a log, a settings store and a way to show an error.

#include "rig/cat/Connection.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

// The connection settings as the road reads and writes them (the settings file of the
// connection: "Radio", "Port", "Presets" ...).
class IConnectSettingsStore {
public:
    virtual ~IConnectSettingsStore() = default;
    virtual QString Value(const QString& strKey, const QString& strDefault = QString()) const = 0;
    virtual void SetValue(const QString& strKey, const QString& strValue) = 0;
    // Writes the settings to their file; false when that failed.
    virtual bool Save() = 0;
};

// The choices of the "New" page.
struct ConnectChoices {
    QString strCompany;
    QString strModel;      // as chosen ("TS-2000: Demo", "IC-7300")
    QString strPort;       // a port path, "Remote", the remote-station entry or "Auto-detect"
    QString strSpeed;      // "9600" or "Auto-detect"
    QString strCivAddress; // hexadecimal text
    bool bCTS = false;
    bool bDTR = false;
    bool bRTS = false;
    QStringList lstPorts;  // the page's port list, in order (for "Auto-detect")
    QStringList lstSpeeds; // the page's speed list, in order (for "Auto-detect")
};

// The six auto-start options with their settings keys.
struct AutoStartOptions {
    bool bAutoConnect = false;
    bool bAutoDigital = false;
    bool bAutoLogbook = false;
    bool bAutoRotator = false;
    bool bAutoSatellite = false;
    bool bFullScreen = false;

    static AutoStartOptions Read(const IConnectSettingsStore& settings);
    void Write(IConnectSettingsStore& settings) const;
};

// What a successful road leaves for the main frame.
struct ConnectOutcome {
    QString strModel;          // the model as chosen
    QString strMappedModel;    // after the alias table ("TS-2000: Demo" -> "TS-2000")
    int nFamily = 0;
    QString strPort;           // the port that answered
    QString strSpeed;          // the speed that answered
    QString strRadioCommands;  // "IC-7300 (IC-7100 commands)", or the model
    QString strServer;
    QString strSummary;        // "Rig = ..., Port = ..., ..."
    QString strPresetLine;
    int nPortNumber = 0;       // the digits after the port text's first three characters
};

class CConnectRoad {
public:
    // Shows a failure text in the "Error" box (not used with "Auto-detect").
    std::function<void(const QString& strText)> m_fnShowError;
    // Tells the main frame a connect attempt starts (bDone false) or succeeded (bDone true),
    // with the port number (the comms-timeout notice).
    std::function<void(int nPortNumber, bool bDone)> m_fnCommsNotice;

    // Runs the road. bSaveAutoStart also stores the auto-start options. True when connected;
    // the connection then is open and outcome is filled.
    bool ConnectRadio(CConnection& connection, const ConnectChoices& choices, IConnectSettingsStore& settings,
                      bool bSaveAutoStart, const AutoStartOptions& autoStart, ConnectOutcome& outcome);

    // The pieces of the road, each on its own so they can be checked.
    static int FamilyOfModel(const QString& strModel);
    static QString PadCivAddress(const QString& strAddress);
    static int PortNumber(const QString& strPort);
    static void HandshakeForFamily(int nFamily, bool& bCTS, bool& bDTR, bool& bRTS);
    static QStringList PortsToTry(const ConnectChoices& choices);
    static QStringList SpeedsToTry(const ConnectChoices& choices);
    static QStringList AdviceLines(const QString& strMessage, const QString& strPort, int nFamily);
    static QString PresetLine(const QString& strModel, int nFamily, const QString& strPort, const QString& strSpeed,
                              const QString& strCivAddress, bool bCTS, bool bDTR, bool bRTS);
    static QString Summary(const QString& strModel, int nFamily, const QString& strPort, const QString& strSpeed,
                           const QString& strCivAddress, bool bCTS, bool bDTR, bool bRTS);
    // The name of the Icom radio with that CI-V address (first row), or empty.
    static QString IcomModelById(uint8_t nId);
    static QString RadioCommandsText(uint8_t nId, const QString& strMappedModel, const QString& strChosenModel);
    // Adds the line to the stored presets: sorted, duplicates removed, joined by LF.
    static QStringList MergePreset(const QStringList& lstPresets, const QString& strLine);
};
