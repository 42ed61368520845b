// WAV files as the recorder writes them and as other programs hand them over: a written
// file reads back with its format and samples, files with extra chunks or a data size
// beyond their end read up to their end, and files that are no such WAV file are refused
// with a reason.
#include "rig/audio/PeakLevel.h"
#include "rig/audio/RecordingList.h"
#include "rig/audio/WavFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

QAudioFormat Format(QAudioFormat::SampleFormat eSample, int nChannels, int nRate)
{
    QAudioFormat format;
    format.setSampleFormat(eSample);
    format.setChannelCount(nChannels);
    format.setSampleRate(nRate);
    return format;
}

QByteArray U32(quint32 n)
{
    QByteArray aby(4, '\0');
    qToLittleEndian(n, aby.data());
    return aby;
}

QByteArray U16(quint16 n)
{
    QByteArray aby(2, '\0');
    qToLittleEndian(n, aby.data());
    return aby;
}

// A file as another program might write it, chunk by chunk.
QByteArray Riff(const QList<QByteArray>& aChunks)
{
    QByteArray abyBody = "WAVE";
    for (const QByteArray& aby : aChunks)
        abyBody += aby;
    return "RIFF" + U32(static_cast<quint32>(abyBody.size())) + abyBody;
}

QByteArray FmtChunk(quint16 nTag, quint16 nChannels, quint32 nRate, quint16 nBits)
{
    const quint16 nFrame = static_cast<quint16>(nChannels * nBits / 8);
    return "fmt " + U32(16) + U16(nTag) + U16(nChannels) + U32(nRate) + U32(nRate * nFrame) + U16(nFrame) + U16(nBits);
}

bool WriteFile(const QString& strPath, const QByteArray& aby)
{
    QFile file(strPath);
    return file.open(QIODevice::WriteOnly) && file.write(aby) == aby.size();
}

TEST(WavFile, AWrittenFileReadsBackWithItsFormatAndSamples)
{
    QTemporaryDir dir;
    const QString strPath = dir.filePath("one.wav");
    struct Case {
        QAudioFormat format;
        QByteArray abySamples;
    };
    const Case aCases[] = {
        {Format(QAudioFormat::Int16, 1, 48000), QByteArray::fromHex("0100ff7f0080feff")},
        {Format(QAudioFormat::Int16, 2, 8000), QByteArray::fromHex("01000200030004000500")},
        {Format(QAudioFormat::UInt8, 1, 11025), QByteArray::fromHex("80ff00")},  // odd data size
        {Format(QAudioFormat::Float, 1, 44100), QByteArray::fromHex("0000003f000080bf")},
    };
    for (const Case& c : aCases) {
        CWavWriter writer;
        QString strError;
        ASSERT_TRUE(writer.Open(strPath, c.format, strError)) << strError.toStdString();
        ASSERT_TRUE(writer.Write(c.abySamples.left(3)));
        ASSERT_TRUE(writer.Write(c.abySamples.mid(3)));
        writer.Close();
        QFile file(strPath);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray abyFile = file.readAll();
        // The sizes in the header are those of the data written.
        EXPECT_EQ(qFromLittleEndian<quint32>(abyFile.constData() + 40), quint32(c.abySamples.size()));
        EXPECT_EQ(qFromLittleEndian<quint32>(abyFile.constData() + 4), quint32(abyFile.size() - 8));
        QAudioFormat format;
        QByteArray abyRead;
        ASSERT_TRUE(ReadWavFile(strPath, format, abyRead, strError)) << strError.toStdString();
        EXPECT_EQ(format, c.format);
        EXPECT_EQ(abyRead, c.abySamples.left(c.abySamples.size() - c.abySamples.size() % c.format.bytesPerFrame()));
    }
}

TEST(WavFile, ARecordingCutOffBeforeItsEndReadsUpToItsEnd)
{
    QTemporaryDir dir;
    const QString strPath = dir.filePath("cut.wav");
    QString strError;
    CWavWriter writer;
    ASSERT_TRUE(writer.Open(strPath, Format(QAudioFormat::Int16, 1, 8000), strError));
    ASSERT_TRUE(writer.Write(QByteArray::fromHex("10002000")));
    // The program ends here without completing the file: the copy is what stays on the disk.
    ASSERT_TRUE(QFile::copy(strPath, dir.filePath("copy.wav")));
    QAudioFormat format;
    QByteArray abySamples;
    ASSERT_TRUE(ReadWavFile(dir.filePath("copy.wav"), format, abySamples, strError)) << strError.toStdString();
    EXPECT_EQ(abySamples, QByteArray::fromHex("10002000"));
}

TEST(WavFile, FilesFromOtherProgramsReadOrAreRefusedWithAReason)
{
    QTemporaryDir dir;
    const QByteArray abyData = QByteArray::fromHex("0100020003000400");
    struct Case {
        const char* pszName;
        QByteArray abyFile;
        bool bReads;
        QByteArray abyExpected;
    };
    const Case aCases[] = {
        {"list chunk of odd size before the data",
         Riff({FmtChunk(1, 1, 8000, 16), "LIST" + U32(3) + "abc" + QByteArray(1, '\0'), "data" + U32(8) + abyData}), true,
         abyData},
        {"data size beyond the end", Riff({FmtChunk(1, 1, 8000, 16), "data" + U32(1000) + abyData}), true, abyData},
        {"half a frame at the end", Riff({FmtChunk(1, 2, 8000, 16), "data" + U32(6) + abyData.left(6)}), true,
         abyData.left(4)},
        {"no format before the data", Riff({"data" + U32(8) + abyData}), false, {}},
        {"24-bit samples", Riff({FmtChunk(1, 1, 8000, 24), "data" + U32(6) + abyData.left(6)}), false, {}},
        {"compressed samples", Riff({FmtChunk(2, 1, 8000, 4), "data" + U32(8) + abyData}), false, {}},
        {"no data chunk", Riff({FmtChunk(1, 1, 8000, 16)}), false, {}},
        {"not a RIFF file", "Hello, this is a text file and no sound", false, {}},
        {"empty file", QByteArray(), false, {}},
        {"chunk size past the end", Riff({FmtChunk(1, 1, 8000, 16), "JUNK" + U32(0xFFFFFFF0u) + abyData}), false, {}},
    };
    for (const Case& c : aCases) {
        const QString strPath = dir.filePath("case.wav");
        ASSERT_TRUE(WriteFile(strPath, c.abyFile));
        QAudioFormat format;
        QByteArray abySamples;
        QString strError;
        EXPECT_EQ(ReadWavFile(strPath, format, abySamples, strError), c.bReads) << c.pszName;
        if (c.bReads)
            EXPECT_EQ(abySamples, c.abyExpected) << c.pszName;
        else
            EXPECT_TRUE(strError.contains("case.wav")) << c.pszName << ": " << strError.toStdString();
    }
    QAudioFormat format;
    QByteArray abySamples;
    QString strError;
    EXPECT_FALSE(ReadWavFile(dir.filePath("absent.wav"), format, abySamples, strError));
    EXPECT_TRUE(strError.contains("absent.wav"));
}

TEST(RecordingList, WavFilesNewestFirstWithTheirLengths)
{
    QTemporaryDir dir;
    const QByteArray abyOneSecond(16000, '\0');
    const auto Write = [&](const QString& strName, const QByteArray& abyFile, int nMinutesAgo) {
        const QString strPath = dir.filePath(strName);
        ASSERT_TRUE(WriteFile(strPath, abyFile));
        QFile file(strPath);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-60 * nMinutesAgo), QFileDevice::FileModificationTime));
    };
    Write("old.wav", Riff({FmtChunk(1, 1, 8000, 16), "data" + U32(16000) + abyOneSecond}), 30);
    Write("new.WAV", Riff({FmtChunk(1, 1, 8000, 16), "data" + U32(8000) + abyOneSecond.left(8000)}), 1);
    Write("broken.wav", "not a wav file", 10);
    Write("notes.txt", "not listed", 0);
    const QList<SRecording> lst = ListRecordings(dir.path());
    ASSERT_EQ(lst.size(), 3);
    EXPECT_EQ(lst[0].strName, "new.WAV");
    EXPECT_DOUBLE_EQ(lst[0].dSeconds, 0.5);
    EXPECT_EQ(lst[1].strName, "broken.wav");
    EXPECT_EQ(lst[1].dSeconds, -1.0);
    EXPECT_EQ(lst[2].strName, "old.wav");
    EXPECT_DOUBLE_EQ(lst[2].dSeconds, 1.0);
    EXPECT_TRUE(ListRecordings(dir.filePath("absent")).isEmpty());
}

TEST(PeakLevel, PeakInPercentOfFullScaleForEachSampleFormat)
{
    struct Case {
        QAudioFormat::SampleFormat eSample;
        QByteArray abyData;
        int nPercent;
    };
    const Case aCases[] = {
        {QAudioFormat::Int16, QByteArray::fromHex("00000000"), 0},
        {QAudioFormat::Int16, QByteArray::fromHex("00400000"), 50},           // 16384
        {QAudioFormat::Int16, QByteArray::fromHex("0000" "0080"), 100},       // -32768
        {QAudioFormat::Int16, QByteArray::fromHex("0010" "00c0" "00"), 50},   // -16384; half a sample ignored
        {QAudioFormat::UInt8, QByteArray::fromHex("808080"), 0},              // silence is 128
        {QAudioFormat::UInt8, QByteArray::fromHex("8000"), 100},
        {QAudioFormat::Int32, QByteArray::fromHex("00000020"), 25},
        {QAudioFormat::Float, QByteArray::fromHex("0000803e" "000040bf"), 75},  // 0.25, -0.75
        {QAudioFormat::Float, QByteArray::fromHex("00000040"), 100},            // 2.0 is beyond full scale
        {QAudioFormat::Int16, QByteArray(), 0},
    };
    for (const Case& c : aCases) {
        QAudioFormat format;
        format.setSampleFormat(c.eSample);
        format.setChannelCount(1);
        format.setSampleRate(8000);
        EXPECT_EQ(PeakPercent(format, c.abyData), c.nPercent) << c.abyData.toHex().toStdString();
    }
}

}  // namespace
