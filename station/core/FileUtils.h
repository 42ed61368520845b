#pragma once

#include <QString>
#include <cstdint>

// True when the path names something that is not a directory. A missing file, a missing
// folder or an invalid name gives false; after any other failure to read the path's
// attributes, a listing of its folder decides.
bool FileExists(const QString& strPath);

// The file's last-write time as seconds since 1970-01-01 00:00 UTC (the C run-time's
// time value of the local time); 0 for a missing file, a directory or a time before
// 1900. A time from 1900 to 1969 throws COleException(E_FAIL); a time the platform cannot
// convert to local time throws COleException(E_INVALIDARG).
int64_t GetFileModifiedTime(const QString& strPath);

// The short form of a path. Paths have no short form here: the path itself.
QString GetShortPath(const QString& strPath);
