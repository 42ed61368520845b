// The logbook view's UDP contact listeners on real sockets on the loopback: datagrams as
// contest loggers and other programs send them are added to a real SQLite logbook;
// datagrams that hold no contact add nothing and say so; the listeners run only for
// their target database.

#include "logbook/db/QsoColumns.h"
#include "logbook/db/tests/DbTestSupport.h"
#include "logbook/views/ContactListener.h"
#include "logbook/views/tests/ViewTestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace viewtest;

namespace {

constexpr int kCall = QsoCol::CALL;
constexpr int kBand = 8;
constexpr int kFreq = QsoCol::FREQ;
constexpr int kMode = 46;
constexpr int kName = 64;
constexpr int kTimeOn = 103;
constexpr int kRstSent = 87;
constexpr int kQth = 84;
constexpr int kGridSquare = 33;
constexpr int kMyGridSquare = 52;
constexpr int kAIndex = 3;
constexpr int kSfi = 91;

// A UDP port that nothing is bound to right now.
int FreePort()
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    socklen_t nSize = sizeof(address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &nSize);
    ::close(fd);
    return ntohs(address.sin_port);
}

void SendDatagram(int nPort, const QByteArray& abyData)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(nPort));
    ::sendto(fd, abyData.constData(), static_cast<size_t>(abyData.size()), 0,
             reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    ::close(fd);
}

QByteArray ContactInfo(const QList<std::pair<const char*, const char*>>& aElements)
{
    QByteArray aby = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<contactinfo>\r\n";
    for (const auto& [pszName, pszValue] : aElements)
        aby += QByteArray("\t<") + pszName + '>' + pszValue + "</" + pszName + ">\r\n";
    aby += "</contactinfo>\r\n";
    return aby;
}

class ContactListenerTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_pDb = std::make_unique<dbtest::TestDatabase>(SQLite);
        ZLV_REQUIRE_ENGINE(*m_pDb);
        m_nPort5 = FreePort();
        m_nPort9 = FreePort();
        m_view.m_fnListenerConfig = [this](int nListener) {
            return nListener == 5 ? ContactListenerConfig{m_bEnable5, m_strTarget, m_nPort5}
                                  : ContactListenerConfig{m_bEnable9, m_strTarget, m_nPort9};
        };
        m_view.m_fnListenerSettings = [this](int) { return m_settings; };
        QString strError;
        ASSERT_TRUE(m_view.OpenConnectString(QStringLiteral("Contest Log"), m_pDb->ConnectString(), strError))
            << strError.toStdString();
        ASSERT_TRUE(m_view.Reload(false));
        ASSERT_TRUE(m_view.IsContactListenerRunning(5));
        ASSERT_TRUE(m_view.IsContactListenerRunning(9));
        m_view.GetContactListener(5)->m_fnShowError = [this](const QString& str) { m_astrErrors << str; };
        m_view.GetContactListener(9)->m_fnShowError = [this](const QString& str) { m_astrErrors << str; };
    }

    // Runs the view's thread until the list has n rows or ten seconds passed (sanitizer
    // builds are slow).
    bool WaitForRows(int nRows)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            if (m_view.GetRowCount() >= nRows)
                return m_view.GetRowCount() == nRows;
        }
        return false;
    }

    // Runs the view's thread until the condition holds or ten seconds passed.
    bool WaitFor(const std::function<bool()>& fnDone)
    {
        QElapsedTimer timer;
        timer.start();
        while (!fnDone() && timer.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return fnDone();
    }

    // Runs the view's thread for a while (for datagrams that must add nothing).
    void Settle(int nMilliseconds = 400)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < nMilliseconds)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    std::unique_ptr<dbtest::TestDatabase> m_pDb;
    bool m_bEnable5 = true, m_bEnable9 = true;
    QString m_strTarget = QStringLiteral("CONTEST LOG");  // the name in other letter case
    int m_nPort5 = 0, m_nPort9 = 0;
    ContactListenerSettings m_settings;
    QStringList m_astrErrors;
    CLogbookViewCore m_view;
};

}  // namespace

TEST_F(ContactListenerTest, ContactInfoDatagramsAreAddedWithTheirConversions)
{
    struct Case {
        QList<std::pair<const char*, const char*>> aElements;
        const char* pszExpected;  // call|band|freq|mode|rst sent|name|time on
    };
    const Case aCases[] = {
        // Tens of hertz; the band from "band" in MHz; the timestamp year first.
        {{{"call", "DL1ABC"}, {"txfreq", "1402512"}, {"band", "14"}, {"mode", "CW"}, {"snt", "599"},
          {"name", "Hans"}, {"timestamp", "2024-05-01 14:30:15"}, {"unknownthing", "x"}},
         "DL1ABC|20m|14025120|CW|599|Hans|2024-05-01@14:30:15"},
        // Day first gives the same moment; no "band": whole megahertz of the frequency.
        {{{"call", "G4XYZ"}, {"txfreq", "705000"}, {"mode", "SSB"}, {"timestamp", "01-05-2024 14:30:15"}},
         "G4XYZ|40m|7050000|SSB|||2024-05-01@14:30:15"},
        // Capitals: "CALL" maps like "call"; "TXFREQ" keeps its text (no times ten).
        {{{"CALL", "K1ABC"}, {"TXFREQ", "14074000"}, {"band", "14"}, {"timestamp", "2023-12-31 23:59:59"}},
         "K1ABC|20m|14074000||||2023-12-31@23:59:59"},
    };
    int nRows = 0;
    for (const Case& c : aCases) {
        SendDatagram(m_nPort5, ContactInfo(c.aElements));
        ASSERT_TRUE(WaitForRows(++nRows)) << c.pszExpected;
        const QString strRow = QStringList{m_view.GetCellText(0, kCall), m_view.GetCellText(0, kBand),
                                           m_view.GetCellText(0, kFreq).remove(QLatin1Char('.')),
                                           m_view.GetCellText(0, kMode), m_view.GetCellText(0, kRstSent),
                                           m_view.GetCellText(0, kName), m_view.GetCellText(0, kTimeOn)}
                                   .join(QLatin1Char('|'));
        EXPECT_EQ(strRow.toStdString(), c.pszExpected);
    }
    EXPECT_EQ(CountQsos(m_pDb->ConnectString()), 3);
    EXPECT_TRUE(m_astrErrors.isEmpty()) << m_astrErrors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ContactListenerTest, AdifDatagramsAreAddedAsOneContactEach)
{
    struct Case {
        const char* pszDatagram;
        const char* pszExpected;  // call|band|freq|mode|time on
    };
    const Case aCases[] = {
        {"<call:5>W1AAA <qso_date:8:D>20240301 <time_on:6>101500 <freq:6>14.074 <mode:3>FT8 <band:3>20m <eor>",
         "W1AAA|20m|14074000|FT8|2024-03-01@10:15:00"},
        // Text between tags and tags without a length are skipped; a value that runs past
        // the end of the text ends there.
        {"header <EOH> junk <CALL:5>W2BBB <QSO_DATE:8>20240302 <TIME_ON:4>1120 <MODE:3>SSB <BAND:3>40m <NAME:20>Al",
         "W2BBB|40m|0|SSB|2024-03-02@11:20:00"},
        // Negative and non-numeric lengths are skipped; the scan goes on.
        {"<NAME:-5>xx <COMMENT:abc>yy <CALL:5>W3CCC <QSO_DATE:8>20240303 <TIME_ON:6>000000 <BAND:2>2m <EOR>",
         "W3CCC|2m|0||2024-03-03@00:00:00"},
    };
    int nRows = 0;
    for (const Case& c : aCases) {
        SendDatagram(m_nPort9, QByteArray(c.pszDatagram));
        ASSERT_TRUE(WaitForRows(++nRows)) << c.pszDatagram;
        const QString strRow =
            QStringList{m_view.GetCellText(0, kCall), m_view.GetCellText(0, kBand),
                        m_view.GetCellText(0, kFreq).remove(QLatin1Char('.')), m_view.GetCellText(0, kMode),
                        m_view.GetCellText(0, kTimeOn)}
                .join(QLatin1Char('|'));
        EXPECT_EQ(strRow.toStdString(), c.pszExpected);
    }
    EXPECT_EQ(m_view.GetCellText(1, kName), QStringLiteral("Al"));
    EXPECT_TRUE(m_astrErrors.isEmpty()) << m_astrErrors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ContactListenerTest, DatagramsWithoutAContactAddNothingAndTheListenerGoesOn)
{
    dbtest::LogCapture log;
    // 50 bytes are ignored, 51 are taken.
    const QByteArray aby50 = QByteArray("<CALL:5>W9SHO <BAND:3>20m <EOR>").leftJustified(50, ' ');
    ASSERT_EQ(aby50.size(), 50);
    SendDatagram(m_nPort9, aby50);
    // Contactinfo whose lines end with line feeds only; a contact element with
    // attributes; binary noise; a datagram longer than the receive buffer; ADIF without
    // a single field.
    QByteArray abyLineFeeds = ContactInfo({{"call", "LF1ONLY"}, {"band", "14"}});
    abyLineFeeds.replace("\r\n", "\n");
    SendDatagram(m_nPort5, abyLineFeeds);
    QByteArray abyAttributes = ContactInfo({{"call", "AT1TR"}, {"band", "14"}});
    abyAttributes.replace("<contactinfo>", "<contactinfo app=\"x\">");
    SendDatagram(m_nPort5, abyAttributes);
    QByteArray abyNoise(400, '\0');
    for (int i = 0; i < abyNoise.size(); ++i)
        abyNoise[i] = static_cast<char>((i * 73 + 11) % 256);
    SendDatagram(m_nPort5, abyNoise);
    SendDatagram(m_nPort9, abyNoise);
    SendDatagram(m_nPort9, QByteArray("<CALL:5>W8BIG ") + QByteArray(5000, 'x'));
    SendDatagram(m_nPort9, QByteArray("this is plain text without any tags, just words and more words"));
    // Each listener handles its datagrams in order: a last one on each marks the end.
    SendDatagram(m_nPort5, ContactInfo({{"app_one", "hello"}, {"app_two", "world"}}));
    SendDatagram(m_nPort9, QByteArray("<APP_X_ONE:5>hello <APP_X_TWO:5>world <APP_X_THREE:3>abc <EOR>"));
    EXPECT_TRUE(WaitFor([&] { return log.Lines().filter(QStringLiteral("holds no logbook field")).size() == 2; }));
    EXPECT_EQ(CountQsos(m_pDb->ConnectString()), 0);
    EXPECT_EQ(m_view.GetRowCount(), 0);
    EXPECT_TRUE(log.Contains(QStringLiteral("holds no contact; nothing added")));
    EXPECT_TRUE(log.Contains(QStringLiteral("holds no ADIF field; nothing added")));
    EXPECT_TRUE(log.Contains(QStringLiteral("is longer than 4095 bytes; dropped")));

    // Nothing but fields the logbook has no column for (the last two datagrams above).
    EXPECT_EQ(log.Lines().filter(QStringLiteral("holds no logbook field; nothing added")).size(), 2);
    EXPECT_TRUE(m_astrErrors.isEmpty());

    // Both listeners still take contacts.
    const QByteArray aby51 = QByteArray("<CALL:5>W9SHO <BAND:3>20m <EOR>").leftJustified(51, ' ');
    SendDatagram(m_nPort9, aby51);
    ASSERT_TRUE(WaitForRows(1));
    SendDatagram(m_nPort5, ContactInfo({{"call", "OK5LIVE"}, {"band", "7"}}));
    ASSERT_TRUE(WaitForRows(2));
    EXPECT_EQ(RowTexts(m_view, {kCall}), QStringList({QStringLiteral("OK5LIVE"), QStringLiteral("W9SHO")}));

    // A contact the database cannot take (its file is gone): the user is told which
    // request failed and why, and the listener goes on.
    for (const char* pszSuffix : {"", "-wal", "-shm"})
        QFile::remove(m_pDb->FilePath() + QLatin1String(pszSuffix));
    SendDatagram(m_nPort9, QByteArray("<CALL:6>NOFILE <BAND:3>20m <QSO_DATE:8>20240101 <EOR>").leftJustified(60, ' '));
    WaitFor([&] { return !m_astrErrors.isEmpty(); });
    ASSERT_EQ(m_astrErrors.size(), 1);
    EXPECT_TRUE(m_astrErrors.at(0).startsWith(QStringLiteral("Error Adding "))) << m_astrErrors.at(0).toStdString();
    EXPECT_TRUE(m_astrErrors.at(0).contains(QStringLiteral("no such table"))) << m_astrErrors.at(0).toStdString();
    EXPECT_EQ(m_view.GetRowCount(), 2);
    EXPECT_TRUE(m_view.IsContactListenerRunning(9));
}

TEST_F(ContactListenerTest, ListenersRunOnlyForTheirTargetDatabase)
{
    // Another target: both stop, and a datagram reaches nobody.
    m_strTarget = QStringLiteral("Other Log");
    m_view.UpdateContactListener5();
    m_view.UpdateContactListener9();
    EXPECT_FALSE(m_view.IsContactListenerRunning(5));
    EXPECT_FALSE(m_view.IsContactListenerRunning(9));
    SendDatagram(m_nPort5, ContactInfo({{"call", "NO1BODY"}, {"band", "14"}}));
    Settle(300);
    EXPECT_EQ(CountQsos(m_pDb->ConnectString()), 0);

    // Back to this database, listener 9 disabled.
    m_strTarget = QStringLiteral("contest log");
    m_bEnable9 = false;
    m_view.UpdateContactListener5();
    m_view.UpdateContactListener9();
    EXPECT_TRUE(m_view.IsContactListenerRunning(5));
    EXPECT_FALSE(m_view.IsContactListenerRunning(9));
    // A running listener keeps its port when only the port setting changed.
    const int nOldPort = m_nPort5;
    m_nPort5 = FreePort();
    m_view.UpdateContactListener5();
    EXPECT_EQ(m_view.GetContactListener(5)->GetPort(), nOldPort);
    SendDatagram(nOldPort, ContactInfo({{"call", "YES1"}, {"band", "14"}}));
    ASSERT_TRUE(WaitForRows(1));
    EXPECT_EQ(m_view.GetCellText(0, kCall), QStringLiteral("YES1"));
}

TEST_F(ContactListenerTest, ContactsAreCompletedBeforeTheyAreStored)
{
    m_settings.bLookup = true;
    m_settings.nMyStation = 2;
    m_view.GetContactListener(9)->m_fnLookup = [](const QString& strCall) {
        QHash<QString, QString> result;
        if (strCall == QLatin1String("DL0TST")) {  // the slashed zero read as a zero
            result.insert(QStringLiteral("COL_NAME"), QStringLiteral("Looked Up"));
            result.insert(QStringLiteral("COL_GRIDSQUARE"), QStringLiteral("JO62qm"));
            result.insert(QStringLiteral("COL_QTH"), QStringLiteral("Berlin"));
        }
        return result;
    };
    m_view.GetContactListener(9)->m_fnSolarIndices = [] {
        return QStringList{QStringLiteral("7"), QStringLiteral("2"), QStringLiteral("150")};
    };
    m_view.GetContactListener(9)->m_fnMergeMyStation = [](QStringList& astrNames, QStringList& astrValues) {
        if (!astrNames.contains(QStringLiteral("MY_GRIDSQUARE"))) {
            astrNames << QStringLiteral("MY_GRIDSQUARE");
            astrValues << QStringLiteral("IO91");
        }
    };
    // The contact's own QTH stays; its 4-character locator grows to the looked-up one.
    SendDatagram(m_nPort9, QByteArray("<CALL:6>DL\xc3\x98TST <QTH:7>Potsdam <GRIDSQUARE:4>JO62 <QSO_DATE:8>20240101 "
                                      "<TIME_ON:4>1200 <EOR>"));
    ASSERT_TRUE(WaitForRows(1));
    EXPECT_EQ(m_view.GetCellText(0, kCall), QString::fromUtf8("DL\xc3\x98TST"));
    EXPECT_EQ(m_view.GetCellText(0, kName), QStringLiteral("Looked Up"));
    EXPECT_EQ(m_view.GetCellText(0, kQth), QStringLiteral("Potsdam"));
    EXPECT_EQ(m_view.GetCellText(0, kGridSquare), QStringLiteral("JO62qm"));
    EXPECT_EQ(m_view.GetCellText(0, kMyGridSquare), QStringLiteral("IO91"));
    EXPECT_EQ(m_view.GetCellText(0, kSfi).toDouble(), 150.0);
    EXPECT_EQ(m_view.GetCellText(0, kAIndex).toDouble(), 7.0);
}
