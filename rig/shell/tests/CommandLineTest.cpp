// The rig program's command line: which switches it takes, and how a raw command line of
// an administrative run is cut into the verb's arguments.
#include "rig/shell/CLInfo.h"

#include <gtest/gtest.h>

namespace {

struct SSwitchCase {
    QStringList astrArgs;
    bool bAdmin, bNoConnect, bFactory, bForce, bMigrate, bQuiet;
};

TEST(CommandLineTest, SwitchesAreRecognisedWithEitherPrefixInAnyCase)
{
    const SSwitchCase aCases[] = {
        {{}, false, false, false, false, false, false},
        {{"/adminexec"}, true, false, false, false, false, false},
        {{"-ADMINEXEC", "service", "x", "start"}, true, false, false, false, false, false},
        {{"/NoConnect"}, false, true, false, false, false, false},
        {{"/Quiet"}, false, false, false, false, false, true},
        {{"-quiet"}, false, false, false, false, false, true},
        {{"-m", "-quiet"}, false, false, false, false, false, true},
        {{"/factory", "/force", "/migrate"}, false, false, true, true, true, false},
        // A plain parameter that spells a switch is no switch; unknown switches change nothing.
        {{"noconnect", "adminexec", "/unknown", "--quiet"}, false, false, false, false, false, false},
        {{"/noconnect", "/quiet", "file.txt"}, false, true, false, false, false, true},
    };
    for (const SSwitchCase& c : aCases) {
        CCLInfo info;
        info.ParseArguments(c.astrArgs);
        SCOPED_TRACE(c.astrArgs.join(' ').toStdString());
        EXPECT_EQ(info.m_bAdminExec, c.bAdmin);
        EXPECT_EQ(info.m_bNoConnect, c.bNoConnect);
        EXPECT_EQ(info.m_bFactory, c.bFactory);
        EXPECT_EQ(info.m_bForce, c.bForce);
        EXPECT_EQ(info.m_bMigrate, c.bMigrate);
        EXPECT_EQ(info.m_bQuiet, c.bQuiet);
    }
}

TEST(CommandLineTest, RawCommandLineKeepsQuotedPartsWhole)
{
    struct {
        QString strLine;
        QStringList astrArgs;
    } const aCases[] = {
        {"zelvane /adminexec service \"ZLV RemoteSvr\" start",
         {"zelvane", "/adminexec", "service", "\"ZLV RemoteSvr\"", "start"}},
        {"zelvane  /adminexec\tservice \"ZLV RemoteSvr\" install \"A long text\" \"/opt/z/ZLVRemoteSvr\" \"ZLV Remote Server\" ",
         {"zelvane", "/adminexec", "service", "\"ZLV RemoteSvr\"", "install", "\"A long text\"", "\"/opt/z/ZLVRemoteSvr\"",
          "\"ZLV Remote Server\""}},
        {"zelvane /adminexec file \"/a b/c\"x edit", {"zelvane", "/adminexec", "file", "\"/a b/c\"x", "edit"}},
        {"", {}},
    };
    for (const auto& c : aCases) {
        EXPECT_EQ(SplitRawCommandLine(c.strLine), c.astrArgs) << c.strLine.toStdString();
    }
    EXPECT_EQ(AdminVerbArguments(SplitRawCommandLine("zelvane /adminexec config RemoteSvr")),
              QStringList({"config", "RemoteSvr"}));
}

TEST(CommandLineTest, OnlyTheFirst4095CharactersAreSplit)
{
    const QString strLine = "z /adminexec file " + QString(4075, u'a') + " create";
    const QStringList astrArgs = SplitRawCommandLine(strLine);
    // 18 + 4075 characters, then " c" of " create" fill the 4095.
    EXPECT_EQ(astrArgs, QStringList({"z", "/adminexec", "file", QString(4075, u'a'), "c"}));
}

}  // namespace
