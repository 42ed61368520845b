#include "tools/radiosim/SimOptions.h"

#include "tools/radiosim/AlincoSimRadio.h"
#include "tools/radiosim/CivSimRadio.h"
#include "tools/radiosim/ReceiverSimRadio.h"
#include "tools/radiosim/TenTecSimRadio.h"
#include "tools/radiosim/TextCatSimRadio.h"
#include "tools/radiosim/YaesuSimRadio.h"

#include <QFile>

namespace {

bool ToInt(const QString& str, int nMin, int nMax, int& nValue)
{
    bool bOk = false;
    const int n = str.toInt(&bOk, 10);
    if (!bOk || n < nMin || n > nMax)
        return false;
    nValue = n;
    return true;
}

}  // namespace

QStringList SimModelNames()
{
    return TextSimModelNames() + CivSimModelNames() + YaesuSimModelNames() + TenTecSimModelNames() + AlincoSimModelNames() +
           PcrSimModelNames() + NrdSimModelNames();
}

std::unique_ptr<CSimRadio> CreateSimRadio(const QString& strModel, const SSimRadioOptions& options)
{
    if (const STextSimModel* pText = FindTextSimModel(strModel))
        return std::make_unique<CTextCatSimRadio>(*pText, options);
    if (const SCivSimModel* pCiv = FindCivSimModel(strModel))
        return std::make_unique<CCivSimRadio>(*pCiv, options);
    if (const SYaesuSimModel* pYaesu = FindYaesuSimModel(strModel))
        return std::make_unique<CYaesuSimRadio>(*pYaesu, options);
    if (const STenTecSimModel* pTenTec = FindTenTecSimModel(strModel))
        return std::make_unique<CTenTecSimRadio>(*pTenTec, options);
    if (const SAlincoSimModel* pAlinco = FindAlincoSimModel(strModel))
        return std::make_unique<CAlincoSimRadio>(*pAlinco, options);
    if (const SPcrSimModel* pPcr = FindPcrSimModel(strModel))
        return std::make_unique<CPcrSimRadio>(*pPcr, options);
    if (const SNrdSimModel* pNrd = FindNrdSimModel(strModel))
        return std::make_unique<CNrdSimRadio>(*pNrd, options);
    return nullptr;
}

QString SimUsageText()
{
    return QStringLiteral(
        "Usage: zlv-radiosim --model NAME (--pty PATH | --tcp PORT | --remote-server PORT ...) [options]\n"
        "Plays one radio byte for byte until SIGTERM, SIGINT or the control command \"quit\".\n"
        "\n"
        "Port (exactly one):\n"
        "  --pty PATH          open a pseudo-terminal in raw mode; PATH becomes a symbolic link to\n"
        "                      its slave (\"-\" = no link); the link is removed on exit\n"
        "  --tcp PORT          listen on 127.0.0.1:PORT, one client at a time (0 = any free port)\n"
        "  --remote-server PORT  play the remote server on 127.0.0.1:PORT (0 = any free port), one\n"
        "                      client at a time, with the radio behind its radio port\n"
        "Remote server (with --remote-server):\n"
        "  --remote-user NAME  the user name a login must give (required)\n"
        "  --remote-password-file FILE  the password a login must give: the file's first line\n"
        "                      (required; kept out of the command line)\n"
        "  --remote-port NAME  the radio port's name (default COM1)\n"
        "  --remote-ptt-port NAME  a second port with only DTR and RTS (a PTT interface)\n"
        "  --remote-delay MS   send each reply frame MS ms late\n"
        "  --remote-bad-header long|short  announce 65537 (long) or 8 (short) bytes in each reply header\n"
        "  --remote-drop-after N  close the link once N frames came\n"
        "  --remote-magic HEX  put this value in the magic field of read-until replies\n"
        "Radio:\n"
        "  --model NAME        the radio to play (--list-models)\n"
        "  --frequency HZ      VFO A at start\n"
        "  --power-off         start switched off\n"
        "  --echo              CI-V: echo every received byte (bus echo / USB echo back)\n"
        "  --no-transceive     CI-V: do not broadcast front-panel frequency changes\n"
        "  --civ-address HEX   CI-V: radio address instead of the model's\n"
        "  --announce-ms MS    send the unsolicited frequency announcement every MS ms\n"
        "Faults:\n"
        "  --silence           never reply (commands still act)\n"
        "  --partial N         send only the first N bytes of each reply\n"
        "  --delay MS          send each reply MS ms late\n"
        "  --garbage HEX       send these bytes in front of each reply\n"
        "  --drop-after N      drop the port once N commands came\n"
        "Other:\n"
        "  --control PORT      control channel on 127.0.0.1:PORT besides stdin (0 = any free port)\n"
        "  --log FILE          record every received and sent byte in hex\n"
        "  --list-models       print the model names\n"
        "  --help              print this text\n"
        "\n"
        "Standard output: \"PTY <slave>\", \"LINK <path>\", \"TCP <port>\", \"REMOTE <port>\", \"CONTROL <port>\",\n"
        "then \"READY\".\n"
        "Control commands (stdin lines or the control port; each answered \"OK ...\" or \"ERR ...\"):\n"
        "  status | silence on|off | partial N|off | delay MS | garbage HEX|off | drop-after N|off\n"
        "  faults off | drop | reopen | inject HEX | tune HZ | announce | quit | help\n"
        "  remote-delay MS | remote-bad-header long|short|off | remote-drop-after N|off\n"
        "  remote-magic HEX|off | remote-status | remote-log\n");
}

ESimCommand ParseSimCommandLine(const QStringList& lstArgs, SSimOptions& options, QString& strError)
{
    auto value = [&](int& i, QString& str) {
        if (i + 1 >= lstArgs.size()) {
            strError = QStringLiteral("%1 needs a value").arg(lstArgs.at(i));
            return false;
        }
        str = lstArgs.at(++i);
        return true;
    };
    auto number = [&](int& i, int nMin, int nMax, int& n) {
        QString str;
        if (!value(i, str))
            return false;
        if (!ToInt(str, nMin, nMax, n)) {
            strError = QStringLiteral("%1: \"%2\" is not a number from %3 to %4").arg(lstArgs.at(i - 1), str).arg(nMin).arg(nMax);
            return false;
        }
        return true;
    };

    for (int i = 0; i < lstArgs.size(); ++i) {
        const QString& strArg = lstArgs.at(i);
        QString str;
        if (strArg == "--help" || strArg == "-h") {
            return ESimCommand::Help;
        } else if (strArg == "--list-models") {
            return ESimCommand::ListModels;
        } else if (strArg == "--model") {
            if (!value(i, options.m_strModel))
                return ESimCommand::Error;
        } else if (strArg == "--pty") {
            if (!value(i, str))
                return ESimCommand::Error;
            options.m_bPty = true;
            options.m_strPtyLink = str == "-" ? QString() : str;
        } else if (strArg == "--tcp") {
            if (!number(i, 0, 65535, options.m_nTcpPort))
                return ESimCommand::Error;
        } else if (strArg == "--remote-server") {
            if (!number(i, 0, 65535, options.m_nRemotePort))
                return ESimCommand::Error;
        } else if (strArg == "--remote-user") {
            if (!value(i, options.m_remote.m_strUser))
                return ESimCommand::Error;
        } else if (strArg == "--remote-password-file") {
            if (!value(i, options.m_strRemotePasswordFile))
                return ESimCommand::Error;
        } else if (strArg == "--remote-port") {
            if (!value(i, options.m_remote.m_strRadioPort))
                return ESimCommand::Error;
        } else if (strArg == "--remote-ptt-port") {
            if (!value(i, options.m_remote.m_strPttPort))
                return ESimCommand::Error;
        } else if (strArg == "--remote-delay") {
            if (!number(i, 0, 3600000, options.m_remoteFaults.m_nDelayMs))
                return ESimCommand::Error;
        } else if (strArg == "--remote-bad-header") {
            if (!value(i, str))
                return ESimCommand::Error;
            if (str != "long" && str != "short") {
                strError = QStringLiteral("--remote-bad-header: \"%1\" is not long or short").arg(str);
                return ESimCommand::Error;
            }
            options.m_remoteFaults.m_eBadHeader = str == "long" ? ERemoteBadHeader::Long : ERemoteBadHeader::Short;
        } else if (strArg == "--remote-drop-after") {
            if (!number(i, 1, 1 << 30, options.m_remoteFaults.m_nDropAfter))
                return ESimCommand::Error;
        } else if (strArg == "--remote-magic") {
            if (!value(i, str))
                return ESimCommand::Error;
            bool bOk = false;
            const uint32_t n = str.toUInt(&bOk, 16);
            if (!bOk) {
                strError = QStringLiteral("--remote-magic: \"%1\" is not a hex number").arg(str);
                return ESimCommand::Error;
            }
            options.m_remoteFaults.m_nReadUntilMagic = n;
        } else if (strArg == "--control") {
            if (!number(i, 0, 65535, options.m_nControlPort))
                return ESimCommand::Error;
        } else if (strArg == "--log") {
            if (!value(i, options.m_strLogFile))
                return ESimCommand::Error;
        } else if (strArg == "--frequency") {
            if (!value(i, str))
                return ESimCommand::Error;
            bool bOk = false;
            options.m_radio.m_nFrequencyHz = str.toULongLong(&bOk);
            if (!bOk || options.m_radio.m_nFrequencyHz == 0) {
                strError = QStringLiteral("--frequency: \"%1\" is not a frequency in Hz").arg(str);
                return ESimCommand::Error;
            }
        } else if (strArg == "--power-off") {
            options.m_radio.m_bPoweredOn = false;
        } else if (strArg == "--echo") {
            options.m_radio.m_bCivEcho = true;
        } else if (strArg == "--no-transceive") {
            options.m_radio.m_bTransceive = false;
        } else if (strArg == "--civ-address") {
            if (!value(i, str))
                return ESimCommand::Error;
            bool bOk = false;
            const int n = str.toInt(&bOk, 16);
            if (!bOk || n < 0x01 || n > 0xDF) {
                strError = QStringLiteral("--civ-address: \"%1\" is not an address from 01 to DF").arg(str);
                return ESimCommand::Error;
            }
            options.m_radio.m_nCivAddress = n;
        } else if (strArg == "--announce-ms") {
            if (!number(i, 1, 3600000, options.m_nAnnounceMs))
                return ESimCommand::Error;
        } else if (strArg == "--silence") {
            options.m_faults.m_bSilence = true;
        } else if (strArg == "--partial") {
            if (!number(i, 0, 1 << 20, options.m_faults.m_nPartialBytes))
                return ESimCommand::Error;
        } else if (strArg == "--delay") {
            if (!number(i, 0, 3600000, options.m_faults.m_nDelayMs))
                return ESimCommand::Error;
        } else if (strArg == "--garbage") {
            if (!value(i, str))
                return ESimCommand::Error;
            const std::optional<QByteArray> aby = ParseHexBytes(str);
            if (!aby) {
                strError = QStringLiteral("--garbage: \"%1\" is not hex bytes").arg(str);
                return ESimCommand::Error;
            }
            options.m_faults.m_abyGarbage = *aby;
        } else if (strArg == "--drop-after") {
            if (!number(i, 1, 1 << 30, options.m_faults.m_nDropAfter))
                return ESimCommand::Error;
        } else {
            strError = QStringLiteral("unknown option \"%1\"").arg(strArg);
            return ESimCommand::Error;
        }
    }

    if (options.m_strModel.isEmpty()) {
        strError = QStringLiteral("--model is required");
        return ESimCommand::Error;
    }
    if (!SimModelNames().contains(options.m_strModel)) {
        strError = QStringLiteral("unknown model \"%1\"; known: %2").arg(options.m_strModel, SimModelNames().join(", "));
        return ESimCommand::Error;
    }
    if ((options.m_bPty ? 1 : 0) + (options.m_nTcpPort >= 0 ? 1 : 0) + (options.m_nRemotePort >= 0 ? 1 : 0) != 1) {
        strError = QStringLiteral("give exactly one of --pty, --tcp and --remote-server");
        return ESimCommand::Error;
    }
    if (options.m_nRemotePort >= 0) {
        // The fake server checks logins like a real one: no built-in account.
        if (options.m_remote.m_strUser.isEmpty() || options.m_strRemotePasswordFile.isEmpty()) {
            strError = QStringLiteral("--remote-server needs --remote-user and --remote-password-file");
            return ESimCommand::Error;
        }
        QFile file(options.m_strRemotePasswordFile);
        if (!file.open(QIODevice::ReadOnly)) {
            strError = QStringLiteral("cannot read %1: %2").arg(options.m_strRemotePasswordFile, file.errorString());
            return ESimCommand::Error;
        }
        QByteArray abyLine = file.readLine(1024);
        while (abyLine.endsWith('\n') || abyLine.endsWith('\r'))
            abyLine.chop(1);
        if (abyLine.isEmpty()) {
            strError = QStringLiteral("%1: the password is empty").arg(options.m_strRemotePasswordFile);
            return ESimCommand::Error;
        }
        options.m_remote.m_strPassword = QString::fromUtf8(abyLine);
        if (options.m_remote.m_strRadioPort.isEmpty() || options.m_remote.m_strRadioPort == options.m_remote.m_strPttPort) {
            strError = QStringLiteral("--remote-port and --remote-ptt-port must be two different names");
            return ESimCommand::Error;
        }
        options.m_remote.m_strServerInfo = QStringLiteral("zlv-radiosim remote server, %1 on %2").arg(options.m_strModel, options.m_remote.m_strRadioPort);
    }
    return ESimCommand::Run;
}
