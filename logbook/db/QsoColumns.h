#pragma once

// The QSO table TABLE_ZLV_CONTACTS_V01: its 122 columns in id order (the id is the
// position), compiled in, and the three pseudo columns that are not in the table.

#include <array>

namespace QsoColumnTypes {
enum QsoColumnType : int {
    Key = 0,
    Flag = 1,
    Integer = 3,
    Date = 5,
    Time = 6,
    Text = 7,
    LongText = 8,
    Real = 9,
    ListText = 10,
    Position = 11,
    Unknown = 13,
    UnicodeText = 15,
    UnicodeLongText = 16,
};
}  // namespace QsoColumnTypes
using QsoColumnTypes::QsoColumnType;

struct QsoColumnDefinition {
    const char16_t* name;
    int id;
    const char16_t* title;
    int editable;
    int alignment;  // 0 left, 1 right
    int type;       // QsoColumnType
    int width;      // characters; -1 unlimited; 0 for non-text columns
    const char16_t* description;
};

constexpr int kQsoColumnCount = 122;
constexpr int kQsoPseudoColumnCount = 3;

extern const std::array<QsoColumnDefinition, kQsoColumnCount> g_aQsoColumns;
extern const std::array<QsoColumnDefinition, kQsoPseudoColumnCount> g_aQsoPseudoColumns;

// Column ids used by name in the code.
namespace QsoCol {
constexpr int PRIMARY_KEY = 0;
constexpr int CALL = 11;
constexpr int DXCC = 22;
constexpr int FREQ = 31;
constexpr int FREQ_RX = 32;
constexpr int LAT = 38;
constexpr int LON = 39;
constexpr int USER_DEFINED_6 = 112;
constexpr int USER_DEFINED_7 = 113;
constexpr int USER_DEFINED_8 = 114;
constexpr int USER_DEFINED_9 = 115;
constexpr int CREDIT_GRANTED = 116;
constexpr int CREDIT_SUBMITTED = 117;
constexpr int STATE_FULL = 9001;
constexpr int COUNTRY_PREFIX = 9002;
constexpr int IOTA_NAME = 123;
}  // namespace QsoCol

constexpr const char16_t* kQsoTableName = u"TABLE_ZLV_CONTACTS_V01";
