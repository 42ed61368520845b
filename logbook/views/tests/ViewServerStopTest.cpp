// The MariaDB server stops between two requests: the request finds no server, reports
// the error, and nothing is stored or reported stored; once the server is back the next
// request is stored.

#include "logbook/db/tests/DbTestSupport.h"
#include "logbook/views/tests/TcpRelay.h"
#include "logbook/views/tests/ViewTestSupport.h"

#include <gtest/gtest.h>

using namespace viewtest;

TEST(ViewServerStop, ARequestWhileTheServerIsDownIsReportedNotStored)
{
    dbtest::TestDatabase db(MySQL);
    ZLV_REQUIRE_ENGINE(db);
    CTcpRelay relay(static_cast<uint16_t>(dbtest::GetMariaDb().strPort.toUInt()));
    ASSERT_TRUE(relay.Start());
    QString strConnect = db.ConnectString();
    strConnect.replace(QStringLiteral("Port=%1;").arg(dbtest::GetMariaDb().strPort),
                       QStringLiteral("Port=%1;").arg(relay.Port()));
    ASSERT_NE(strConnect, db.ConnectString());

    CLogbookViewCore view;
    QString strError;
    ASSERT_TRUE(view.OpenConnectString(QStringLiteral("Server"), strConnect, strError)) << strError.toStdString();
    ASSERT_EQ(AddByRequest(view, {"G4ABC", "20240501", "143000", "CW", "20m", "Bob"}), 1);

    relay.Stop();
    QString strAddError;
    EXPECT_EQ(AddByRequest(view, {"K1XYZ", "20240502", "143000", "SSB", "20m", "Al"}, &strAddError), 0);
    EXPECT_FALSE(strAddError.isEmpty());
    EXPECT_EQ(view.GetRowCount(), 1);
    EXPECT_EQ(view.UpdateRecordByKey(view.GetRowKey(0), 0, {QStringLiteral("NAME")}, {QStringLiteral("Robert")},
                                     strError),
              0);
    EXPECT_FALSE(strError.isEmpty());
    // What is stored: straight from the server, past the relay.
    EXPECT_EQ(CountQsos(db.ConnectString()), 1);

    ASSERT_TRUE(relay.Start());
    ASSERT_EQ(AddByRequest(view, {"K1XYZ", "20240502", "143000", "SSB", "20m", "Al"}), 1);
    ASSERT_TRUE(view.Reload(true));
    EXPECT_EQ(RowTexts(view, {11, 64}), QStringList({QStringLiteral("K1XYZ|Al"), QStringLiteral("G4ABC|Bob")}));
    EXPECT_EQ(CountQsos(db.ConnectString()), 2);
}
