#pragma once

// The QSO interchange record and its request file: how a window, a network thread or
// another program hands one QSO to the logbook view that is the only writer of its
// database, and how the view's answer comes back.
//
// Request file "ZLV_QSO_%08X_%08X.txt" (UTC seconds since 1970, low 32 bits; the
// millisecond part of the same instant), UTF-8, in the request folder:
//
//   <?xml version="1.0"?>
//   <!-- do-not-edit banner naming the file -->
//   <ZLV xml:lang="EN" Description="QSO Interchange Record" Created="07-Mar-2024 18:05">
//     <QSO CALL="G4ABC" MODE="CW" .../>           one attribute per field, in list order
//     <Results Error="" Status="1"/>              added by the view after the request
//   </ZLV>
//
// A value "18991230" (the zero date) is written empty. The "QSO Interchange Fields"
// document that hands a logged QSO to queued jobs is the same layout with
// Description="QSO Interchange Fields", kept as text and never saved.
//
// Names are unique per writer even within one millisecond: the file is created
// exclusively, and a name already taken moves the millisecond number on until one is
// free (across processes too).

#include <QString>
#include <QStringList>

namespace ifc {
class CStrList;
}

class CQSOInterchange {
public:
    CQSOInterchange() = default;
    virtual ~CQSOInterchange() = default;

    // The folder of the request files: private to the user (0700), created on first use.
    static QString GetRequestFolder();
    // The request file of a name's two numbers (as the bus carries them).
    static QString RequestPath(quint32 nSeconds, quint32 nMilliseconds);
    // The two numbers of a request file name; false when the name is not one.
    static bool ParseRequestName(const QString& strPath, quint32& nSeconds, quint32& nMilliseconds);

    // Writes a new request file; the path is returned even when nothing could be written.
    bool WriteRequest(const QStringList& astrNames, const QStringList& astrValues, QString& strPath);
    void ReadRequest(const QString& strPath, QStringList& astrNames, QStringList& astrValues);
    void ReadRequest(const QString& strPath, ifc::CStrList& names, ifc::CStrList& values);
    void WriteResults(const QString& strPath, bool bStatus, const QString& strError);
    void ReadResults(const QString& strPath, bool& bStatus, QString& strError);
    // Whether the file already carries a "Results" element (the request was answered).
    bool HasResults(const QString& strPath);
    void DeleteRequest(const QString& strPath);

    void WriteFieldsText(const ifc::CStrList& names, const ifc::CStrList& values, QString& strText);
    void WriteFieldsText(const QStringList& astrNames, const QStringList& astrValues, QString& strText);
    void ReadFieldsText(const QString& strText, QStringList& astrNames, QStringList& astrValues);
};
