// The commands that a view sends to the radio at once, on its own thread: CW keying and
// the XIT offset, against a radio stand-in on a pseudo-terminal.
#include "rig/cat/Connection.h"
#include "rig/cat/tests/CatTestSupport.h"
#include "rig/cat/tests/PtyPeer.h"
#include "rig/radio-view/RadioView.h"
#include "rig/radio-view/tests/RadioViewTestSupport.h"
#include "rig/shell/RigWorkerThread.h"
#include "protocol/CivFrame.h"

#include <gtest/gtest.h>

namespace {

class CNoQueue : public IRadioRequestQueue {
public:
    void AddRequest(std::unique_ptr<CRigPacket>) override {}
    void DiscardWaiting(const QObject*) override {}
    int WaitingCount() override { return 0; }
};

// The text messages the radio received that begin with the prefix.
QList<QByteArray> MessagesStarting(const CPtyPeer& peer, const char* pszPrefix)
{
    QList<QByteArray> lst;
    for (const QByteArray& aby : peer.Messages())
        if (aby.startsWith(pszPrefix))
            lst.append(aby);
    return lst;
}

}  // namespace

TEST(RadioViewKeyer, TextKeyersByModelAndKeyerState)
{
    const QString strPad23(23, ' ');
    const struct {
        const char* pszModel;
        int nFamily;
        const char* pszKeyerState;  // what "KY;" answers
        const char* pszCommand;
        const char* pszReply;
        QByteArray abySent;  // the keying command, empty when none is sent
    } aCases[] = {
        {"TS-590", FamilyKenwood, "0", "set ky-command {cq test ar} 5", "1", "KY CQ TEST _;"},
        {"TS-590", FamilyKenwood, "0", "set ky-command {a @ b} 0", "1", "KY ;"},
        {"K3", FamilyElecraft, "2", "set ky-command {cq ar} 0", "1", "KY CQ +;"},
        {"K3", FamilyElecraft, "2", "set ky-command {@$@} 0", "1", ""},
        {"K3", FamilyElecraft, "0", "set ky-command {@$@} 0", "0", ""},
        {"TS-2000", FamilyKenwood, "0", "set ky-command {e} 0", "1", ("KY E" + strPad23 + ";").toLatin1()},
        {"TS-2000", FamilyKenwood, "0", "set ky-command {x@} 0", "1", ("KY " + QString(24, ' ') + ";").toLatin1()},
        {"TS-2000", FamilyKenwood, "1", "set ky-command {e} 0", "0", ""},
        {"TS-2000", FamilyKenwood, "0", "set ky-command {@$@} 0", "1", ""},
        {"TS-2000", FamilyKenwood, "1", "set ky-command {@$@} 0", "0", ""},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszCommand);
        SCOPED_TRACE(c.pszModel);
        const QByteArray abyState = c.pszKeyerState;
        CPtyPeer peer(CPtyPeer::Framing::Text, [abyState](const QByteArray& abyMessage) -> QByteArray {
            return abyMessage == "KY;" ? "KY" + abyState + ";" : QByteArray();
        });
        auto pConnection = std::make_unique<CConnection>();
        OpenOnPeer(*pConnection, peer, c.nFamily, c.pszModel);
        UseShortReadTimeouts(*pConnection);
        CNoQueue queue;
        CRadioView view(&queue);
        view.TakeConnection(std::move(pConnection), c.pszModel);
        EXPECT_EQ(view.OnListenerCommand(c.pszCommand), c.pszReply);
        EXPECT_FALSE(view.IsBlocked());
        // The peer reads on its own thread: give it the bytes written last.
        peer.WaitForMessages(c.abySent.isEmpty() ? 99 : 2, c.abySent.isEmpty() ? 150 : 3000);
        QList<QByteArray> lstKeyed;
        for (const QByteArray& aby : MessagesStarting(peer, "KY"))
            if (aby != "KY;")
                lstKeyed.append(aby);
        if (c.abySent.isEmpty())
            EXPECT_TRUE(lstKeyed.isEmpty()) << lstKeyed.value(0).constData();
        else
            EXPECT_EQ(lstKeyed, QList<QByteArray>{c.abySent});
    }
}

TEST(RadioViewKeyer, IcomKeysEachCharacterAsACivFrame)
{
    CPtyPeer peer(CPtyPeer::Framing::Civ, CivResponder(0x94, false, [](const QByteArray& abyBody) {
                      return abyBody.startsWith(Hex("17")) ? Hex("FB") : QByteArray();
                  }));
    auto pConnection = std::make_unique<CConnection>();
    OpenOnPeer(*pConnection, peer, FamilyIcom, "IC-7300");
    CNoQueue queue;
    CRadioView view(&queue);
    view.TakeConnection(std::move(pConnection), "IC-7300");
    EXPECT_EQ(view.OnListenerCommand("set ky-command {@$@} 0"), "1");
    EXPECT_TRUE(peer.Received().isEmpty());
    EXPECT_EQ(view.OnListenerCommand("set ky-command {cq} 0"), "1");
    EXPECT_EQ(peer.Received(), civ::BuildFrame(0x94, 0xE0, Hex("17 43")) + civ::BuildFrame(0x94, 0xE0, Hex("17 51")));
}

TEST(RadioViewKeyer, XitOffsetMovesByTheDifference)
{
    // The "IF" answer: frequency (11), blanks (4), offset (6: sign and 5 digits), RIT flag,
    // XIT flag, the rest.
    const struct {
        bool bXitOn;
        uint32_t nFlags;
        uint32_t nHz;
        QList<QByteArray> lstSent;
    } aCases[] = {
        {true, 0x200, 120, {"XT1;", "RU00150;"}},
        {true, 0x400, 120, {"XT1;", "RD00090;"}},
        {true, 0x200, 30, {"XT1;", "RU00060;"}},
        {true, 0x400, 30, {"XT1;"}},
        {false, 0x200, 120, {"XT1;"}},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.nFlags);
        const QByteArray abyIf = QByteArray("IF00014074000    -000300") + (c.bXitOn ? "1" : "0") + "0000000000;";
        CPtyPeer peer(CPtyPeer::Framing::Text, [abyIf](const QByteArray& abyMessage) -> QByteArray {
            if (abyMessage == "IF;")
                return abyIf;
            if (abyMessage == "XT;")
                return "XT1;";
            return {};
        });
        auto pConnection = std::make_unique<CConnection>();
        OpenOnPeer(*pConnection, peer, FamilyKenwood, "TS-2000");
        UseShortReadTimeouts(*pConnection);
        CNoQueue queue;
        CRadioView view(&queue);
        view.TakeConnection(std::move(pConnection), "TS-2000");
        view.OnSetFreq(c.nFlags, c.nHz);
        peer.WaitForMessages(2 + int(c.lstSent.size()), 3000);
        QList<QByteArray> lstSent;
        for (const QByteArray& aby : peer.Messages())
            if (aby != "IF;" && aby != "XT;")
                lstSent.append(aby);
        EXPECT_EQ(lstSent, c.lstSent);
        EXPECT_FALSE(view.IsBlocked());
    }
}

TEST(RadioViewKeyer, OrionKeysEachCharacterAsALineWithoutAskingTheKeyer)
{
    CPtyPeer peer(CPtyPeer::Framing::Cr);
    auto pConnection = std::make_unique<CConnection>();
    OpenOnPeer(*pConnection, peer, FamilyTenTec, "TT-Orion");
    CNoQueue queue;
    CRadioView view(&queue);
    view.TakeConnection(std::move(pConnection), "TT-Orion");
    EXPECT_EQ(view.OnListenerCommand("set ky-command {cq ar} 0"), "1");
    ASSERT_TRUE(peer.WaitForMessages(6, 3000));
    // Each line is "/", the character and a carriage return, to which the line writer adds
    // its own.
    EXPECT_EQ(peer.Received(), QByteArray("/C\r\r/Q\r\r/+\r\r"));
    EXPECT_FALSE(view.IsBlocked());
}
