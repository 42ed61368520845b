#pragma once

// The compiled-in, read-only definition tables of every supported radio: sliders, dropdowns,
// buttons, meters, status items, tone lists, default slider layouts, control descriptions and
// the CAT release commands. The rows come from the readable source tables in
// rig/requests/data/tables (one row per line), turned into C++ at build time by
// GenerateRadioTables.py; their order is the table order every lookup and every request
// (which carries row numbers) relies on.
//
// Texts are UTF-16 and never null unless the column says "or null" (an absent text, which
// differs from an empty one). Comma-separated columns are lists: an empty item is a separator
// or a "none". Hexadecimal byte columns hold -1 where the byte is not known; such a row is
// listed but sends nothing.
//
// Command notation:
//  - Icom CI-V: hexadecimal bytes joined by "-" ("14-01", "1A-05-01-61"); "14-07:14-08" is
//    one slider on two commands.
//  - Yaesu 5-byte binary: five hexadecimal bytes joined by "-", opcode FIRST ("05-00-00-00-01");
//    the connection puts the opcode last on the wire. Dropdown items may give fewer bytes
//    (padded with 00) or an EEPROM write "I-aaaa-bb-cc".
//  - Text families (Kenwood, Yaesu text, Elecraft, SIENNA, software radios, Alinco, PCR-1000,
//    NRD-535, Ten-Tec): the command text without the terminator the connection adds; ";"
//    separates several commands in one item. Sliders add "-" and the value's digit count
//    ("AG0-03") or "-offset-width" of one reply field ("PL-00-03").
//  - Tokens in upper case with "_" ("KW_A_B", "TT_AB", "YS_A_EQ_B", "ELECRAFT_A_B") name a
//    composite action of the request worker.

#include <span>

struct SliderDefinition {
    const char16_t* model;
    int displayKind;  // 1 not readable, 2 ordinary, 3 IF shift of a Yaesu/Kenwood text radio, 4 PowerSDR IF shift
    const char16_t* page;
    const char16_t* panelSlot;  // "" or group + "-" + slot character
    const char16_t* name;
    const char16_t* command;  // "" when the CAT command is not known (shown read-only)
    int valueKind;            // 0 on/off, 1 level, 3 signed level, 4 stepped level, 5 reply field / signed
    int sign;
    int minimum;
    int maximum;
    int scale;
    int offset;
    const char16_t* prefix;
    const char16_t* unit;
    const char16_t* labels;  // "" or comma list, or "Mode:" groups
};

struct DropdownRow {
    const char16_t* pszModel;
    const char16_t* pszName;
    const char16_t* pszLabels;
    const char16_t* pszCommands;
    const char16_t* pszQuery;    // or null
    const char16_t* pszReplies;  // or null: a write-only row
    int nKind;                   // DropdownCommandKind 0..18
    int nDivisor;
    int nModulus;
};

struct YaesuBinaryButtonRow {
    const char16_t* pszModel;
    const char16_t* pszNames;       // comma list; the other columns are parallel lists
    const char16_t* pszOnCommands;
    const char16_t* pszOffCommands;
    const char16_t* pszSources;     // "SF", "VFOA" ...
    const char16_t* pszIndexMasks;  // "00-01": status byte index and mask
    const char16_t* pszExpected;
};

// On/off buttons of the text families: {model, button, on, off, state query, expected reply}.
struct TextButtonRow {
    const char16_t* pszModel;
    const char16_t* pszName;
    const char16_t* pszOn;
    const char16_t* pszOff;
    const char16_t* pszQuery;
    const char16_t* pszExpected;
};

struct IcomButtonRowA {
    const char16_t* pszModel;
    const char16_t* pszName;
    int nCommand;
    int nSecond;  // byte sent for on
    int nThird;   // byte sent for off
    int bReadable;
    // Bits 0-7 command, 8-15 second byte, 16-23 third byte.
    unsigned Packed() const { return unsigned(nCommand & 0xFF) | unsigned(nSecond & 0xFF) << 8 | unsigned(nThird & 0xFF) << 16; }
    bool Known() const { return nCommand >= 0 && nSecond >= 0 && nThird >= 0; }
};

struct IcomButtonRowB {
    const char16_t* pszModel;
    const char16_t* pszName;
    int nCommand;
    int nSubCommand;
    int nSubCommand2;  // 0xFF = none
    int nExpected;
    int nDivisor;  // -1 = none
    int nModulus;  // -1 = none
    unsigned Packed() const
    {
        return unsigned(nCommand & 0xFF) | unsigned(nSubCommand & 0xFF) << 8 | unsigned(nSubCommand2 & 0xFF) << 16;
    }
    bool Known() const { return nCommand >= 0 && nSubCommand >= 0 && nSubCommand2 >= 0; }
};

struct IcomButtonRowC {
    const char16_t* pszModel;
    const char16_t* pszName;
    int nCommand;
    int nSecond;
    int nThird;
};

struct YaesuBinaryVfoRow {
    const char16_t* pszModel;
    const char16_t* pszName;
    const char16_t* pszPress;  // five bytes opcode first, or a token
    int nStateIndex;           // -1: the button has no state
    int nMaskValue;            // low byte mask, second byte expected value
};

struct TextVfoRow {
    const char16_t* pszModel;
    const char16_t* pszName;
    const char16_t* pszPress;
    const char16_t* pszQuery;
    const char16_t* pszExpected;
};

struct IcomMemoryButtonRow {
    const char16_t* pszModel;
    const char16_t* pszName;
    int nCommand;
    int nSubCommand;  // 0xFF = none
    unsigned Packed() const { return unsigned(nCommand & 0xFF) | unsigned(nSubCommand & 0xFF) << 8; }
};

struct MemoryChannelRow {
    const char16_t* pszModel;
    const char16_t* pszControl;
    int nLowest;
    int nHighest;
};

// Icom, Elecraft and Yaesu text meters: {model, meter, query, full scale, unused 0}.
struct QueryMeterRow {
    const char16_t* pszModel;
    const char16_t* pszName;
    const char16_t* pszQuery;
    int nFullScale;
    int nUnused;
};

struct YaesuBinaryMeterRow {
    const char16_t* pszModel;
    const char16_t* pszName;
    int nFullScale;
    int nMask;
};

struct TenTecMeterRow {
    const char16_t* pszModel;
    const char16_t* pszName;
    const char16_t* pszQuery;
    int nFullScale;
};

struct KenwoodMeterRow {
    const char16_t* pszModel;
    const char16_t* pszQuery;
    int nFullScale;
    int bIndexed;
    const char16_t* pszNames;  // indexed by the meter number of the reply; item 0 is empty
};

struct Pcr1000StatusRow {
    const char16_t* pszModel;
    const char16_t* pszLabel;
    const char16_t* pszQuery;
    const char16_t* pszReplyCodes;
    const char16_t* pszCodeLabels;
    const char16_t* pszOnDigits;  // or null
};

struct YaesuBinaryStatusRow {
    const char16_t* pszModel;
    const char16_t* pszLabel;
    const char16_t* pszSource;  // "SF", "RX", "TX", "FA", "FB"
    int nByteIndex;
    int nMaskValue;  // low byte mask, high byte expected value
    const char16_t* pszModes;  // "" = all modes
};

// K2, K3 and SIENNA status items.
struct ElecraftStatusRow {
    const char16_t* pszModel;
    const char16_t* pszLabel;
    const char16_t* pszSuffix;  // or null
    const char16_t* pszQuery;
    int nTextOffset;
    int nTextWidth;
    int nFlagOffset;
    int nFlagWidth;
};

struct TextStatusRow {
    const char16_t* pszModel;
    const char16_t* pszLabel;
    const char16_t* pszQuery;
    int nTextOffset;
    int nTextWidth;
    int nFlagOffset;
    int nFlagWidth;
    int nInsertPosition;
    const char16_t* pszExtra;
};

struct TenTecStatusRow {
    const char16_t* pszModel;
    const char16_t* pszLabel;
    const char16_t* pszQuery;
};

struct ToneListRow {
    const char16_t* pszModel;
    const char16_t* pszList1;
    const char16_t* pszList2;
    int bBurst;  // list 1 gains "1750"
};

struct DefaultSliderLayoutRow {
    const char16_t* pszModel;
    int nLayout;
    const char16_t* pszSlider;
};

// Pairs of the description tables: the table is "TS-2000", "TS-990", "TS-890", "K3",
// "TT-OMNI VII (Remote)" or "" for the default table of every other model.
struct ControlDescriptionRow {
    const char16_t* pszTable;
    const char16_t* pszControl;
    const char16_t* pszDescription;
};

struct CatReleaseRow {
    const char16_t* pszModel;
    int bOn;
    const char16_t* pszCommand;  // five bytes, opcode first
};

std::span<const SliderDefinition> SliderTable();
std::span<const DropdownRow> DropdownTable();
std::span<const YaesuBinaryButtonRow> YaesuBinaryButtonTable();
std::span<const TextButtonRow> AlincoButtonTable();
std::span<const TextButtonRow> ElecraftButtonTable();
std::span<const TextButtonRow> SiennaButtonTable();
std::span<const TextButtonRow> Pcr1000ButtonTable();
std::span<const TextButtonRow> Nrd535ButtonTable();
std::span<const TextButtonRow> TenTecButtonTable();
std::span<const IcomButtonRowA> IcomButtonTableA();
std::span<const IcomButtonRowB> IcomButtonTableB();
std::span<const IcomButtonRowC> IcomButtonTableC();
std::span<const YaesuBinaryVfoRow> YaesuBinaryVfoTable();
std::span<const TextVfoRow> ElecraftVfoTable();
std::span<const TextVfoRow> AlincoVfoTable();
std::span<const TextVfoRow> TextVfoTable();
std::span<const TextVfoRow> TenTecVfoTable();
std::span<const IcomMemoryButtonRow> IcomMemoryButtonTable();
std::span<const MemoryChannelRow> MemoryChannelTable();
std::span<const QueryMeterRow> IcomMeterTable();
std::span<const QueryMeterRow> ElecraftMeterTable();
std::span<const QueryMeterRow> YaesuTextMeterTable();
std::span<const YaesuBinaryMeterRow> YaesuBinaryMeterTable();
std::span<const TenTecMeterRow> TenTecMeterTable();
std::span<const KenwoodMeterRow> KenwoodMeterTable();
std::span<const Pcr1000StatusRow> Pcr1000StatusTable();
std::span<const YaesuBinaryStatusRow> YaesuBinaryStatusTable();
std::span<const ElecraftStatusRow> ElecraftStatusTable();
std::span<const ElecraftStatusRow> SiennaStatusTable();
std::span<const TextStatusRow> TextStatusTable();
std::span<const TenTecStatusRow> TenTecStatusTable();
std::span<const ToneListRow> ToneListTable();
std::span<const DefaultSliderLayoutRow> DefaultSliderLayoutTable();
std::span<const ControlDescriptionRow> ControlDescriptionTable();
std::span<const CatReleaseRow> CatReleaseTable();
