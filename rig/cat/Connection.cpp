// The connection core: construction, connect sequence, serial-port set-up and closing,
// the connection log and the stored button states.
#include "rig/cat/Connection.h"

#include "rig/cat/ConnectionLock.h"
#include "rig/cat/DemoReplySets.h"
#include "rig/cat/RigOptions.h"

#include <QThread>

namespace {

QString g_strRemoteStationAddress = "127.0.0.1";
QString g_strRemoteStationPort = "2001";

QString OnOff(bool b)
{
    return b ? "On" : "Off";
}

bool IsFamilyIn(int nFamily, std::initializer_list<int> lst)
{
    for (int n : lst) {
        if (n == nFamily)
            return true;
    }
    return false;
}

}  // namespace

const QString CConnection::kRemoteStationPortEntry = "Remote Station Service (K3)";

void CConnection::SetRemoteStationAddress(const QString& strAddress, const QString& strPort)
{
    g_strRemoteStationAddress = strAddress;
    g_strRemoteStationPort = strPort;
}

CConnection::CConnection()
{
    m_timerLastCommand.start();
}

CConnection::~CConnection()
{
    ClosePort();
    ClosePttPort();
    for (int i = 0; i < 3; ++i)
        CloseAuxPort(i);
    m_transport.CloseSocket();
}

bool CConnection::Connect(QObject* pParent, int nFamily, const QString& strModel, const QString& strPort,
                          const QString& strSpeed, const QString& strCivAddress, bool bCTS, bool bDTR, bool bRTS,
                          bool bSingleAttempt, uint8_t& nTransceiverId, QString& strServer, QString& strMessage)
{
    strMessage.clear();
    nTransceiverId = 0;

    // 1. Store the choices.
    m_nFamily = nFamily;
    m_bCTS = bCTS;
    m_bDTR = bDTR;
    m_bRTS = bRTS;
    m_strCivAddress = strCivAddress;
    m_strPort = strPort;
    m_strModel = strModel;
    m_strSpeed = strSpeed;
    m_transport.m_strPortName = strPort;
    m_bRemote = false;
    m_bRawSocket = false;
    // The transport's form is chosen below for this attempt; an earlier attempt's form does not carry over.
    m_transport.m_bUseRemote = false;
    m_transport.m_bUseSocket = false;
    m_transport.m_bWriteGuard = nFamily == FamilyYaesu;
    const int nAttempts = bSingleAttempt ? 1 : 3;

    const auto ParseAddress = [this]() {
        bool bOk = false;
        const uint nAddress = m_strCivAddress.toUInt(&bOk, 16);
        m_nCivAddress = bOk && nAddress <= 0xFF ? static_cast<uint8_t>(nAddress) : 0;
    };

    if (nFamily == FamilyDemo) {
        // 2. A demonstration radio: no port; the simulator answers.
        m_nFamily = strModel == "TT-Orion" ? FamilyTenTec : (strModel == "K2" ? FamilyElecraft : FamilyKenwood);
        m_nModelFlags = 0;
        ParseAddress();
    } else {
        // 3. Remote port or the remote-station service.
        if (strPort.compare("Remote", Qt::CaseInsensitive) == 0) {
            if (!m_transport.ChooseRemote(pParent)) {
                strMessage = "User abort";
                return false;
            }
            strServer = m_transport.m_strServerInfo;
            m_strPort = m_transport.m_strPortName;
            m_bRemote = true;
        } else if (strPort == kRemoteStationPortEntry) {
            QString strSocketMessage;
            const bool bConnected =
                m_transport.ConnectSocket(g_strRemoteStationAddress, g_strRemoteStationPort, false, strSocketMessage);
            m_transport.m_bUseRemote = false;
            m_transport.m_bUseSocket = m_transport.HasSocket();
            strServer.clear();
            m_strPort.clear();
            m_bRawSocket = true;
            if (!bConnected) {
                strMessage = strSocketMessage;
                return false;
            }
        }
        // 4. Model flags and CI-V address.
        m_nModelFlags = nFamily == FamilyPcr1000 && strModel == "PCR-1000" ? 1 : 0;
        ParseAddress();

        // 5. Log the choices, open and set up the port, log them again.
        const auto LogChoices = [&]() {
            LogLine(m_nImageInfo, QString("Radio = %1").arg(strModel));
            LogLine(m_nImageInfo, QString("Port  = %1").arg(strPort));
            LogLine(m_nImageInfo, QString("Speed = %1").arg(strSpeed));
            LogLine(m_nImageInfo, QString("CTS   = %1").arg(OnOff(bCTS)));
            LogLine(m_nImageInfo, QString("DTR   = %1").arg(OnOff(bDTR)));
            LogLine(m_nImageInfo, QString("RTS   = %1").arg(OnOff(bRTS)));
            if (m_pLogList)
                m_pLogList->Refresh();
        };
        LogChoices();
        if (!m_bRawSocket) {
            if (!OpenSerialPort(strModel, m_strPort, strSpeed, bCTS, bDTR, bRTS, strMessage))
                return false;
            LogChoices();
        }
        if (m_bRemote && !m_transport.m_strPttPort.isEmpty() && m_transport.m_strPttPort != m_strPort) {
            ClosePttPort();
            QString strPttMessage;
            m_hPttPort = m_transport.OpenPort("\\\\.\\" + m_transport.m_strPttPort, 0, CPortTransport::PttPort,
                                              strPttMessage);
            m_transport.Escape(m_hPttPort, remote::escape::kClrDtr);
            m_transport.Escape(m_hPttPort, remote::escape::kClrRts);
        }
    }

    {
        // 6. Family start-up, under both locks.
        CExchangeLock lock(*this);
        switch (nFamily) {
        case FamilyIcom: {
            SendCivFrame(QByteArray::fromHex("1900"));
            QByteArray abyReply;
            m_nCivTransceiverId = 0;
            if (ReadCivReply(0x19, 0xFF, abyReply) && abyReply.size() >= 8 &&
                static_cast<uint8_t>(abyReply.at(4)) == 0x19 && static_cast<uint8_t>(abyReply.at(5)) == 0x00 &&
                static_cast<uint8_t>(abyReply.at(6)) != 0xFD)
                m_nCivTransceiverId = static_cast<uint8_t>(abyReply.at(6));
            nTransceiverId = m_nCivTransceiverId;
            break;
        }
        case FamilyElecraft:
            SendElecraftCommand(strModel == "K2" ? "AI0;K22;" : "AI0;K22;K31;");
            break;
        case FamilyKenwood:
            if (!HasModelTrait(strModel, TraitTextNoAutoInfoOff))
                SendTextCommand("AI0");
            if (strModel == "PowerSDR") {
                SendTextCommand("ZZID");
                SendTextCommand("PS1");
                QThread::msleep(250);
            }
            break;
        case FamilyDemo:
            m_bDemo = true;
            LoadDemoReplies(DemoReplySetFor(m_nFamily, m_strModel));
            break;
        case FamilySienna:
            SendElecraftCommand(";");
            break;
        case FamilyPcr1000:
            if (m_nModelFlags == 1 && !StartPcrReceiver(strMessage)) {
                ClosePort();
                ClosePttPort();
                return false;
            }
            break;
        case FamilyNrd535:
            InitNrd();
            break;
        default:
            break;
        }

        // 7. Yaesu binary model parameters.
        if (m_nFamily == FamilyYaesu) {
            if (const RadioModelRow* pRow = FindRadioModel(strModel); pRow && pRow->yaesu.bKnown) {
                m_nYaesuReadOp = pRow->yaesu.nRead;
                m_nYaesuSatRxReadOp = pRow->yaesu.nSatRxRead;
                m_nYaesuSatTxReadOp = pRow->yaesu.nSatTxRead;
                m_nYaesuRxStatusOp = pRow->yaesu.nRxStatus;
                m_nYaesuTxStatusOp = pRow->yaesu.nTxStatus;
                m_bYaesuMainFresh = m_bYaesuSatRxFresh = m_bYaesuSatTxFresh = false;
                m_bYaesuRxStatusFresh = m_bYaesuTxStatusFresh = false;
            }
        }

        // 8. Read the frequency.
        for (int nAttempt = 0; nAttempt < nAttempts; ++nAttempt) {
            if (nAttempt > 0) {
                QThread::msleep(static_cast<unsigned long>(nAttempt) * 250);
            } else if (m_nFamily == FamilyYaesu) {
                // Wake-up of the Yaesu binary models that need one.
                if (YaesuDialectOf(strModel) == YaesuFt847) {
                    SendYaesuCommand(0x00, 0x00, 0x00, 0x00, 0x00);
                    SendYaesuCommand(0x00, 0x00, 0x00, 0x00, 0x88);
                } else if (YaesuDialectOf(strModel) == YaesuFt100 || YaesuDialectOf(strModel) == YaesuFt1000MkV) {
                    SendYaesuCommand(0x00, 0x00, 0x00, 0x00, 0x00);
                    SendYaesuCommand(0x00, 0x00, 0x00, 0x00, 0x0F);
                } else if (YaesuDialectOf(strModel) == YaesuFt767) {
                    int nWritten = 0;
                    QThread::msleep(50);
                    m_transport.Write(m_hPort, QByteArray(5, '\0').constData(), 5, nWritten);
                    QThread::msleep(50);
                    m_transport.Write(m_hPort, QByteArray::fromHex("000000000B").constData(), 5, nWritten);
                }
            }
            SwitchPower(nullptr, m_strModel, true);
            if (m_nFamily == FamilyElecraft)
                SendElecraftCommand("AI0;K22;");
            else if (m_nFamily == FamilyKenwood && !HasModelTrait(m_strModel, TraitTextNoAutoInfoRetry))
                SendTextCommand("AI0");
            else if (m_nFamily == FamilyTenTec && m_strModel == "TT-Orion")
                SendTenTecText("*Q@");
            LogLine(m_nImageInfo, "Reading frequency");
            uint32_t nHz = 0;
            QString strText;
            const bool bRead = ReadFrequencyText(0, nHz, strText);
            if (!bRead || nHz == 0 || nHz == 0xFFFF || nHz == 0xFFFF0000u || nHz == 0xFFFFFFFFu) {
                LogLine(m_nImageFailure, QString("Frequency = %1").arg(strText));
                continue;
            }
            strMessage = "Frequency = " + strText;
            LogLine(m_nImageSuccess, QString("Frequency = %1").arg(strText));
            return true;
        }
    }
    strMessage = "Failed to read frequency";
    ClosePort();
    return false;
}

bool CConnection::StartPcrReceiver(QString& strMessage)
{
    InitPcrStateTable();
    // Switch the receiver on and its automatic status output off until it says it is on.
    bool bOn = false;
    for (int nRound = 0; nRound < 4 && !bOn; ++nRound) {
        SendPcrCommand("H101");
        SendPcrCommand("G300");
        QString strValue;
        bOn = ReadPcrValue("H1", strValue) && strValue == "01";
    }
    if (!bOn) {
        strMessage = "Failed to connect to radio.";
        return false;
    }
    // The receiver's working speed.
    SendPcrCommand("G105");
    SerialDcb dcb;
    if (!BuildDeviceControlBlock("38400,n,8,1", dcb)) {
        strMessage = QString("Error building device control block - %1").arg(SystemErrorText(errno));
        return false;
    }
    dcb.fDtrControl = SerialDcb::DtrControlEnable;
    dcb.fRtsControl = SerialDcb::RtsControlEnable;
    dcb.XonChar = 0x11;
    dcb.XoffChar = 0x13;
    dcb.ErrorChar = '?';
    dcb.XonLim = 341;
    dcb.XoffLim = 341;
    if (!m_transport.SetState(m_hPort, dcb)) {
        strMessage = QString("Error setting port status - %1").arg(SystemErrorText(errno));
        return false;
    }
    m_dcb = dcb;
    uint32_t nReturned = 0;
    m_transport.IoControl(m_hPort, remote::ioctl::kSetDtr, nullptr, 0, nullptr, 0, nReturned);
    m_transport.IoControl(m_hPort, remote::ioctl::kSetRts, nullptr, 0, nullptr, 0, nReturned);
    m_transport.SetEventMask(m_hPort, 0x17D);
    return StartPcr();
}

bool CConnection::OpenSerialPort(const QString& strModel, const QString& strPort, const QString& strSpeed, bool bCTS,
                                 bool bDTR, bool bRTS, QString& strMessage)
{
    // 1. Open.
    ClosePort();
    const QString strPath = m_transport.m_bUseRemote ? "\\\\.\\" + strPort : strPort;
    QString strOpenMessage;
    m_hPort = m_transport.OpenPort(strPath, 0, CPortTransport::RadioPort, strOpenMessage);
    if (m_hPort == kInvalidPortHandle) {
        strMessage = strOpenMessage;
        return false;
    }
    const int nFamily = m_nFamily;
    const auto Fail = [&](const QString& strText) {
        strMessage = strText;
        ClosePort();
        return false;
    };

    // 2. Queue sizes.
    uint32_t nQueue = IsFamilyIn(nFamily, {1, 2, 3, 8, 14}) ? 1024 : (nFamily == 7 ? 8096 : 4096);
    const uint32_t anQueues[2] = {nQueue, nQueue};
    uint32_t nReturned = 0;
    m_transport.IoControl(m_hPort, remote::ioctl::kSetQueueSize, anQueues, sizeof(anQueues), nullptr, 0, nReturned);

    // 3. Ports behind some remote devices keep their own line settings.
    if (ReadRigOptionInt("CRemoteInit::mb_icom_use", 0) == 1 && IsFamilyIn(nFamily, {1, 2, 4, 6, 9, 10, 12, 13}))
        return true;
    if (ReadRigOptionInt("CRemoteInit::mb_rhr_use", 0) == 1 && IsFamilyIn(nFamily, {2, 4, 6, 9, 10, 12, 13}))
        return true;

    // 4. Purge.
    m_transport.Purge(m_hPort, remote::purge::kAll);

    // 5. Line settings from the mode text.
    QString strMode;
    if (IsFamilyIn(nFamily, {1, 5, 7, 8, 15})) {
        strMode = QString("%1,n,8,1").arg(strSpeed);
    } else if (nFamily == FamilyKenwood) {
        const bool bTwoStops = HasModelTrait(strModel, TraitTextTwoStopBits) || strSpeed == "4800";
        strMode = QString(bTwoStops ? "%1,n,8,2" : "%1,n,8,1").arg(strSpeed);
    } else {
        strMode = QString("%1,n,8,2").arg(strSpeed);
    }
    SerialDcb dcb;
    if (!BuildDeviceControlBlock(strMode, dcb))
        return Fail(QString("Error building device control block - %1").arg(SystemErrorText(errno)));
    LogLine(m_nImageInfo, QString("Device control block = %1").arg(strMode));

    // 6. Adjust by family.
    const uint8_t nDtrByOption = bDTR ? SerialDcb::DtrControlEnable : SerialDcb::DtrControlDisable;
    const uint8_t nRtsByOption = bRTS ? SerialDcb::RtsControlEnable : SerialDcb::RtsControlDisable;
    dcb.XonChar = 0x11;
    dcb.XoffChar = 0x13;
    dcb.ErrorChar = '?';
    dcb.XonLim = 341;
    dcb.XoffLim = 341;
    switch (nFamily) {
    case 2:
    case 15:
        dcb.fDtrControl = SerialDcb::DtrControlDisable;
        dcb.fRtsControl = SerialDcb::RtsControlDisable;
        break;
    case 3:
        dcb.fDtrControl = nDtrByOption;
        dcb.fRtsControl = nRtsByOption;
        dcb.fOutxCtsFlow = bCTS;
        break;
    case 4:
        dcb.fDtrControl = nDtrByOption;
        dcb.fRtsControl = nRtsByOption;
        dcb.ErrorChar = 0x00;
        dcb.EofChar = 0x1A;
        dcb.XonLim = 1024;
        dcb.XoffLim = 1024;
        break;
    case 5:
        dcb.fDtrControl = nDtrByOption;
        dcb.fRtsControl = nRtsByOption;
        dcb.fOutxCtsFlow = bCTS;
        dcb.XonLim = 2048;
        dcb.XoffLim = 512;
        break;
    case 7:
        dcb.fDtrControl = SerialDcb::DtrControlEnable;
        dcb.fRtsControl = SerialDcb::RtsControlEnable;
        break;
    case 8:
        dcb.fDtrControl = SerialDcb::DtrControlEnable;
        dcb.fRtsControl = SerialDcb::RtsControlDisable;
        dcb.fOutxCtsFlow = bCTS;
        dcb.XonLim = 256;
        dcb.XoffLim = 256;
        break;
    case 14:
        dcb.fDtrControl = SerialDcb::DtrControlEnable;
        dcb.fRtsControl = SerialDcb::RtsControlEnable;
        dcb.fOutxCtsFlow = bCTS;
        break;
    default:  // 1, 6, 9, 10, 12, 13
        dcb.fDtrControl = nDtrByOption;
        dcb.fRtsControl = nRtsByOption;
        break;
    }

    // 7. Apply.
    if (!m_transport.SetState(m_hPort, dcb))
        return Fail(QString("Error setting port status - %1").arg(SystemErrorText(errno)));
    m_dcb = dcb;

    // 8. Time-outs.
    SerialTimeouts timeouts;
    timeouts.ReadIntervalTimeout = static_cast<uint32_t>(std::clamp(CommsSettings().m_nCommsRxTimeout, 50, 500));
    timeouts.ReadTotalTimeoutMultiplier = 500;
    timeouts.ReadTotalTimeoutConstant = 500;
    timeouts.WriteTotalTimeoutMultiplier = 500;
    timeouts.WriteTotalTimeoutConstant = IsFamilyIn(nFamily, {2, 4, 7}) ? 1000 : 500;
    if (nFamily == FamilyYaesu && YaesuDialectOf(strModel) == YaesuFt847) {
        timeouts.ReadIntervalTimeout = 250;
        timeouts.ReadTotalTimeoutMultiplier = 250;
        timeouts.ReadTotalTimeoutConstant = 250;
    }
    if (!m_transport.SetTimeouts(m_hPort, timeouts))
        return Fail(QString("Error setting timeouts - %1").arg(SystemErrorText(errno)));

    // 9. Lines.
    const auto SetLine = [&](uint32_t nSet, uint32_t nClear, bool bOn) {
        uint32_t nIgnored = 0;
        m_transport.IoControl(m_hPort, bOn ? nSet : nClear, nullptr, 0, nullptr, 0, nIgnored);
    };
    if (nFamily == 2 || nFamily == 14) {
        SetLine(remote::ioctl::kSetDtr, remote::ioctl::kClrDtr, false);
        SetLine(remote::ioctl::kSetRts, remote::ioctl::kClrRts, false);
    } else if (nFamily == 7) {
        SetLine(remote::ioctl::kSetDtr, remote::ioctl::kClrDtr, true);
        SetLine(remote::ioctl::kSetRts, remote::ioctl::kClrRts, true);
    } else {
        SetLine(remote::ioctl::kSetDtr, remote::ioctl::kClrDtr, bDTR);
        SetLine(remote::ioctl::kSetRts, remote::ioctl::kClrRts, bRTS);
    }

    // 10. Event mask, purge.
    m_transport.SetEventMask(m_hPort, nFamily == 4 ? 0x1FD : (nFamily == 5 || nFamily == 15 ? 0x37F : 0x17D));
    m_transport.Purge(m_hPort, remote::purge::kAll);

    // 11. Log the time-outs.
    LogLine(m_nImageInfo, QString("Read interval timeout ...........: %1").arg(timeouts.ReadIntervalTimeout));
    LogLine(m_nImageInfo, QString("Read Total Timeout Multiplier ...: %1").arg(timeouts.ReadTotalTimeoutMultiplier));
    LogLine(m_nImageInfo, QString("Read Total Timeout Constant .....: %1").arg(timeouts.ReadTotalTimeoutConstant));
    LogLine(m_nImageInfo, QString("Write Total Timeout Multiplier ..: %1").arg(timeouts.WriteTotalTimeoutMultiplier));
    LogLine(m_nImageInfo, QString("Write Total Timeout Constant ....: %1").arg(timeouts.WriteTotalTimeoutConstant));
    return true;
}

void CConnection::ClosePort()
{
    if (m_hPort != kInvalidPortHandle) {
        m_transport.SetEventMask(m_hPort, 0);
        // Hand the radio's own announcements back: only the Elecraft text radios take
        // "AI1;" (Ten-Tec, PCR-1000 and Alinco radios would read it as garbage). The
        // command is then left to go out: only what the radio sent is thrown away.
        if (m_nFamily == FamilyElecraft) {
            SendElecraftCommand("AI1;");
            m_transport.Purge(m_hPort, remote::purge::kRxAbort | remote::purge::kRxClear);
        } else {
            m_transport.Purge(m_hPort, remote::purge::kAll);
        }
        m_transport.Escape(m_hPort, remote::escape::kClrDtr);
        m_transport.Escape(m_hPort, remote::escape::kClrRts);
        m_transport.ClosePort(m_hPort, m_strPort, CPortTransport::RadioPort);
        m_hPort = kInvalidPortHandle;
    }
    if (m_bRawSocket)
        m_transport.CloseSocket();
}

void CConnection::ClosePttPort()
{
    if (m_hPttPort == kInvalidPortHandle)
        return;
    m_transport.Escape(m_hPttPort, remote::escape::kClrDtr);
    m_transport.Escape(m_hPttPort, remote::escape::kClrRts);
    m_transport.ClosePort(m_hPttPort, m_transport.m_strPttPort, CPortTransport::PttPort);
    m_hPttPort = kInvalidPortHandle;
}

void CConnection::CloseAuxPort(int nSlot)
{
    if (nSlot < 0 || nSlot > 2 || m_hAuxPort[nSlot] == kInvalidPortHandle)
        return;
    m_transport.Escape(m_hAuxPort[nSlot], remote::escape::kClrDtr);
    m_transport.Escape(m_hAuxPort[nSlot], remote::escape::kClrRts);
    m_transport.ClosePort(m_hAuxPort[nSlot], m_transport.m_strPttPort, CPortTransport::PttPort);
    m_hAuxPort[nSlot] = kInvalidPortHandle;
}

void CConnection::LogLine(int nImage, const QString& strText)
{
    if (!m_pLogList)
        return;
    m_pLogList->AddLine(nImage, strText);
    m_pLogList->Refresh();
}

bool CConnection::ReadExact(char* pBuffer, int nCount, int& nRead)
{
    CExchangeLock lock(*this);
    nRead = 0;
    for (int i = 0; i < nCount; ++i) {
        int nGot = 0;
        if (!m_transport.Read(m_hPort, pBuffer + i, 1, nGot) || nGot == 0)
            return false;
        ++nRead;
    }
    return true;
}

void CConnection::SetButtonStates(const QStringList& lstNames, const QList<int>& lstValues)
{
    std::lock_guard<std::mutex> guard(m_lockMaps);
    const qsizetype n = std::min(lstNames.size(), lstValues.size());
    for (qsizetype i = 0; i < n; ++i)
        m_mapButtonStates.insert(lstNames[i], lstValues[i]);
}

int CConnection::GetButtonState(const QString& strName) const
{
    std::lock_guard<std::mutex> guard(m_lockMaps);
    return m_mapButtonStates.value(strName, 0);
}

QString CConnection::GetDropdownValue(const QString& strName) const
{
    std::lock_guard<std::mutex> guard(m_lockMaps);
    return m_mapDropdownValues.value(strName);
}

void CConnection::SetDropdownValue(const QString& strName, const QString& strLabel)
{
    std::lock_guard<std::mutex> guard(m_lockMaps);
    m_mapDropdownValues.insert(strName, strLabel);
}

QString CConnection::GetCurrentMode() const
{
    std::lock_guard<std::mutex> guard(m_lockMaps);
    return m_strCurrentMode;
}

void CConnection::SetCurrentMode(const QString& strLabel)
{
    std::lock_guard<std::mutex> guard(m_lockMaps);
    m_strCurrentMode = strLabel;
}

QString CConnection::LookupValueText(const QString& strName) const
{
    std::lock_guard<std::mutex> guard(m_lockMaps);
    return m_mapValueTexts.value(strName);
}

bool CConnection::IsPortOpen() const
{
    return m_hPort != kInvalidPortHandle || m_transport.HasSocket();
}
