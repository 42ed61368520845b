#include "tools/radiosim/SimOptions.h"

#include "tools/radiosim/CivSimRadio.h"
#include "tools/radiosim/TextCatSimRadio.h"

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
    return TextSimModelNames() + CivSimModelNames();
}

std::unique_ptr<CSimRadio> CreateSimRadio(const QString& strModel, const SSimRadioOptions& options)
{
    if (const STextSimModel* pText = FindTextSimModel(strModel))
        return std::make_unique<CTextCatSimRadio>(*pText, options);
    if (const SCivSimModel* pCiv = FindCivSimModel(strModel))
        return std::make_unique<CCivSimRadio>(*pCiv, options);
    return nullptr;
}

QString SimUsageText()
{
    return QStringLiteral(
        "Usage: zlv-radiosim --model NAME (--pty PATH | --tcp PORT) [options]\n"
        "Plays one radio byte for byte until SIGTERM, SIGINT or the control command \"quit\".\n"
        "\n"
        "Port (exactly one):\n"
        "  --pty PATH          open a pseudo-terminal in raw mode; PATH becomes a symbolic link to\n"
        "                      its slave (\"-\" = no link); the link is removed on exit\n"
        "  --tcp PORT          listen on 127.0.0.1:PORT, one client at a time (0 = any free port)\n"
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
        "Standard output: \"PTY <slave>\", \"LINK <path>\", \"TCP <port>\", \"CONTROL <port>\", then \"READY\".\n"
        "Control commands (stdin lines or the control port; each answered \"OK ...\" or \"ERR ...\"):\n"
        "  status | silence on|off | partial N|off | delay MS | garbage HEX|off | drop-after N|off\n"
        "  faults off | drop | reopen | inject HEX | tune HZ | announce | quit | help\n");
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
    if (options.m_bPty == (options.m_nTcpPort >= 0)) {
        strError = QStringLiteral("give exactly one of --pty and --tcp");
        return ESimCommand::Error;
    }
    return ESimCommand::Run;
}
