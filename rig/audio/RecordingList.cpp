#include "rig/audio/RecordingList.h"

#include "rig/audio/WavFile.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

QList<SRecording> ListRecordings(const QString& strFolder)
{
    QList<SRecording> lst;
    const QFileInfoList aInfo = QDir(strFolder).entryInfoList({QStringLiteral("*.wav")}, QDir::Files, QDir::NoSort);
    for (const QFileInfo& info : aInfo) {
        SRecording rec;
        rec.strName = info.fileName();
        rec.dtModified = info.lastModified();
        QAudioFormat format;
        QByteArray abySamples;
        QString strError;
        if (ReadWavFile(info.filePath(), format, abySamples, strError))
            rec.dSeconds = static_cast<double>(format.durationForBytes(static_cast<qint32>(abySamples.size()))) / 1e6;
        lst << rec;
    }
    std::sort(lst.begin(), lst.end(), [](const SRecording& a, const SRecording& b) {
        return a.dtModified != b.dtModified ? a.dtModified > b.dtModified : a.strName > b.strName;
    });
    return lst;
}
