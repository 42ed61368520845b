// Reading the lines of an older-style configuration file: 8-bit or UTF-16LE text.
#include "servers/frame/ConfigFileText.h"

#include <gtest/gtest.h>

namespace {

QByteArray Utf16File(const QString& strText)
{
    QByteArray aby("\xFF\xFE", 2);
    for (const QChar ch : strText) {
        aby.append(static_cast<char>(ch.unicode() & 0xFF));
        aby.append(static_cast<char>(ch.unicode() >> 8));
    }
    return aby;
}

}  // namespace

TEST(ConfigFileText, EightBitAndUtf16Lines)
{
    struct Case {
        QByteArray abyFile;
        QStringList lstLines;
    };
    const Case aCases[] = {
        {QByteArray("PORT = 7805\r\nWELCOME = Caf\xE9\n"), {"PORT = 7805\r", QString("WELCOME = Caf") + QChar(0xE9), ""}},
        {Utf16File(QString("COM = COM1\nWELCOME = ") + QChar(0x0416)), {"COM = COM1", QString("WELCOME = ") + QChar(0x0416)}},
        // Only the whole byte-order mark makes the file UTF-16: a first 8-bit letter does not.
        {QByteArray("\xFE# note\nCOM = COM3"), {QString(QChar(0xFE)) + "# note", "COM = COM3"}},
        {QByteArray("\xFF\nCOM = COM3"), {QString(QChar(0xFF)), "COM = COM3"}},
        {QByteArray(), {""}},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(servers::ConfigFileLines(c.abyFile), c.lstLines) << c.abyFile.toHex().constData();
}

TEST(ConfigFileText, LongLinesAreSplitInto511CharacterPieces)
{
    const QString strLong = "WELCOME = " + QString(1100, 'x');
    const QStringList lst = servers::ConfigFileLines(strLong.toLatin1() + "\nPORT = 1");
    ASSERT_EQ(lst.size(), 4);
    EXPECT_EQ(lst[0], strLong.left(511));
    EXPECT_EQ(lst[1], strLong.mid(511, 511));
    EXPECT_EQ(lst[2], strLong.mid(1022));
    EXPECT_EQ(lst[3], "PORT = 1");
    EXPECT_EQ(servers::ConfigFileLines(Utf16File(strLong)), lst.mid(0, 3));
}
