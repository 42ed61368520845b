#pragma once

// The small mode numbers that frequency favourites and the radio synchronisation keep (not
// the program-wide mode codes): their short text and whether the number is a real mode.

#include <QString>

class CEnumMode {
public:
    explicit CEnumMode(unsigned int nMode);
    virtual ~CEnumMode() = default;

    bool IsValid() const { return m_bValid; }
    const QString& Text() const { return m_strText; }

    bool m_bValid = false;
    QString m_strText;
};
