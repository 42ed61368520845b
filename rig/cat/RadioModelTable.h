#pragma once

// The radio models the program knows, their protocol families and the model aliases.
// Model names compare exactly (case-sensitive) everywhere.

#include <QString>
#include <QStringList>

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

struct RadioModelRow {
    const char16_t* pszName;
    int nFamily;
    int nFlags;  // 2 for "TT-OMNI VI", 1 for "PCR-1000", else 0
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

// Follows the alias rows until none matches ("IC-7851" -> "IC-7850" -> "IC-7800-V2",
// "K2: Demo" -> "K2"); a name without alias comes back unchanged.
QString GetBaseModelName(const QString& strModel);

// The family a connection is opened with for a model: the table family, except that the
// Yaesu text models, "PowerSDR", "SMART SDR" and "SDR-RADIO" run as Kenwood text (3) and
// "Perseus" as Icom (1).
int GetConnectionFamily(const QString& strModel);

// Every model name of a family, in table order.
QStringList GetModelsOfFamily(int nFamily);
