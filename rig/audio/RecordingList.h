#pragma once

// The recordings in a folder: its ".wav" files (any case), newest first, with their
// length in seconds as their WAV headers give it (-1 for a file that is no WAV file).

#include <QDateTime>
#include <QList>
#include <QString>

struct SRecording {
    QString strName;  // file name without folder
    QDateTime dtModified;
    double dSeconds = -1.0;
};

QList<SRecording> ListRecordings(const QString& strFolder);
