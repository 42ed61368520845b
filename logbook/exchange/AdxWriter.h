#pragma once

// CADXExport writes QSOs as ADX, the XML form of ADIF 3:
//
//   <?xml version="1.0"?>
//   <ADX>
//   	<HEADER>
//   		<ADIF_VER>3.0.0</ADIF_VER> <PROGRAMID>ZELVANE</PROGRAMID>
//   		<PROGRAMVERSION>Version x</PROGRAMVERSION> <CREATED_TIMESTAMP>YYYYMMDD HHMMSS</CREATED_TIMESTAMP>
//   		[clipboard form: <USERDEF FIELDID="n" TYPE="S|D">NAME</USERDEF> ...]
//   	</HEADER>
//   	<RECORDS>
//   		<RECORD> <CALL>..</CALL> ... [clipboard form: <USERDEF FIELDNAME="NAME">..</USERDEF>] </RECORD>
//   	</RECORDS>
//   </ADX>
//
// One element per line, indented by one tab per level. The file is UTF-16 little-endian
// without byte-order mark; the creation time is UTC. The clipboard form carries the
// program's own fields as USERDEF elements; the file form leaves them out.

#include "logbook/db/QsoFieldTexts.h"

#include <QString>
#include <functional>
#include <vector>

class CADXExport {
public:
    using Progress = std::function<void(double dPercent)>;

    // Field sets: 0 ADIF fields, 1 all fields, 2 eQSL fields (every caller uses 1).
    CADXExport(const std::vector<QsoFieldTexts>& aRows, const std::vector<unsigned>& anSelected, int nFieldSet = 1,
               const QString& strQslMessage = QString());

    // Builds the document over the selected rows; with user-defined fields off (the file
    // form) no USERDEF element is written.
    void WriteFile(bool bUserDefinedOff, const Progress& fnProgress = {});

    const QString& GetOutput() const { return m_strOutput; }
    int GetWrittenCount() const { return m_nWritten; }

private:
    const std::vector<QsoFieldTexts>& m_aRows;
    std::vector<unsigned> m_anSelected;
    int m_nFieldSet = 1;
    QString m_strQslMessage;
    QString m_strOutput;
    int m_nWritten = 0;
};

// Writes ADX text to a file as UTF-16 little-endian without byte-order mark.
bool WriteAdxFile(const QString& strPath, const QString& strText, QString& strError);
