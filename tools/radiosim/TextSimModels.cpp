// The text CAT models: identification, ranges, modes and the plain settings of each radio,
// after the radios' published CAT command references.
#include "tools/radiosim/TextCatSimRadio.h"

#include <QStringList>

namespace {

constexpr uint64_t kMHz = 1000000;

STextSetting Rw(const char* pszCode, int nWidth, const char* pszDefault, const char* pszValues = "",
                const char* pszReadSuffix = "")
{
    return {pszCode, nWidth, pszDefault, pszValues, pszReadSuffix, ETextAccess::ReadWrite};
}
STextSetting Ro(const char* pszCode, const char* pszValue)
{
    return {pszCode, 0, pszValue, "", "", ETextAccess::ReadOnly};
}
STextSetting Wo(const char* pszCode, int nWidth, const char* pszValues = "")
{
    return {pszCode, nWidth, "", pszValues, "", ETextAccess::WriteOnly};
}
STextSetting Act(const char* pszCode)
{
    return {pszCode, 0, "", "", "", ETextAccess::Action};
}

const char* const kOnOff = "0|1";

// Settings shared by the Kenwood radios.
std::vector<STextSetting> KenwoodCommon()
{
    return {
        Rw("AI", 1, "0", "0|1|2|3"),
        Rw("AG0", 3, "100"),
        Rw("RG", 3, "255"),
        Rw("SQ0", 3, "000"),
        Rw("PC", 3, "100"),
        Rw("KS", 3, "020"),
        Rw("MG", 3, "050"),
        Rw("NB", 1, "0", kOnOff),
        Rw("NR", 1, "0", "0|1|2"),
        Rw("BC", 1, "0", "0|1|2"),
        Rw("VX", 1, "0", kOnOff),
        Rw("PR", 1, "0", kOnOff),
        Rw("RT", 1, "0", kOnOff),
        Rw("XT", 1, "0", kOnOff),
        Rw("CA", 1, "0", kOnOff),
        Rw("TO", 1, "0", kOnOff),
        Rw("CT", 1, "0", kOnOff),
        Rw("TS", 1, "0", kOnOff),
        Rw("MF", 1, "0", kOnOff),
        Rw("SC", 1, "0", kOnOff),
        Rw("TN", 2, "08"),
        Rw("CN", 2, "08"),
        Rw("SH", 2, "00"),
        Rw("SL", 2, "00"),
        Rw("FW", 4, "0000"),
        Rw("RM", 1, "1", "1|2|3", "0000"),
        Rw("AC", 3, "000"),
        Ro("SM0", "0000"),
        Ro("BY", "00"),
        Act("BD"),
        Act("BU"),
        Act("UP"),
        Act("DN"),
        Act("RC"),
        Act("RU"),
        Act("RD"),
    };
}

std::vector<STextSetting> Join(std::vector<STextSetting> base, const std::vector<STextSetting>& extra)
{
    base.insert(base.end(), extra.begin(), extra.end());
    return base;
}

// Level settings the program's sliders read and set, kept apart from the models' base lists.
// K3: the extended power reading "PCnnnr" (r the range digit, 0 for the low range in tenths
// of a watt; a three-digit set keeps the range) and the RIT/XIT offset "ROsnnnn".
std::vector<STextSetting> K3LevelSettings()
{
    STextSetting power = Rw("PC", 4, "0501");
    power.m_nMinWidth = 3;
    return {power, Rw("RO", 5, "+0000", "*")};
}

// TS-890: the IF shift "IS" with a blank and four digits (hertz).
std::vector<STextSetting> Ts890LevelSettings()
{
    return {Rw("IS", 5, " 0000", "*")};
}

STextSimModel Ts2000()
{
    STextSimModel m;
    m.m_strName = "TS-2000";
    m.m_eDialect = ETextDialect::Kenwood;
    m.m_abyId = "019";
    m.m_ranges = {{30000, 60 * kMHz}, {142 * kMHz, 152 * kMHz}, {420 * kMHz, 450 * kMHz}, {1240 * kMHz, 1300 * kMHz}};
    m.m_abyModes = "1234579";
    m.m_abyReceiveVfos = "0123";
    m.m_abyTransmitVfos = "0123";
    m.m_settings = Join(KenwoodCommon(), {
        Rw("AG1", 3, "100"),
        Rw("SQ1", 3, "000"),
        Ro("SM1", "0000"),
        Rw("AM", 1, "0", kOnOff),
        Rw("AN", 1, "1", "1|2"),
        Rw("FS", 1, "0", kOnOff),
        Rw("LT", 1, "0", kOnOff),
        Rw("NT", 1, "0", kOnOff),
        Rw("SA", 7, "0000000"),
        Rw("SB", 1, "0", kOnOff),
        Rw("LK", 2, "00"),
        Rw("DQ", 1, "0", kOnOff),
        Rw("GT", 3, "002"),
        // Attenuator and preamplifier: a set names the main receiver; the answer holds
        // the main and the sub receiver.
        Rw("RA", 2, "00", "", "00"),
        Rw("PA", 1, "0", kOnOff, "0"),
        Rw("DC", 2, "00"),
        Act("CI"),
    });
    return m;
}

STextSimModel Ts590()
{
    STextSimModel m;
    m.m_strName = "TS-590";
    m.m_eDialect = ETextDialect::Kenwood;
    m.m_abyId = "021";
    m.m_ranges = {{30000, 60 * kMHz}};
    m.m_abyModes = "1234579";
    m.m_abyReceiveVfos = "012";
    m.m_abyTransmitVfos = "012";
    m.m_settings = Join(KenwoodCommon(), {
        Rw("AN", 3, "100"),
        Rw("DA", 1, "0", kOnOff),
        Rw("NB", 1, "0", "0|1|2"),
        Rw("FS", 1, "0", kOnOff),
        Rw("LK", 1, "0", kOnOff),
        Rw("RA", 2, "00", "", "00"),
        Rw("PA", 1, "0", kOnOff, "0"),
        Rw("GT", 2, "02"),
        Rw("FL", 1, "0", kOnOff),
        Ro("FV", "1.04"),
    });
    return m;
}

STextSimModel Ts890()
{
    STextSimModel m;
    m.m_strName = "TS-890";
    m.m_eDialect = ETextDialect::Kenwood;
    m.m_abyId = "024";
    m.m_ranges = {{30000, 74800000}};
    m.m_abyModes = "123456789ABCDEF";
    m.m_abyReceiveVfos = "012";
    m.m_abyTransmitVfos = "012";
    m.m_bOperatingModeCommand = true;
    std::vector<STextSetting> settings = KenwoodCommon();
    std::erase_if(settings, [](const STextSetting& s) {
        return s.m_abyCode == "AG0" || s.m_abyCode == "SQ0" || s.m_abyCode == "SM0" ||
               s.m_abyCode == "NB" || s.m_abyCode == "RM";
    });
    m.m_settings = Join(settings, {
        Rw("AG", 3, "100"),
        Rw("SQ", 3, "000"),
        Ro("SM", "0000"),
        Rw("AN", 4, "1000"),
        Rw("MO0", 1, "0", kOnOff),
        Rw("MO1", 1, "0", kOnOff),
        Rw("EQT0", 1, "0", kOnOff),
        Rw("EQR0", 1, "0", kOnOff),
        Rw("FS", 1, "0", kOnOff, "1"),
        Rw("LK", 1, "0", kOnOff),
        Rw("BS8", 1, "0", "0|1|2|3"),  // band scope attenuator
        Rw("NB1", 1, "0", kOnOff),
        Rw("NB2", 1, "0", kOnOff),
        Rw("NT", 1, "0", "0|1|2"),
        Rw("PA", 1, "0", "0|1|2"),
        Rw("RA", 1, "0", "0|1|2|3"),
        Rw("BI", 1, "0", kOnOff),
        Rw("AP0", 1, "0", kOnOff),
        Rw("AM", 1, "0", kOnOff),
        Rw("GC", 1, "1", "0|1|2|3"),
        Rw("RM", 1, "1", "1|2|3|4|5|6"),
    });
    m.m_settings = Join(m.m_settings, Ts890LevelSettings());
    return m;
}

// Settings shared by the Elecraft radios.
std::vector<STextSetting> ElecraftCommon()
{
    return {
        Rw("AI", 1, "0", "0|1|2|3"),
        Rw("K2", 1, "0", "0|1|2|3"),
        Rw("AG", 3, "100"),
        Rw("RG", 3, "250"),
        Rw("PC", 3, "050"),
        Rw("KS", 3, "020"),
        Rw("LK", 1, "0", kOnOff),
        Rw("NB", 1, "0", kOnOff),
        Rw("PA", 1, "0", kOnOff),
        Rw("RA", 2, "00", "00|01"),
        Rw("RT", 1, "0", kOnOff),
        Rw("XT", 1, "0", kOnOff),
        Rw("SQ", 3, "000"),
        Ro("SM", "0000"),
        Ro("BG", "00"),
        Act("RC"),
        Act("RU"),
        Act("RD"),
        Act("UP"),
        Act("DN"),
    };
}

// K3: the configuration menu entries whose values a controller steps through; every other
// entry shows "0".
std::vector<SElecraftSimMenuItem> K3ConfigurationMenu()
{
    return {
        {1, "CW IAMB", {"A", "B"}, 0},
        {3, "LCD BRT", {"1", "2", "3", "4", "5", "6", "7", "8"}, 5},
        {13, "2 TONE", {"OFF", "ON"}, 0},
        {24, "BAT MIN", {"10.0", "10.5", "11.0", "11.5", "12.0"}, 2},
        {28, "FW REVS", {"05.67"}, 0},
        {40, "FL1 GAIN", {"0 DB", "1 DB", "2 DB"}, 0},
        {57, "RS232", {"4800 B", "9600 B", "38400 B"}, 0},
        {72, "TECH MD", {"OFF", "ON"}, 0},
    };
}

STextSimModel K3()
{
    STextSimModel m;
    m.m_strName = "K3";
    m.m_eDialect = ETextDialect::Elecraft;
    m.m_abyId = "017";
    m.m_ranges = {{500000, 30 * kMHz}, {48 * kMHz, 54 * kMHz}};
    m.m_abyModes = "1234679";
    m.m_abyReceiveVfos = "01";
    m.m_abyTransmitVfos = "01";
    m.m_bTransmitQuery = true;
    m.m_bSubReceiverMode = true;
    m.m_settings = Join(ElecraftCommon(), {
        Rw("K3", 1, "0", kOnOff),
        Rw("AG$", 3, "100"),
        Ro("SM$", "0000"),
        Ro("SMH", "000"),
        Rw("DT", 1, "0", "0|1|2|3"),
        Rw("FW", 4, "0270"),
        Rw("BW", 4, "0270"),
        Rw("IS", 5, " 0000", "*"),
        Rw("AN", 1, "1", "1|2"),
        Rw("VX", 1, "0", kOnOff),
        Rw("SB", 1, "0", kOnOff),
        Rw("DV", 1, "0", kOnOff),
        Rw("MG", 3, "030"),
        Rw("CP", 3, "010"),
        Rw("BN", 2, "05"),
        Rw("NB$", 1, "0", kOnOff),
        Ro("OM", " AP----------"),
        Ro("RVM", "05.67"),
        Ro("RVD", "02.87"),
        Ro("RVA", "01.36"),
        Ro("RVR", "01.37"),
        Ro("RVF", "01.26"),
        Ro("RVDV", "01.20"),
        Ro("RV1", "99.99"),
        Wo("SWT", 2),
        Wo("SWH", 2),
    });
    m.m_settings = Join(m.m_settings, K3LevelSettings());
    m.m_elecraftMenu = K3ConfigurationMenu();
    return m;
}

STextSimModel K2()
{
    STextSimModel m;
    m.m_strName = "K2";
    m.m_eDialect = ETextDialect::Elecraft;
    m.m_abyId = "017";
    m.m_ranges = {{500000, 30 * kMHz}};
    m.m_abyModes = "123679";
    m.m_anSsbFilterHz = {2700, 2300, 2100, 1800};
    m.m_anCwFilterHz = {1500, 700, 400, 200};
    m.m_anRttyFilterHz = {2700, 1000, 500, 250};
    m.m_abyReceiveVfos = "01";
    m.m_abyTransmitVfos = "01";
    m.m_settings = Join(ElecraftCommon(), {
        Wo("SW", 2),
    });
    return m;
}

STextSimModel Ft991()
{
    STextSimModel m;
    m.m_strName = "FT-991";
    m.m_eDialect = ETextDialect::Yaesu;
    m.m_abyId = "0570";
    m.m_nFrequencyDigits = 9;
    m.m_ranges = {{30000, 56 * kMHz}, {118 * kMHz, 164 * kMHz}, {420 * kMHz, 470 * kMHz}};
    m.m_abyModes = "123456789ABCDE";
    m.m_abyTransmitVfos = "0123";
    m.m_nMenuItems = 153;
    // 031 CAT rate (4800 bps), 032 CAT time-out (10 ms), 033 CAT RTS (on).
    m.m_mapMenuDefaults = {{31, "1"}, {32, "0"}, {33, "1"}};
    m.m_settings = {
        Rw("AI", 1, "0", kOnOff),
        Rw("AG0", 3, "100"),
        Rw("RG0", 3, "255"),
        Rw("SQ0", 3, "000"),
        Rw("PC", 3, "100"),
        Rw("KS", 3, "020"),
        Rw("MG", 3, "050"),
        Rw("VG", 3, "050"),
        Rw("VX", 1, "0", kOnOff),
        Rw("PR0", 1, "0", kOnOff),
        Rw("PR1", 1, "0", kOnOff),
        Rw("NB0", 1, "0", kOnOff),
        Rw("NR0", 1, "0", kOnOff),
        Rw("BC0", 1, "0", kOnOff),
        Rw("BP00", 3, "000"),
        Rw("BP01", 3, "010"),
        Rw("CO00", 4, "0000"),
        Rw("CO01", 4, "0010"),
        Rw("CO02", 4, "0000"),
        Rw("CO03", 4, "0010"),
        Rw("NA0", 1, "0", kOnOff),
        Rw("PA0", 1, "0", "0|1|2"),
        Rw("RA0", 1, "0", kOnOff),
        Rw("AC", 3, "000", "000|001|002"),
        Rw("LK", 1, "0", kOnOff),
        Rw("RT", 1, "0", kOnOff),
        Rw("XT", 1, "0", kOnOff),
        Rw("SC", 1, "0", "0|1|2"),
        Rw("KR", 1, "0", kOnOff),
        Rw("FS", 1, "0", kOnOff),
        Rw("TS", 1, "0", kOnOff),
        Rw("BI", 1, "0", kOnOff),
        Rw("CS", 1, "0", kOnOff),
        Rw("ML0", 3, "050"),
        Rw("ML1", 3, "000"),
        Rw("GT0", 1, "4", "0|1|2|3|4"),
        Rw("CT0", 1, "0", "0|1|2|3"),
        Rw("CN00", 3, "012"),
        Rw("CN01", 3, "023"),
        Rw("SH0", 2, "00"),
        Rw("IS0", 5, "+0000", "*"),
        Rw("NL0", 3, "005"),
        Rw("RL0", 2, "08"),
        Rw("MS", 1, "1", "0|1|2|3|4|5"),
        Ro("SM0", "000"),
        Ro("RM1", "000000"),
        Ro("RM4", "000000"),
        Ro("RM5", "000000"),
        Ro("RM6", "000000"),
        Act("BD0"),
        Act("BU0"),
        Act("CH0"),
        Act("CH1"),
        Act("QR"),
        Act("QS"),
        Act("VM"),
        Act("AM"),
        Act("MA"),
        Act("RC"),
        Wo("RU", 4),
        Wo("RD", 4),
    };
    return m;
}

const std::vector<STextSimModel>& Models()
{
    static const std::vector<STextSimModel> s_models = {Ts2000(), Ts590(), Ts890(), K3(), K2(), Ft991()};
    return s_models;
}

}  // namespace

const STextSimModel* FindTextSimModel(const QString& strName)
{
    return FindSimModelIn(Models(), strName);
}

QStringList TextSimModelNames()
{
    return SimModelNamesIn(Models());
}
