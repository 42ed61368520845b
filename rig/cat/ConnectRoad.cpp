#include "rig/cat/ConnectRoad.h"

#include "rig/cat/RadioModelTable.h"
#include "rig/cat/RigOptions.h"

#include <iterator>

namespace {

const QString kAutoDetect = QStringLiteral("Auto-detect");

struct IcomIdRow {
    const char* pszModel;
    uint8_t nAddress;
};

// Names the radio that answered the transceiver-ID request; the first row with the
// address wins.
const IcomIdRow kIcomModelIdTable[] = {
    {"TT-OMNI VI", 0x04}, {"IC-735", 0x04},       {"IC-275", 0x10},       {"IC-375", 0x12},
    {"IC-475", 0x14},     {"IC-575", 0x16},       {"IC-1275", 0x18},      {"R71", 0x1A},
    {"IC-751A", 0x1C},    {"IC-751A (Piexx)", 0x1C}, {"IC-761", 0x1E},    {"IC-271", 0x20},
    {"IC-471", 0x22},     {"IC-1271", 0x24},      {"IC-781", 0x26},       {"IC-725", 0x28},
    {"IC-R9000", 0x2A},   {"IC-7100", 0x88},      {"IC-765", 0x2C},       {"IC-970H", 0x2E},
    {"IC-726", 0x30},     {"IC-R72", 0x32},       {"IC-R7000", 0x08},     {"IC-728", 0x38},
    {"IC-729", 0x3A},     {"IC-737", 0x3C},       {"IC-707", 0x3E},       {"IC-736", 0x40},
    {"IC-820", 0x42},     {"IC-738", 0x44},       {"IC-775DSP", 0x46},    {"IC-706", 0x48},
    {"IC-R8500", 0x4A},   {"IC-821H", 0x4C},      {"IC-706MkII", 0x4E},   {"IC-756", 0x50},
    {"IC-R10", 0x52},     {"IC-746", 0x56},       {"IC-706MkIIG", 0x58},  {"IC-R75", 0x5A},
    {"IC-756Pro", 0x5C},  {"IC-718", 0x5E},       {"IC-910H", 0x60},      {"IC-78", 0x62},
    {"IC-756ProII", 0x64}, {"IC-746Pro", 0x66},   {"IC-7400", 0x66},      {"IC-703", 0x68},
    {"IC-7800", 0x6A},    {"IC-7800-V2", 0x6A},   {"IC-R20", 0x6C},       {"IC-756ProIII", 0x6E},
    {"IC-7000", 0x70},    {"IC-R9500", 0x72},     {"IC-7700", 0x74},      {"IC-7700-V2", 0x74},
    {"IC-7200", 0x76},    {"Perseus", 0xE1},      {"IC-7600", 0x7A},      {"IC-7600-V2", 0x7A},
    {"IC-9100", 0x7C},    {"IC-7410", 0x80},      {"ID-31-AE", 0x84},     {"ID-51-AE", 0x86},
    {"ID-5100", 0x8C},    {"IC-7850", 0x8E},      {"IC-7851", 0x8E},      {"IC-7300", 0x94},
    {"IC-2730", 0x90},    {"IC-7610", 0x98},      {"IC-9700", 0xA2},      {"IC-705", 0xA4},
};
static_assert(std::size(kIcomModelIdTable) == 72);

QString OnOff(bool b)
{
    return b ? QStringLiteral("On") : QStringLiteral("Off");
}

QString Flag(bool b)
{
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

// The connection log of the road: every line goes to the dialog's list.
class CRoadLog {
public:
    explicit CRoadLog(CConnection& connection) : m_connection(connection) {}
    void Add(int nImage, const QString& strText)
    {
        if (m_connection.m_pLogList) {
            m_connection.m_pLogList->AddLine(nImage, strText);
            m_connection.m_pLogList->Refresh();
        }
    }

private:
    CConnection& m_connection;
};

}  // namespace

AutoStartOptions AutoStartOptions::Read(const IConnectSettingsStore& settings)
{
    const auto Get = [&settings](const char* pszKey) { return settings.Value(pszKey, "0").toInt() != 0; };
    AutoStartOptions options;
    options.bAutoConnect = Get("AutoConnect");
    options.bAutoDigital = Get("AutoDigital");
    options.bAutoLogbook = Get("AutoLogbook");
    options.bAutoRotator = Get("AutoRotator");
    options.bAutoSatellite = Get("AutoSatellite");
    options.bFullScreen = Get("FullScreen");
    return options;
}

void AutoStartOptions::Write(IConnectSettingsStore& settings) const
{
    settings.SetValue("AutoConnect", Flag(bAutoConnect));
    settings.SetValue("AutoDigital", Flag(bAutoDigital));
    settings.SetValue("AutoLogbook", Flag(bAutoLogbook));
    settings.SetValue("AutoRotator", Flag(bAutoRotator));
    settings.SetValue("AutoSatellite", Flag(bAutoSatellite));
    settings.SetValue("FullScreen", Flag(bFullScreen));
}

int CConnectRoad::FamilyOfModel(const QString& strModel)
{
    static const QStringList kKenwoodText = {"PowerSDR", "SMART SDR", "SDR-RADIO", "FT-450", "FT-950",
                                             "FTDX-3000", "FT-991", "FT-991A", "FT-891", "FTDX-1200",
                                             "FT-2000", "FTDX-9000", "FTDX-5000", "FTDX-101D-MP", "FTDX-10"};
    if (kKenwoodText.contains(strModel))
        return FamilyKenwood;
    if (strModel == "Perseus")
        return FamilyIcom;
    return GetConnectionFamily(strModel);
}

QString CConnectRoad::PadCivAddress(const QString& strAddress)
{
    return strAddress.rightJustified(2, '0');
}

int CConnectRoad::PortNumber(const QString& strPort)
{
    // "COM3" -> 3; a device path such as "/dev/ttyUSB0" gives the number of its digits
    // after the first three characters when they are all digits, else 0.
    return strPort.mid(3).toInt();
}

void CConnectRoad::HandshakeForFamily(int nFamily, bool& bCTS, bool& bDTR, bool& bRTS)
{
    switch (nFamily) {
    case 2:
    case 8:
    case 14:
    case 15:
        bCTS = bDTR = bRTS = false;
        break;
    case 3:
        bDTR = false;
        break;
    case 4:
        bCTS = false;
        break;
    case 7:
        bDTR = bRTS = true;
        bCTS = false;
        break;
    default:
        break;
    }
}

QStringList CConnectRoad::PortsToTry(const ConnectChoices& choices)
{
    if (choices.strPort != kAutoDetect)
        return {choices.strPort};
    QStringList lstPorts;
    for (const QString& strPort : choices.lstPorts) {
        if (strPort == kAutoDetect || strPort == "Remote" || strPort == CConnection::kRemoteStationPortEntry)
            continue;
        lstPorts << strPort;
    }
    return lstPorts;
}

QStringList CConnectRoad::SpeedsToTry(const ConnectChoices& choices)
{
    if (choices.strSpeed != kAutoDetect)
        return {choices.strSpeed};
    QStringList lstSpeeds;
    for (auto it = choices.lstSpeeds.crbegin(); it != choices.lstSpeeds.crend(); ++it) {
        if (*it != kAutoDetect)
            lstSpeeds << *it;
    }
    return lstSpeeds;
}

QStringList CConnectRoad::AdviceLines(const QString& strMessage, const QString& strPort, int nFamily)
{
    QStringList lstAdvice;
    if (strMessage == "Access is denied. ") {
        lstAdvice << QString("Check that port %1 is not in use by another program, for example a personal organiser "
                             "or mobile phone.")
                         .arg(strPort)
                  << QString();
    }
    lstAdvice << "Make sure your radio is switched on and not in memory mode."
              << "If you are using a homemade/non-standard cable you may need to select RTS and/or DTR." << QString();
    if (nFamily == FamilyKenwood)
        lstAdvice << QString() << "Kenwood: Make sure Packet communication mode is OFF (if supported).";
    return lstAdvice;
}

QString CConnectRoad::PresetLine(const QString& strModel, int nFamily, const QString& strPort,
                                 const QString& strSpeed, const QString& strCivAddress, bool bCTS, bool bDTR,
                                 bool bRTS)
{
    QStringList lstParts{strModel};
    if (nFamily == FamilyDemo)
        lstParts << "None" << "0";
    else
        lstParts << strPort << strSpeed;
    if (nFamily == FamilyIcom)
        lstParts << "Addr:" + strCivAddress;
    if (bCTS)
        lstParts << "CTS";
    if (bDTR)
        lstParts << "DTR";
    if (bRTS)
        lstParts << "RTS";
    return lstParts.join(',');
}

QString CConnectRoad::Summary(const QString& strModel, int nFamily, const QString& strPort, const QString& strSpeed,
                              const QString& strCivAddress, bool bCTS, bool bDTR, bool bRTS)
{
    return QString("Rig = %1, Port = %2, Speed = %3, CI-V addr = %4, CTS = %5, DTR = %6, RTS = %7")
        .arg(strModel, strPort, strSpeed, nFamily == FamilyIcom ? strCivAddress : QStringLiteral("n/a"), OnOff(bCTS),
             OnOff(bDTR), OnOff(bRTS));
}

QString CConnectRoad::IcomModelById(uint8_t nId)
{
    for (const IcomIdRow& row : kIcomModelIdTable) {
        if (row.nAddress == nId)
            return QString::fromLatin1(row.pszModel);
    }
    return {};
}

QString CConnectRoad::RadioCommandsText(uint8_t nId, const QString& strMappedModel, const QString& strChosenModel)
{
    const QString strFound = nId ? IcomModelById(nId) : QString();
    if (strFound.isEmpty())
        return strChosenModel;
    if (strFound != strMappedModel)
        return QString("%1 (%2 commands)").arg(strFound, strMappedModel);
    return strFound;
}

QStringList CConnectRoad::MergePreset(const QStringList& lstPresets, const QString& strLine)
{
    QStringList lstMerged = lstPresets;
    lstMerged.removeAll(QString());
    lstMerged << strLine;
    lstMerged.sort();
    lstMerged.removeDuplicates();
    return lstMerged;
}

bool CConnectRoad::ConnectRadio(CConnection& connection, const ConnectChoices& choices,
                                IConnectSettingsStore& settings, bool bSaveAutoStart,
                                const AutoStartOptions& autoStart, ConnectOutcome& outcome)
{
    CRoadLog log(connection);
    const QString strModel = choices.strModel;
    const int nFamily = FamilyOfModel(strModel);

    // The attempt starts: the main frame arms the port's time-out notice.
    const int nPortNumber = PortNumber(choices.strPort);
    if (m_fnCommsNotice)
        m_fnCommsNotice(nPortNumber, false);
    const QString strCivAddress = PadCivAddress(choices.strCivAddress);

    const QStringList lstPorts = PortsToTry(choices);
    const QStringList lstSpeeds = SpeedsToTry(choices);
    const bool bAutoDetect = choices.strPort == kAutoDetect || choices.strSpeed == kAutoDetect;

    bool bCTS = choices.bCTS;
    bool bDTR = choices.bDTR;
    bool bRTS = choices.bRTS;
    HandshakeForFamily(nFamily, bCTS, bDTR, bRTS);
    const QString strMappedModel = GetBaseModelName(strModel);

    connection.m_nImageFailure = 2;
    connection.m_nImageInfo = 4;
    connection.m_nImageSuccess = 0;
    connection.m_nImageHint = 6;


    for (const QString& strPort : lstPorts) {
        for (const QString& strSpeed : lstSpeeds) {
            uint8_t nTransceiverId = 0;
            QString strServer;
            QString strMessage;
            const bool bConnected = connection.Connect(nullptr, nFamily, strMappedModel, strPort, strSpeed,
                                                       strCivAddress, bCTS, bDTR, bRTS, bAutoDetect, nTransceiverId,
                                                       strServer, strMessage);
            const QString strLine = QString("%1, %2, %3, %4").arg(strModel, strPort, strSpeed, strMessage);
            log.Add(bConnected ? connection.m_nImageSuccess : connection.m_nImageFailure, strLine);
            if (!bConnected) {
                QString strError = strLine + '\n';
                for (const QString& strAdvice : AdviceLines(strMessage, strPort, nFamily)) {
                    strError += '\n' + strAdvice;
                    if (!strAdvice.isEmpty())
                        log.Add(connection.m_nImageHint, strAdvice);
                }
                connection.ClosePort();
                if (bAutoDetect) {
                    log.Add(connection.m_nImageInfo, QString());
                    continue;
                }
                if (m_fnShowError)
                    m_fnShowError(strError);
                return false;
            }

            // Connected: the choices, the summary and the preset line are stored. A
            // failed connect stores nothing, so the last working radio stays the one
            // the settings name.
            settings.SetValue("Address", strCivAddress);
            settings.SetValue("Company", choices.strCompany);
            settings.SetValue("Radio", strModel);
            settings.SetValue("Port", choices.strPort);
            settings.SetValue("Speed", choices.strSpeed);
            settings.SetValue("EnableCTS", Flag(bCTS));
            settings.SetValue("EnableDTR", Flag(bDTR));
            settings.SetValue("EnableRTS", Flag(bRTS));
            if (bSaveAutoStart)
                autoStart.Write(settings);
            const QString strSummary = Summary(strModel, nFamily, strPort, strSpeed, strCivAddress, bCTS, bDTR, bRTS);
            WriteRigOptionString("CZelvaneApp::m_strLastConnection", strSummary);
            const QString strPreset = PresetLine(strModel, nFamily, strPort, strSpeed, strCivAddress, bCTS, bDTR, bRTS);
            QStringList lstPresets = settings.Value("Presets").split('\n', Qt::SkipEmptyParts);
            lstPresets = MergePreset(lstPresets, strPreset);
            settings.SetValue("Presets", lstPresets.join('\n'));
            settings.Save();

            outcome.strModel = strModel;
            outcome.strMappedModel = strMappedModel;
            outcome.nFamily = nFamily;
            outcome.strPort = strPort;
            outcome.strSpeed = strSpeed;
            outcome.strSummary = strSummary;
            outcome.strPresetLine = strPreset;
            outcome.strRadioCommands = RadioCommandsText(nTransceiverId, strMappedModel, strModel);
            outcome.strServer = strServer;
            outcome.nPortNumber = nPortNumber;
            if (m_fnCommsNotice)
                m_fnCommsNotice(nPortNumber, true);
            return true;
        }
    }
    return false;
}
