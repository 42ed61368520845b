// Registry multi-string data: UTF-16LE entries, each ended by a zero character.
#include "servers/frame/MultiString.h"

#include <gtest/gtest.h>

TEST(MultiString, EntriesAndTheirBytes)
{
    const QByteArray abyTwo("C\0O\0M\0" "1\0\0\0" "\x16\x04\0\0" "\0\0", 16);
    EXPECT_EQ(servers::MultiStringData({"COM1", QString(QChar(0x0416))}), abyTwo);
    EXPECT_EQ(servers::MultiStringData({}), QByteArray("\0\0", 2));

    struct Case {
        QByteArray aby;
        QStringList lst;
    };
    const Case aCases[] = {
        {abyTwo, {"COM1", QString(QChar(0x0416))}},
        // Reading stops at the first empty entry; a last entry without its zero counts.
        {QByteArray("A\0\0\0\0\0B\0\0\0", 10), {"A"}},
        {QByteArray("A\0\0\0B\0", 6), {"A", "B"}},
        {QByteArray("A\0\0", 3), {"A"}},
        {QByteArray(), {}},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(servers::MultiStringEntries(c.aby), c.lst) << c.aby.toHex().constData();
}
