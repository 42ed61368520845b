#pragma once

// The band definitions of the rig program: the bands the Selection window lists and the
// tuning dial shows, each with a title, its lower and upper edge in hertz, an enabled
// flag and a locked flag (locked bands are the built-in ones; the band manager does not
// let them be edited or deleted).
//
// Band definition file ("ZLV Bands 02.txt" in the data folder, definition file type 15):
// the banner, then one line per band that is not locked:
//     <title> TAB <lower edge in Hz> TAB <upper edge in Hz>
// and the closing lines. Lines beginning with "#" are banner or comment lines.
//
// Its XML twin (the same path with ".xml" appended) holds every band with its flags:
//     <bands>
//       <band title="20m" low="14000000" high="14350000" enabled="1" locked="1"/>
//       ...
//     </bands>
// Loading reads the XML twin when it holds a band (it is the only complete copy), else
// the text file, and falls back to the default bands when neither yields one.

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

struct CBandDefinition {
    QString m_strTitle;
    uint32_t m_nLow = 0;   // Hz
    uint32_t m_nHigh = 0;  // Hz
    bool m_bEnabled = true;
    bool m_bLocked = false;

    bool operator==(const CBandDefinition&) const = default;
};

struct BandPlan {
    QList<CBandDefinition> m_aBands;

    // The standard file: "ZLV Bands 02.txt" in the data folder.
    static QString DefinitionFilePath();
    // Loads the bands of the file at that path (its XML twin first, see above); the default
    // bands when no band is found. Lines or entries that are not a valid band are skipped
    // and described in astrSkipped ("<file> line <n>: <text>").
    void Load(const QString& strPath, QStringList* pastrSkipped = nullptr);
    void LoadDefaults();
};

// The program's band definitions, loaded once at start by the application.
BandPlan& TheBandPlan();

// The amateur bands from 160 m to 70 cm, all locked and enabled.
QList<CBandDefinition> DefaultBandDefinitions();

// Empties the target and fills it with copies of the source's bands, in order.
void CopyBandDefinitions(BandPlan& target, const BandPlan& source);
// Locked bands before the others, then by title in ascending order of character codes;
// bands equal in both keep their order.
void SortBandDefinitions(BandPlan& plan);
// Writes the unlocked bands to the definition file at strPath and every band with its
// flags to strPath + ".xml". False when either file could not be written (the error has
// been reported; a file that failed keeps its previous contents).
bool SaveBandDefinitions(const BandPlan& plan, const QString& strPath);
