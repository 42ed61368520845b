#include "protocol/ConnectionPassword.h"

#include <gtest/gtest.h>

TEST(ConnectionPassword, MatchesItsVectors)
{
    struct Case {
        QString strPassword;
        QString strHash;
    } const aCases[] = {
        {"", "9694-8BEA-EDDE-564A-2D3C-8FF4-2C7F-F661"},
        {"secret", "6F6F-9FF9-1839-4122-A07F-E1AE-53FD-4973"},
        {QString::fromUtf8("P\xC3\xA4sswörd€"), "6C6A-9DFE-B8E0-8D53-42D5-867F-46B6-9692"},
        {QString(100, 'x'), "0FA9-78DF-87B9-B4FE-8A8C-744E-53F8-39E5"},
    };
    for (const Case& c : aCases) {
        const QString strHash = HashConnectionPassword(c.strPassword);
        EXPECT_EQ(strHash, c.strHash) << c.strPassword.toStdString();
        EXPECT_EQ(strHash.size(), 39);
    }
}
