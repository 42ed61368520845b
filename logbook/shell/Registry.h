#pragma once

// The logbook's options in the registry: window geometry, dates of the last downloads and
// a few flags, all in the section "Options" of the program's own key
// (HKEY_CURRENT_USER\Software\Amateur Radio\<program name>\Options, see
// platform/RegistryStore.h for where that key lives here). Reads go through
// ifc::CZLVRegistry; writes land on disk before they return.
//
// Value conventions in "Options":
//   flag, integer   <name>         REG_DWORD
//   text            <name>         REG_SZ
//   date-time       <name>         REG_SZ: the day value (days since 1899-12-30, time as
//                                  fraction) as its integer digits, "." and 20 fraction
//                                  digits; a value between 0 and 1 starts with the point
//                                  ("45000.50000000000000000000", ".25000000000000000000")
//   rectangle       "<name> rect"  REG_SZ: "top,bottom,left,right" in decimal
//   string list     "<name>W"      REG_BINARY: each string in UTF-16LE followed by a
//                                  16-bit zero, in order, with no extra terminator

#include <QString>
#include <QStringList>

class CRegistry {
public:
    // A window rectangle in the order the registry holds its sides.
    struct Rect {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        bool operator==(const Rect&) const = default;
    };

    // The key of the program named strProgram (empty: the application's name).
    explicit CRegistry(const QString& strProgram = QString());
    virtual ~CRegistry() = default;

    // The path of the "Options" key below HKEY_CURRENT_USER.
    QString GetOptionsKeyPath() const;

    bool ReadFlag(const QString& strName, bool bDefault) const;
    int ReadInt(const QString& strName, int nDefault) const;
    QString ReadString(const QString& strName, const QString& strDefault) const;
    // The stored day value; the default when the text is empty or no number.
    double ReadDate(const QString& strName, double dtDefault) const;
    // The stored rectangle; the default unless the text holds exactly four numbers.
    Rect ReadRect(const QString& strName, const Rect& rcDefault) const;

    void WriteInt(const QString& strName, int nValue) const;
    void WriteString(const QString& strName, const QString& strValue) const;
    void WriteDate(const QString& strName, double dtValue) const;
    void WriteRect(const QString& strName, const Rect& rc) const;
    void WriteStringList(const QString& strName, const QStringList& astrValues) const;

    // The text form of a day value as the registry keeps it.
    static QString FormatDate(double dtValue);

private:
    QString m_strProgram;
};

// The one registry options object of the program.
CRegistry& GetRegistry();

// The options section's flag (true when the stored integer is 1), integer and text.
bool ReadOptionsProfileFlag(const QString& strName, bool bDefault);
int ReadOptionsProfileInt(const QString& strName, int nDefault);
QString GetOptionsProfileString(const QString& strName, const QString& strDefault);
