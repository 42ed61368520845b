#pragma once

// Finds the QSOs of an import that a logbook already holds: Build reads the start date,
// start time, callsign and band of every stored QSO once and keeps the key text
// "YYYYMMDD-HHMMSS-CALL-BAND" (upper-cased) mapped to its COL_PRIMARY_KEY; MakeKey looks
// an incoming record up by the same key.

#include "logbook/db/LogbookServices.h"

#include <QHash>
#include <QString>
#include <cstdint>

class CDuplicateQSOCache {
public:
    CDuplicateQSOCache() = default;
    virtual ~CDuplicateQSOCache() = default;

    // Adds the keys of the database's QSOs; returns the number of keys. The progress
    // control (may be null) is borrowed and restored. Errors are logged under
    // "Dupe Cache"; a connection that cannot be opened is shown in an error dialog.
    int Build(const QString& strConnect, LogbookServices::IProgressControl* pProgress);

    // True when the key of the four texts is in the cache; nKey then holds the stored
    // QSO's primary key. The time is "HHMM" or "HHMMSS".
    bool MakeKey(const QString& strDate, const QString& strTime, const QString& strCall, const QString& strBand,
                 int32_t& nKey) const;

    int GetCount() const { return static_cast<int>(m_mapKeys.size()); }

    // The connect string as the cache logs it: without "%", "&", "*", "^" and with every
    // password value masked.
    static QString CleanConnectString(const QString& strConnect);

private:
    QHash<QString, int32_t> m_mapKeys;
};
