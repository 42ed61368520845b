#pragma once

#include "station/core/StringFixedArray.h"

#include <QString>
#include <functional>

// The three lists of callsigns that take part in QSL services (LoTW users, eQSL members
// and the "QSL" list), each kept sorted, with the dates of their last download, stored
// together in "QSLCall.dat".
//
// File layout (archive form, little-endian; see Archive.h and FixedTextSlots.h):
//   u32      version: 1, 2 or 3 (3 when written)
//   f64      QSL date (days since 1899-12-30)
//   list     QSL list
//   f64      eQSL date
//   list     eQSL list
//   f64      LoTW date
//   list     LoTW list
// A list is, in version 1, a string array: count, then each string in the archive's
// string form; in versions 2 and 3 a fixed array: count, slot size 64, count x 64 bytes
// (32 UTF-16LE code units per slot, zero-padded). A count is u16, or u16 0xFFFF followed
// by u32 from 65,535 on. Version 3 lists are sorted; 1 and 2 may not be.
class QSLMemberLists {
public:
    QSLMemberLists();

    // "<XDG data folder>/ZLV Logbook/QSLCall.dat", the logbook's roaming data folder.
    static QString DefaultFilePath();
    void SetFilePath(const QString& strPath) { m_strFilePath = strPath; }
    const QString& GetFilePath() const { return m_strFilePath; }

    // Reads the file into the lists and the dates. A file that cannot be opened leaves
    // both unchanged; an unknown version leaves them unchanged too. Versions 1 and 2 are
    // sorted and written back as version 3. Lists and dates change only when the whole
    // file was read: a file that ends early throws CArchiveException and changes nothing.
    void Load(double& dQSLDate, double& deQSLDate, double& dLoTWDate);

    // Writes the file as version 3 (a new file that replaces the old one only once it is
    // complete). On failure shows "Couldn't create the file!" and returns false.
    bool Save(double dQSLDate, double deQSLDate, double dLoTWDate);

    CStringFixedArray m_arrLoTW;
    CStringFixedArray m_arreQSL;
    CStringFixedArray m_arrQSL;

    // Shows a failure to the user; AppServices::ShowUserMessage by default. Tests replace it.
    std::function<void(const QString&)> m_fnShowMessage;

private:
    QString m_strFilePath;
};
