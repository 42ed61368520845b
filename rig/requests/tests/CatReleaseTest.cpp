// The CAT release bytes on the wire, against a radio stand-in on a pseudo-terminal.

#include "rig/cat/RadioModelTable.h"
#include "rig/cat/tests/CatTestSupport.h"
#include "rig/requests/CatRelease.h"

TEST(CatRelease, SendsTheOffRowOfTheModelOnly)
{
    struct Case {
        const char* pszModel;
        QByteArray abyExpected;
    };
    const Case aCases[] = {
        {"FT-847", Hex("00 00 00 00 80")},
        {"FT-767GX", Hex("01 00 00 01 00") + Hex("00 00 00 00 0B")},  // followed by the acknowledgement block
        {"FT-817", QByteArray()},                                     // no release row: nothing
    };
    for (const Case& c : aCases) {
        CPtyPeer peer(CPtyPeer::Framing::Yaesu, [](const QByteArray&) { return QByteArray(); });
        CConnection connection;
        OpenOnPeer(connection, peer, FamilyYaesu, c.pszModel, "4800");
        SendCatRelease(c.pszModel, connection);
        if (c.abyExpected.isEmpty()) {
            EXPECT_FALSE(peer.WaitForMessages(1, 300)) << c.pszModel;
        } else {
            ASSERT_TRUE(peer.WaitForMessages(static_cast<int>(c.abyExpected.size() / 5))) << c.pszModel;
        }
        EXPECT_EQ(peer.Received().toHex(' '), c.abyExpected.toHex(' ')) << c.pszModel;
    }
}
