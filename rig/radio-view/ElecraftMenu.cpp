#include "rig/radio-view/ElecraftMenu.h"

#include "platform/CodePage.h"
#include "rig/cat/Connection.h"
#include "rig/cat/ConnectionLock.h"

#include <QHash>
#include <QThread>
#include <algorithm>
#include <vector>

namespace {

// A titled row of a table: its index, menu number, group, title and default.
struct SparseRow {
    int nRow;
    int nMenu;
    const char* pszGroup;
    const char* pszTitle;
    const char* pszDefault;
};

const std::vector<SparseRow>& K3Rows()
{
    static const std::vector<SparseRow> s_rows = {
        {28, 13, "Config", "2 Tone", "OFF"},
        {29, 95, "Config", "AF Gain", "LO"},
        {30, 14, "Config", "AGV Time", "1000"},
        {31, 20, "Config", "AGC Hold", ""},
        {32, 99, "Config", "AGC Pulse", "NOR"},
        {33, 17, "Config", "AGC Slope", "10"},
        {34, 24, "Config", "Battery Min.", "11.0"},
        {35, 1, "Config", "CW Iambic", "A"},
        {36, 6, "Config", "CW Paddle", "Tip=dot"},
        {37, 12, "Config", "CW Weight", "1.00"},
        {38, 30, "Config", "Date Mode", "US"},
        {39, 29, "Config", "Date", ""},
        {40, 31, "Config", "DDS Frequency", ""},
        {41, 42, "Config", "Filter TX Mode", "FL1 (all modes)"},
        {42, 38, "Config", "Filter Bandwidth", "2.70 (FL1)"},
        {43, 39, "Config", "Filter Frequency", "0.00 (FL1)"},
        {44, 40, "Config", "Filter Gain", "0 dB (FL1)"},
        {45, 41, "Config", "Filter On", "ON (FL1), per-mode"},
        {46, 43, "Config", "Front Panel Temp", ""},
        {47, 44, "Config", "FSK Polarity", "1"},
        {48, 28, "Config", "Firmware Revision", ""},
        {49, 23, "Config", "KAT3", "Not Installed"},
        {50, 46, "Config", "KBPF3", "Not Installed"},
        {51, 36, "Config", "KDVR3", "Not Installed"},
        {52, 48, "Config", "KNB3", "Not Installed"},
        {53, 55, "Config", "KPA3", "Not Installed"},
        {54, 49, "Config", "KRC2", "--"},
        {55, 50, "Config", "KRX3", "Not Installed"},
        {56, 51, "Config", "KXV3", "Not Installed"},
        {57, 32, "Config", "Line Out", "30"},
        {58, 54, "Config", "NB Save", "NO"},
        {59, 56, "Config", "PA Temp", ""},
        {60, 103, "Config", "PTT Keying", "OFF-OFF"},
        {61, 62, "Config", "Ref Osc Calibration", "49380000Hz"},
        {62, 57, "Config", "RS232", "4800 b"},
        {63, 65, "Config", "S-Meter Offset", "024"},
        {64, 67, "Config", "S-Meter Peak", "OFF"},
        {65, 66, "Config", "S-Meter Scale", "014"},
        {66, 69, "Config", "Speakers", "1"},
        {67, 97, "Config", "Speakers & Phones", "NO"},
        {68, 68, "Config", "Split Save Per-Band", "NO"},
        {69, 63, "Config", "Squelch (Main)", "0"},
        {70, 64, "Config", "Squelch (Sub)", "0"},
        {71, 70, "Config", "SW Test", "OFF"},
        {72, 71, "Config", "Switch Tone", "OFF"},
        {73, 72, "Config", "Technician Mode", "OFF"},
        {74, 73, "Config", "Time", ""},
        {75, 77, "Config", "RTTY Figs To Ltrs", "Function"},
        {76, 78, "Config", "TX ALC", "TX ALC"},
        {77, 27, "Config", "TXG VCE", "0.0 dB"},
        {78, 79, "Config", "TX Gain / Pwr", "00"},
        {79, 83, "Config", "VCO MD", "064"},
        {80, 98, "Config", "VFO B->A", "Function"},
        {81, 104, "Config", "VFO Coarse", "Per-mode"},
        {82, 84, "Config", "VFO Counts/Turn", "200"},
        {83, 85, "Config", "VFO Fast", "50 Hz"},
        {84, 86, "Config", "VFO Ind", "NO"},
        {85, 87, "Config", "VFO Offset", "OFF"},
        {86, 88, "Config", "Wattmeter Cal.", "100"},
        {87, 94, "Config", "XVx Address", "TRN1"},
        {88, 91, "Config", "XVx IF", "28"},
        {89, 93, "Config", "XVx Offset", "0.00"},
        {90, 89, "Config", "XVx On", "NO"},
        {91, 92, "Config", "XVx Power", "H 0.1"},
        {92, 90, "Config", "XVx RF", "144"},
        {93, 105, "Menu", "AFX MD", "Delay 5"},
        {94, 0, "Menu", "Alarm", "OFF"},
        {95, 11, "Menu", "Anti-VOX", "0"},
        {96, 2, "Menu", "LCD Adjust", "8"},
        {97, 3, "Menu", "LCD Brightness", "6"},
        {98, 4, "Menu", "LED Brightness", "4"},
        {99, 53, "Menu", "MIC Source", "FP, low range, bias on"},
        {100, 5, "Menu", "MSG Repeat", "6"},
        {101, 7, "Menu", "Repeater Offset", "2400"},
        {102, 8, "Menu", "RX Equalizer", "+0 dB, each band"},
        {103, 9, "Menu", "TX Equalizer", "+0 dB, each band"},
        {104, 10, "Menu", "VOX Gain", "0"},
    };
    return s_rows;
}

const std::vector<SparseRow>& Kx2Rows()
{
    static const std::vector<SparseRow> s_rows = {
        {44, 13, "Config", "2 Tone", "OFF"},
        {45, 24, "Config", "Battery Min.", "11.0"},
        {46, 1, "Config", "CW Iambic", "A"},
        {47, 12, "Config", "CW Weight", "1.00"},
        {48, 28, "Config", "Firmware Revision", ""},
        {49, 62, "Config", "Ref Osc Calibration", "49380000Hz"},
        {50, 57, "Config", "RS232", "4800 b"},
        {51, 71, "Config", "Switch Tone", "OFF"},
        {52, 73, "Config", "Time", ""},
        {53, 104, "Config", "VFO Coarse", "Per-mode"},
        {54, 88, "Config", "Wattmeter Cal.", "100"},
        {55, 91, "Config", "XVx IF", "28"},
        {56, 93, "Config", "XVx Offset", "0.00"},
        {57, 89, "Config", "XVx On", "NO"},
        {58, 92, "Config", "XVx Power", "H 0.1"},
        {59, 90, "Config", "XVx RF", "144"},
        {60, 105, "Menu", "AFX MD", "Delay 5"},
        {61, 5, "Menu", "MSG Repeat", "6"},
        {62, 8, "Menu", "RX Equalizer", "+0 dB, each band"},
        {63, 9, "Menu", "TX Equalizer", "+0 dB, each band"},
        {64, 10, "Menu", "VOX Gain", "0"},
    };
    return s_rows;
}

const std::vector<SparseRow>& K2Kx3Rows()
{
    static const std::vector<SparseRow> s_rows = {
        {44, 13, "Config", "2 Tone", "OFF"},
        {45, 24, "Config", "Battery Min.", "11.0"},
        {46, 1, "Config", "CW Iambic", "A"},
        {47, 12, "Config", "CW Weight", "1.00"},
        {48, 28, "Config", "Firmware Revision", ""},
        {49, 62, "Config", "Ref Osc Calibration", "49380000Hz"},
        {50, 57, "Config", "RS232", "4800 b"},
        {51, 71, "Config", "Switch Tone", "OFF"},
        {52, 73, "Config", "Time", ""},
        {53, 104, "Config", "VFO Coarse", "Per-mode"},
        {54, 84, "Config", "VFO Counts/Turn", "200"},
        {55, 87, "Config", "VFO Offset", "OFF"},
        {56, 88, "Config", "Wattmeter Cal.", "100"},
        {57, 94, "Config", "XVx Address", "TRN1"},
        {58, 91, "Config", "XVx IF", "28"},
        {59, 93, "Config", "XVx Offset", "0.00"},
        {60, 89, "Config", "XVx On", "NO"},
        {61, 92, "Config", "XVx Power", "H 0.1"},
        {62, 90, "Config", "XVx RF", "144"},
        {63, 105, "Menu", "AFX MD", "Delay 5"},
        {64, 0, "Menu", "Alarm", "OFF"},
        {65, 5, "Menu", "MSG Repeat", "6"},
        {66, 7, "Menu", "Repeater Offset", "2400"},
        {67, 8, "Menu", "RX Equalizer", "+0 dB, each band"},
        {68, 9, "Menu", "TX Equalizer", "+0 dB, each band"},
        {69, 10, "Menu", "VOX Gain", "0"},
    };
    return s_rows;
}

// Help texts by title; the short summary stands between the first two "^".
const QHash<QString, QString>& Descriptions()
{
    static const QHash<QString, QString> s_map = {
        {"2 Tone", "^Built-in two-tone generator for transmit tests^ When on, SSB transmit uses the internal two-tone audio instead of the microphone."},
        {"AF Gain", "^Audio gain range^ LO suits sensitive headphones, HI gives more audio for speakers."},
        {"AFX MD", "^audio effects mode^ Selects the audio effect used when AFX is switched on."},
        {"AGC Hold", "^AGC hold time^ Time the AGC holds its level before it begins to decay."},
        {"AGC Pulse", "^AGC pulse rejection^ NOR lets the AGC ignore short noise pulses."},
        {"AGC Slope", "^AGC slope^ Higher values give more change of audio level with signal strength."},
        {"AGV Time", "^AGC threshold adjustment time^ Settling time of the AGC detector."},
        {"Alarm", "^Alarm and auto power-on^ Sets the alarm time at which the radio switches on."},
        {"Anti-VOX", "^Anti-VOX level^ Keeps speaker audio from tripping the VOX."},
        {"Battery Min.", "^Low battery warning level^ Supply voltage below which the radio warns."},
        {"CW Iambic", "^Iambic keying mode^ Mode A or mode B of the internal keyer."},
        {"CW Paddle", "^Paddle orientation^ Which paddle contact sends dots."},
        {"CW Weight", "^Keyer weight^ Ratio of element length to space length."},
        {"DDS Frequency", "^Synthesizer frequency display^ Shows the synthesizer frequency for service use."},
        {"Date", "^Real-time clock date^ Sets the date of the internal clock."},
        {"Date Mode", "^Date display format^ US or European order of day and month."},
        {"FSK Polarity", "^FSK keying polarity^ Selects normal or inverted FSK data."},
        {"Filter Bandwidth", "^crystal filter bandwidth^ Bandwidth of the selected crystal filter."},
        {"Filter Frequency", "^Crystal filter offset^ Centre frequency offset of the selected crystal filter."},
        {"Filter Gain", "^Crystal filter gain^ Gain compensation of the selected crystal filter."},
        {"Filter On", "^Crystal filter enable^ Enables the selected crystal filter per mode."},
        {"Filter TX Mode", "^Transmit filter selection^ Filter used on transmit."},
        {"Firmware Revision", "^Firmware revisions^ Shows the revision of each processor's firmware."},
        {"Front Panel Temp", "^Front panel temperature^ Shows the front panel temperature."},
        {"KAT3", "^Antenna tuner option^ Enables the internal antenna tuner when installed."},
        {"KBPF3", "^General coverage filter option^ Enables the band-pass filter board when installed."},
        {"KDVR3", "^Voice recorder option^ Enables the digital voice recorder when installed."},
        {"KNB3", "^Noise blanker option^ Enables the noise blanker board when installed."},
        {"KPA3", "^Amplifier option^ Enables the 100 W amplifier when installed."},
        {"KRC2", "^Band decoder^ Address of the external band decoder."},
        {"KRX3", "^Sub receiver option^ Enables the sub receiver when installed."},
        {"KXV3", "^Transverter interface option^ Enables the RF I/O board when installed."},
        {"LCD Adjust", "^LCD viewing angle^ Adjusts the contrast of the display."},
        {"LCD Brightness", "^LCD backlight^ Brightness of the display backlight."},
        {"LED Brightness", "^LED brightness^ Brightness of the front panel LEDs."},
        {"Line Out", "^Line output level^ Level of the rear panel line output."},
        {"MIC Source", "^Microphone input^ Front or rear microphone, range and bias."},
        {"MSG Repeat", "^Message repeat interval^ Seconds between repeats of a stored message."},
        {"NB Save", "^Noise blanker memory^ Whether the noise blanker state is kept per band."},
        {"PA Temp", "^Amplifier temperature^ Shows the power amplifier temperature."},
        {"PTT Keying", "^PTT and keying inputs^ How the serial port lines key the transmitter."},
        {"RS232", "^Serial port speed^ Speed of the serial port for computer control."},
        {"RTTY Figs To Ltrs", "^RTTY unshift on space^ Returns to letters after a space."},
        {"RX Equalizer", "^receive audio equalizer^ Boost or cut of each receive audio band."},
        {"Ref Osc Calibration", "^Reference oscillator calibration^ Frequency of the reference oscillator."},
        {"Repeater Offset", "^Repeater offset^ Transmit offset for repeater operation in kHz."},
        {"S-Meter Offset", "^S-meter zero^ Calibrates the S-meter zero point."},
        {"S-Meter Peak", "^S-meter peak hold^ Holds the meter's peak reading."},
        {"S-Meter Scale", "^S-meter scale^ Calibrates the S-meter scale."},
        {"SW Test", "^Switch test^ Shows the code of each front panel switch."},
        {"Speakers", "^Number of speakers^ One or two external speakers."},
        {"Speakers & Phones", "^Speakers with headphones^ Whether speakers stay on with headphones plugged in."},
        {"Split Save Per-Band", "^Split memory per band^ Whether split is kept per band."},
        {"Squelch (Main)", "^Main receiver squelch^ Squelch level of the main receiver."},
        {"Squelch (Sub)", "^Sub receiver squelch^ Squelch level of the sub receiver."},
        {"Switch Tone", "^Switch beep^ Sounds a tone when a switch is pressed."},
        {"TX ALC", "^Transmit ALC^ Enables the transmit level control."},
        {"TX Equalizer", "^Transmit audio equalizer^ Boost or cut of each transmit audio band."},
        {"TX Gain / Pwr", "^Transmit gain calibration^ Gain calibration per band and power level."},
        {"TXG VCE", "^Voice transmit gain^ Gain offset of voice modes on transmit."},
        {"Technician Mode", "^Technician mode^ Shows the service entries of the menu."},
        {"Time", "^Real-time clock time^ Sets the time of the internal clock."},
        {"VCO MD", "^VCO calibration^ Synthesizer tuning calibration per range."},
        {"VFO B->A", "^Copy VFO B to A^ Function assigned to the A=B switch."},
        {"VFO Coarse", "^Coarse tuning steps^ Coarse tuning rate per mode."},
        {"VFO Counts/Turn", "^Tuning knob resolution^ Steps per turn of the tuning knob."},
        {"VFO Fast", "^Fast tuning step^ Step of the fast tuning rate."},
        {"VFO Ind", "^VFO independence^ Whether the two VFOs tune independently."},
        {"VFO Offset", "^Offset tuning^ Lets the VFO knob tune the offset."},
        {"VOX Gain", "^VOX gain^ Sensitivity of the voice-operated transmit switch."},
        {"Wattmeter Cal.", "^Wattmeter calibration^ Calibrates the power meter."},
        {"XVx Address", "^Transverter address^ Address of the transverter band."},
        {"XVx IF", "^Transverter IF band^ Intermediate frequency band of the transverter."},
        {"XVx Offset", "^Transverter offset^ Frequency offset of the transverter in kHz."},
        {"XVx On", "^Transverter band on^ Enables the transverter band."},
        {"XVx Power", "^Transverter drive^ Drive level of the transverter output."},
        {"XVx RF", "^Transverter RF band^ Operating band of the transverter in MHz."},
    };
    return s_map;
}

QList<ElecraftMenuEntry> BuildTable(const std::vector<SparseRow>& rows, int nSize)
{
    QList<ElecraftMenuEntry> lst(nSize);
    for (const SparseRow& row : rows) {
        ElecraftMenuEntry& entry = lst[row.nRow];
        entry.strGroup = QString::fromLatin1(row.pszGroup);
        entry.strTitle = QString::fromLatin1(row.pszTitle);
        entry.nMenu = row.nMenu;
        entry.strDefault = QString::fromLatin1(row.pszDefault);
        entry.strDescription = Descriptions().value(entry.strTitle);
    }
    return lst;
}

const QList<ElecraftMenuEntry>& K2Kx3Table()
{
    static const QList<ElecraftMenuEntry> s_table = BuildTable(K2Kx3Rows(), 70);
    return s_table;
}

QChar DisplayCharacter(unsigned char by)
{
    switch (by & 0x7F) {
    case 0x3C: return QLatin1Char('L');
    case 0x3E: return QLatin1Char('-');
    case 0x40: return QLatin1Char(' ');
    case 0x4B: return QLatin1Char('H');
    case 0x4D: return QLatin1Char('N');
    case 0x51: return QLatin1Char('O');
    case 0x56: return QLatin1Char('U');
    case 0x57: return QLatin1Char('I');
    case 0x58: return QLatin1Char('C');
    case 0x5A: return QLatin1Char('X');
    case 0x5B: return QLatin1Char('R');
    default: return QLatin1Char(static_cast<char>(by & 0x7F));
    }
}

}  // namespace

const QList<ElecraftMenuEntry>& ElecraftMenuTable(const QString& strModel)
{
    static const QList<ElecraftMenuEntry> s_k3 = BuildTable(K3Rows(), 105);
    static const QList<ElecraftMenuEntry> s_kx2 = BuildTable(Kx2Rows(), 70);
    if (strModel == QLatin1String("K3"))
        return s_k3;
    if (strModel == QLatin1String("KX2"))
        return s_kx2;
    return K2Kx3Table();
}

const ElecraftMenuEntry* FindElecraftMenuEntry(const QString& strModel, int nMenu)
{
    for (const ElecraftMenuEntry& entry : ElecraftMenuTable(strModel))
        if (!entry.strTitle.isEmpty() && entry.nMenu == nMenu)
            return &entry;
    return nullptr;
}

bool IsElecraftMenuRowShown(const QString& strModel, int nRow)
{
    const QList<ElecraftMenuEntry>& table = ElecraftMenuTable(strModel);
    if (nRow < 0 || nRow >= table.size() || table[nRow].strTitle.isEmpty())
        return false;
    if (strModel == QLatin1String("K3") && nRow < 70 && K2Kx3Table()[nRow].strTitle.isEmpty())
        return false;
    return true;
}

int ElecraftMenuProgressRange(const QString& strModel)
{
    if (strModel == QLatin1String("K3"))
        return 105;
    if (strModel == QLatin1String("KX2"))
        return 65;
    return 70;
}

QString DecodeElecraftDisplay(const QByteArray& abyDisplay)
{
    QString str;
    for (int i = 0; i < std::min<qsizetype>(8, abyDisplay.size()); ++i) {
        const auto by = static_cast<unsigned char>(abyDisplay[i]);
        if (by & 0x80)
            str += QLatin1Char('.');
        str += DisplayCharacter(by);
    }
    return str;
}

QString ElecraftShortDescription(const QString& strDescription)
{
    const qsizetype nFirst = strDescription.indexOf(QLatin1Char('^'));
    const qsizetype nSecond = nFirst < 0 ? -1 : strDescription.indexOf(QLatin1Char('^'), nFirst + 1);
    QString str = nSecond < 0 ? QString() : strDescription.mid(nFirst + 1, nSecond - nFirst - 1);
    if (!str.isEmpty() && str[0].isLower())
        str[0] = str[0].toUpper();
    str = str.trimmed();
    if (!str.endsWith(QLatin1Char('.')))
        str += QLatin1Char('.');
    return str;
}

QString ElecraftFullDescription(const QString& strDescription)
{
    QString str = strDescription;
    str.remove(QLatin1Char('^'));
    return str;
}

CElecraftMenuSession::CElecraftMenuSession(CConnection& connection, const QString& strModel)
    : m_connection(connection), m_strModel(strModel)
{
}

QString CElecraftMenuSession::QueryDisplay()
{
    // The display bytes travel as the connection's 8-bit text; turned back into bytes they
    // decode as the radio sent them.
    return DecodeElecraftDisplay(platform::StringToAnsi(m_connection.QueryTextCommand(QStringLiteral("DS")))).trimmed();
}

QList<ElecraftMenuRow> CElecraftMenuSession::ReadAllEntries(const std::function<void(int)>& fnProgress)
{
    m_strTechMode.clear();
    {
        CConnection::CExchangeLock lock(m_connection);
        m_connection.SendTextCommand(QStringLiteral("DB00"));
    }
    QList<ElecraftMenuRow> lstRows;
    const QList<ElecraftMenuEntry>& table = ElecraftMenuTable(m_strModel);
    for (int i = 0; i < table.size(); ++i) {
        if (!IsElecraftMenuRowShown(m_strModel, i))
            continue;
        const ElecraftMenuEntry& entry = table[i];
        ElecraftMenuRow row;
        {
            CConnection::CExchangeLock lock(m_connection);
            m_connection.SendTextCommand(QString::asprintf("MN%03d", entry.nMenu));
            QThread::msleep(100);
            row.strValue = QueryDisplay();
        }
        row.nTableRow = i;
        row.strGroup = entry.strGroup;
        row.strTitle = entry.strTitle;
        row.strDefault = entry.strDefault;
        row.strSummary = ElecraftShortDescription(entry.strDescription);
        row.nMenu = entry.nMenu;
        if (entry.nMenu == kTechModeMenu)
            m_strTechMode = row.strValue.toLower();
        lstRows.append(row);
        if (fnProgress)
            fnProgress(i);
    }
    std::stable_sort(lstRows.begin(), lstRows.end(),
                     [](const ElecraftMenuRow& a, const ElecraftMenuRow& b) { return a.strGroup < b.strGroup; });
    for (int n = 0; n < 2; ++n) {
        CConnection::CExchangeLock lock(m_connection);
        m_connection.SendTextCommand(QStringLiteral("MN255"));
    }
    return lstRows;
}

void CElecraftMenuSession::ToggleTechMode()
{
    CConnection::CExchangeLock lock(m_connection);
    m_connection.SendTextCommand(QString::asprintf("MN%03d", kTechModeMenu));
    m_connection.SendTextCommand(QStringLiteral("UP"));
    m_connection.SendTextCommand(QStringLiteral("MN255"));
}

void CElecraftMenuSession::OpenEntry(int nMenu)
{
    CConnection::CExchangeLock lock(m_connection);
    m_connection.SendTextCommand(QString::asprintf("MN%03d", nMenu));
}

void CElecraftMenuSession::SendKey(const QString& strCommand)
{
    CConnection::CExchangeLock lock(m_connection);
    m_connection.SendTextCommand(strCommand);
}

void CElecraftMenuSession::ReadEntry(bool bFilter, QString& strValue, QString& strEntry)
{
    QThread::msleep(250);
    CConnection::CExchangeLock lock(m_connection);
    if (bFilter)
        strEntry = m_connection.QueryTextCommand(QStringLiteral("DB")).left(7).trimmed();
    strValue = QueryDisplay();
}

void CElecraftMenuSession::LeaveMenu()
{
    CConnection::CExchangeLock lock(m_connection);
    m_connection.SendTextCommand(QStringLiteral("MN255"));
}

QString CElecraftMenuSession::KeypadCommand(int nKey)
{
    static const char* const s_apszTaps[9] = {"SWT11", "SWT12", "SWT13", "SWT24", "SWT27",
                                              "SWT29", "SWT33", "SWT34", "SWT32"};
    return nKey >= 1 && nKey <= 9 ? QString::fromLatin1(s_apszTaps[nKey - 1]) : QString();
}
