// The D-STAR text message on a real pseudo-terminal to the simulated IC-9700: the message
// command and the read of 20 01 02 go out in that order, also for an empty text.

#include "rig/features/DStarMessage.h"

#include "rig/cat/Connection.h"
#include "rig/cat/tests/SimulatorConnection.h"

#include <gtest/gtest.h>

TEST(DStarMessage, TheMessageCommandIsFollowedByTheReadOf200102)
{
    for (const char* pszText : {"CQ CQ DE TEST", ""}) {
        SCOPED_TRACE(pszText);
        CRadioSimProcess sim;
        CConnection connection;
        QString strError;
        ASSERT_TRUE(StartConnected(sim, "IC-9700", 1, connection, "9600", strError, "A2")) << qPrintable(strError);
        const qsizetype nBefore = sim.Received().size();

        EXPECT_TRUE(SendDStarMessage(connection, pszText));
        const QByteArray abySent = sim.Received().mid(nBefore);
        const QByteArray abyMessage = QByteArray::fromHex("FEFEA2E01F02FD");
        const QByteArray abyRead = QByteArray::fromHex("FEFEA2E0200102FD");
        const qsizetype nMessage = abySent.indexOf(abyMessage);
        ASSERT_GE(nMessage, 0) << abySent.toHex().constData();
        EXPECT_GT(abySent.indexOf(abyRead, nMessage + abyMessage.size()), nMessage)
            << abySent.toHex().constData();
    }
}
