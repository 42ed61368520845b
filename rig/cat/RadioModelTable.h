#pragma once

// The radio models the program knows, their protocol families, the model aliases, and the
// traits by which the engine's protocol code tells models apart (yes/no traits, power
// method, Yaesu binary and Ten-Tec dialects, text CAT forms): the engine asks the row of its
// model instead of comparing model names, so adding a radio is adding one row.
// Model names compare exactly (case-sensitive) everywhere.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <initializer_list>

// Protocol family of a radio model (the family column of the model table, and the family a
// connection stores).
enum RadioFamily : int {
    FamilyUnknown = 0,
    FamilyIcom = 1,          // Icom CI-V
    FamilyElecraft = 2,      // Elecraft text (K2, K3, KX3, KX2)
    FamilyKenwood = 3,       // Kenwood text; connections also run the Yaesu text models and the SDR programs here
    FamilyYaesu = 4,         // Yaesu 5-byte binary
    FamilyTenTec = 5,        // Ten-Tec
    FamilyDemo = 6,          // demonstration radio (only as the family argument of a connect)
    FamilyPcr1000 = 7,       // PCR-1000 receiver
    FamilyNrd535 = 8,        // NRD-535 receiver
    FamilyPowerSdr = 9,      // PowerSDR and SMART SDR in the model table
    FamilyYaesuText = 10,    // Yaesu text models in the model table
    FamilyPerseus = 12,      // Perseus in the model table
    FamilySdrRadio = 13,     // SDR-RADIO in the model table
    FamilySienna = 14,       // SIENNA (Elecraft-style text)
    FamilyAlinco = 15,       // Alinco
};

// Yes/no traits of a model that the engine's protocol code asks (bits of
// RadioModelRow::nTraits).
enum RadioModelTrait : uint32_t {
    TraitNone = 0,
    // Icom CI-V
    TraitCivNewerCommands = 1u << 0,     // the VFO frequency is set with 25 00 (not 05)
    TraitCivFourByteFrequency = 1u << 1, // frequencies are four BCD bytes (03 / 05)
    TraitCivSubVfoSet = 1u << 2,         // VFO B is set through the sub-VFO command path
    TraitCivVfoFrequencyRead = 1u << 3,  // the frequency is read with 25 00 / 25 01 only
    // Text CAT
    TraitTextMainModeCommand = 1u << 4,  // the mode command names the main receiver ("MD0")
    TraitTextAgcAutoIsFour = 1u << 5,    // AGC 4 is auto ("GT04"; others use 5 and 6)
    TraitTextTwoStopBits = 1u << 6,      // the line always has two stop bits
    TraitTextNoAutoInfoOff = 1u << 7,    // no "AI0" at connect
    TraitTextNoAutoInfoRetry = 1u << 8,  // no "AI0" again before each frequency-read attempt
    // Ten-Tec
    TraitTenTecAtSign = 1u << 9,         // the Orion-style radios ("*Q@" at connect, "@" queries)
    // Alinco
    TraitAlincoOneLineAnswer = 1u << 10, // one data line answers frequency and mode reads
    // Yaesu binary
    TraitYaesuStatusBitsAlwaysTrue = 1u << 11,  // no status record: every status bit test is true
    // Text CAT (continued)
    TraitTextMainSubReceivers = 1u << 12,  // main and sub receiver ("FR2" reads VFO B from "IF")
    TraitTextThirdVfo = 1u << 13,          // a third VFO ("FC")
    TraitTextDualSMeterRead = 1u << 14,    // the S-meter operation reads both receivers
    TraitTextPauseAfterSv = 1u << 15,      // 100 ms pause after an "SV" command
    TraitElecraftSMeterCommand = 1u << 16, // "SM" (not the bar graph "BG")
    TraitTextGainWithReceiver = 1u << 17,  // "AG" and "SQ" carry a receiver digit
    // Demonstration radio
    TraitDemoSMeterSm0 = 1u << 18,         // the simulated S-meter is "SM0" (else "SM")
    TraitDemoSMeterShortScale = 1u << 19,  // the simulated S-meter runs to 21 (else 31)
};

// How the demonstration radio of a text CAT model answers (RadioModelRow::nDemoDialect).
enum DemoDialect : int {
    DemoKenwood = 0,   // the Kenwood reply set; commands store their parameters
    DemoFtdx,          // FTDX-5000 and FTDX-9000: their reply set, three-character keys
    DemoFt2000,        // FT-2000: its reply set, band-pass and contour keys
    DemoFt450,         // FT-450, FT-950, FTDX-1200, FTDX-3000: their reply set, band-pass keys
    DemoIfOnly,        // TS-480, TS-590: only a frequency command changes the "IF" answer
};

// How a text CAT model's VFO A frequency is read.
enum TextVfoARead : int {
    TextVfoAByFa = 0,        // "FA"
    TextVfoAByIf0To10 = 1,   // "IF" characters 0 to 10
    TextVfoAByIf3To10 = 2,   // "IF" characters 3 to 10
    TextVfoAByIf3To11 = 3,   // "IF" characters 3 to 11
};
// Which S-meter command a text CAT model answers.
enum TextSMeterRead : int {
    TextSMeterSm = 0,        // "SM"
    TextSMeterSm0 = 1,       // "SM0"
    TextSMeterNone = 2,      // no S-meter
    TextSMeterZzsm0 = 3,     // "ZZSM0" (PowerSDR scale)
    TextSMeterZzsm = 4,      // "ZZSM" (PowerSDR scale)
};
// What the dual-receiver S-meter read gives.
enum TextDualSMeter : int {
    TextDualSMeterNone = 0,
    TextDualSMeterMainAndSub = 1,  // "SM0" in the low, "SM1" in the high 16 bits
    TextDualSMeterMainOnly = 2,    // "SM0" only
};

// The Ten-Tec dialect of a model: how it answers and which readings it gives
// (RadioModelRow::nTenTecDialect).
enum TenTecDialect : int {
    TenTecNone = 0,
    TenTecOrion,        // "@" answers, main and sub S-meter
    TenTecEagle,        // "@" answers with three more bytes
    TenTecArgonaut,     // every command is answered; binary S-meter and "?C" readings
    TenTecOmni7Radio,   // echoes the query; a frequency byte equal to CR splits the answer
    TenTecOmni7Remote,
};

// Numeric traits of a text CAT model.
struct TextModelTraits {
    int nFrequencyDigits = 11;       // digits of a set-frequency command
    int nVfoARead = TextVfoAByFa;
    int nSMeter = TextSMeterSm;
    int nDualSMeter = TextDualSMeterNone;
    int nPowerOnRepeatMs = 0;        // "PS1" sent again after this pause (0: once)
};

// The Yaesu binary dialect of a model: which commands it knows and how its status records
// are laid out (RadioModelRow::yaesu.nDialect).
enum YaesuDialect : int {
    YaesuNone = 0,
    YaesuFt817,      // FT-817, FT-857, FT-897: 03 frequency and mode, E7 / F7 status, memory reads
    YaesuFt847,      // satellite VFOs, two attempts per exchange
    YaesuFt767,      // echoed commands, acknowledgement, 86-byte status block
    YaesuFt100,
    YaesuFt900,      // FT-600, FT-900
    YaesuFt920,
    YaesuFt990,
    YaesuFt1000MkV,  // FT-1000MP MkV
    YaesuFt1000D,
};

// How a model is switched on and off (RadioModelRow::nPowerMethod).
enum RadioPowerMethod : int {
    PowerNone = -1,
    PowerText = 0,          // Kenwood and Yaesu text "PS"
    PowerIcom = 1,          // Icom 18 without wake-up preamble (no model uses it)
    PowerIcomPreamble = 2,  // Icom 18 after a run of FE bytes
    PowerPcr1000 = 3,
    PowerFt817 = 4,
};

// The five Yaesu binary operation codes of a model: read frequency and mode, read the
// satellite receive and transmit VFOs, read the receive and transmit status.
struct YaesuModelOpcodes {
    int nDialect = YaesuNone;
    bool bKnown = false;  // the five codes below are the model's
    uint8_t nRead = 0;
    uint8_t nSatRxRead = 0;
    uint8_t nSatTxRead = 0;
    uint8_t nRxStatus = 0;
    uint8_t nTxStatus = 0;
};

// One radio model: adding a radio is one row.
struct RadioModelRow {
    const char16_t* pszName;
    int nFamily;
    int nFlags;  // 2 for "TT-OMNI VI", 1 for "PCR-1000", else 0
    uint32_t nTraits = TraitNone;
    int nPowerMethod = PowerNone;
    YaesuModelOpcodes yaesu = {};
    TextModelTraits text = {};
    int nTenTecDialect = TenTecNone;
    int nDemoDialect = DemoKenwood;
};

struct ModelAliasRow {
    const char16_t* pszAlias;
    const char16_t* pszBase;
};

// The 145 rows of the model table, in table order, and the 39 alias rows.
const RadioModelRow* RadioModelTable(int& nRows);
const ModelAliasRow* ModelAliasTable(int& nRows);

// Family of the first row named exactly like the model; 0 when there is none.
int GetRadioFamily(const QString& strModel);

// The first row named exactly like the model; null when there is none.
const RadioModelRow* FindRadioModel(const QString& strModel);
// True when the model's row has the trait (false for a name without a row).
bool HasModelTrait(const QString& strModel, uint32_t nTrait);
// The model's power method; PowerNone for a name without one.
int GetPowerMethod(const QString& strModel);
// The model's text CAT traits (the defaults for a name without a row).
const TextModelTraits& GetTextTraits(const QString& strModel);
// The model's demonstration-radio dialect; DemoKenwood for a name without one.
int DemoDialectOf(const QString& strModel);
// The model's Ten-Tec dialect; TenTecNone for a name without one.
int TenTecDialectOf(const QString& strModel);
// The model's Yaesu binary dialect; YaesuNone for a name without one.
int YaesuDialectOf(const QString& strModel);
bool YaesuDialectIn(const QString& strModel, std::initializer_list<int> lstDialects);

// Follows the alias rows until none matches ("IC-7851" -> "IC-7850" -> "IC-7800-V2",
// "K2: Demo" -> "K2"); a name without alias comes back unchanged.
QString GetBaseModelName(const QString& strModel);

// The family a connection is opened with for a model: the table family, except that the
// Yaesu text models, "PowerSDR", "SMART SDR" and "SDR-RADIO" run as Kenwood text (3) and
// "Perseus" as Icom (1).
int GetConnectionFamily(const QString& strModel);

// Every model name of a family, in table order.
QStringList GetModelsOfFamily(int nFamily);
