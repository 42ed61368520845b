// Colour schemes: the option-file form, save / load / rename of named schemes, the
// alternate button colours, damaged files that change nothing, and names that would
// leave the data folder.
#include "rig/controls/ColourSchemes.h"
#include "rig/controls/FileFunctions.h"
#include "rig/controls/SettingsText.h"

#include "rig/controls/tests/RigDataFolderTest.h"
#include "testsupport/FileBytes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class Schemes : public CRigDataFolderTest {};

CControlSettings Changed()
{
    CControlSettings s;
    s.m_colBandInfo = MakeColourRef(1, 2, 3);
    s.m_colButtonFace = 0x112233;
    s.m_colButtonAltNorFace[2] = 0x445566;
    s.m_strButtonFont = QStringLiteral("DejaVu Sans,9,1,0");
    s.m_bShowMode = false;
    s.m_colFreqDspAltText = 0x00FF00;
    s.m_nPaintTheme = 8;
    return s;
}

TEST_F(Schemes, LabelsAndLines)
{
    EXPECT_EQ(SettingLabel(QStringLiteral("m_colBandInfo")), QStringLiteral("m_colBandInfo ................:"));
    EXPECT_EQ(SettingLabel(QStringLiteral("m_colButtonAltNorFace 0")), QStringLiteral("m_colButtonAltNorFace 0 ......:"));
    CControlSettings s;
    QStringList astrLines;
    ExchangeSettings(s, SettingsExchange::MakeLines, astrLines);
    EXPECT_TRUE(astrLines.contains(QStringLiteral("m_colBandInfo ................: 9887475")));  // RGB(243,222,150)
    EXPECT_TRUE(astrLines.contains(QStringLiteral("m_strBandFontBttn ............: Arial,8,0,0")));
    EXPECT_TRUE(astrLines.contains(QStringLiteral("m_colFreqDspAltBack ..........: 4294967295")));
}

TEST_F(Schemes, SavedSchemeLoadsBackIntoOtherSettings)
{
    QString strError;
    ASSERT_TRUE(SaveScheme(QStringLiteral("Night"), Changed(), strError)) << strError.toStdString();
    const QByteArray abyFile = zlvtest::ReadFileBytes(m_dir.filePath(QStringLiteral("Night.opt")));
    EXPECT_TRUE(abyFile.contains("Configuration Options"));
    EXPECT_TRUE(abyFile.contains("\r\n#   Contents ..: Configuration Options\r\n"));
    EXPECT_FALSE(abyFile.contains("#@filetype"));
    EXPECT_EQ(ListSchemes(), QStringList{QStringLiteral("Night")});

    CControlSettings loaded;
    ASSERT_TRUE(LoadSettingsFromFile(SchemePath(QStringLiteral("Night")), loaded, strError)) << strError.toStdString();
    QStringList a, b;
    CControlSettings expected = Changed();
    ExchangeSettings(expected, SettingsExchange::MakeLines, a);
    ExchangeSettings(loaded, SettingsExchange::MakeLines, b);
    EXPECT_EQ(a, b);
    EXPECT_EQ(loaded.m_colFreqDspAltText, 0x00FF00);
    EXPECT_EQ(loaded.m_colFreqDspAltBack, -1);

    // Saving under the same name replaces the file without asking.
    CControlSettings other;
    ASSERT_TRUE(SaveScheme(QStringLiteral("Night"), other, strError));
    ASSERT_TRUE(LoadSettingsFromFile(SchemePath(QStringLiteral("Night")), loaded, strError));
    EXPECT_EQ(loaded.m_colBandInfo, other.m_colBandInfo);
}

TEST_F(Schemes, PartialFileChangesItsLinesAndAlternateButtonsFollow)
{
    const QString strPath = m_dir.filePath(QStringLiteral("bands.opt"));
    zlvtest::WriteFileBytes(strPath, "# comment\r\nm_colBandInfo ................: 255\r\nm_colBandTitle ...............: 65280\r\n"
                      "m_colButtonFace ..............: 1193046\r\n");
    CControlSettings s = Changed();
    QString strError;
    ASSERT_TRUE(LoadSettingsFromFile(strPath, s, strError)) << strError.toStdString();
    EXPECT_EQ(s.m_colBandInfo, 255u);
    EXPECT_EQ(s.m_colBandTitle, 65280u);
    EXPECT_EQ(s.m_strButtonFont, QStringLiteral("DejaVu Sans,9,1,0"));  // not in the file: kept
    EXPECT_FALSE(s.m_bShowMode);
    for (int i = 0; i < CControlSettings::kAltButtonSets; ++i) {
        EXPECT_EQ(s.m_colButtonAltNorFace[i], 1193046u) << i;
        EXPECT_EQ(s.m_colButtonAltSelFace[i], s.m_colButtonSelFace) << i;
        EXPECT_EQ(s.m_colButtonAltNorText[i], s.m_colButtonText) << i;
    }
}

TEST_F(Schemes, DamagedFileIsRefusedAndTheSettingsStay)
{
    const std::pair<const char*, QByteArray> cases[] = {
        {"bad-number", QByteArray("m_colBandInfo ................: 255\r\nm_colBandTitle ...............: green\r\n")},
        {"negative", QByteArray("m_colBandInfo ................: -5\r\n")},
        {"too-large", QByteArray("m_colBandInfo ................: 99999999999\r\n")},
        {"binary", QByteArray("m_colBandInfo ................: 255\r\n\0\x01\x02", 40)},
        {"foreign-bytes", QByteArray("m_colBandInfo ................: \xff\xfe\xfd\r\n")},
        {"no-settings", QByteArray("just some text\r\nwithout settings\r\n")},
    };
    for (const auto& [pszName, abyContent] : cases) {
        const QString strPath = m_dir.filePath(QString::fromLatin1(pszName) + QStringLiteral(".opt"));
        zlvtest::WriteFileBytes(strPath, abyContent);
        CControlSettings s = Changed();
        QString strError;
        EXPECT_FALSE(LoadSettingsFromFile(strPath, s, strError)) << pszName;
        EXPECT_TRUE(strError.startsWith(QStringLiteral("Error reading ") + strPath)) << pszName << strError.toStdString();
        QStringList a, b;
        CControlSettings expected = Changed();
        ExchangeSettings(expected, SettingsExchange::MakeLines, a);
        ExchangeSettings(s, SettingsExchange::MakeLines, b);
        EXPECT_EQ(a, b) << pszName;
    }
    CControlSettings s;
    QString strError;
    EXPECT_FALSE(LoadSettingsFromFile(m_dir.filePath(QStringLiteral("missing.opt")), s, strError));
    EXPECT_FALSE(strError.isEmpty());
}

TEST_F(Schemes, Rename)
{
    QString strError;
    ASSERT_TRUE(SaveScheme(QStringLiteral("Day"), CControlSettings(), strError));
    ASSERT_TRUE(SaveScheme(QStringLiteral("Night"), Changed(), strError));
    const QByteArray abyNight = zlvtest::ReadFileBytes(SchemePath(QStringLiteral("Night")));

    EXPECT_FALSE(RenameScheme(QStringLiteral("Night"), QStringLiteral("Day"), strError));
    EXPECT_TRUE(strError.startsWith(QStringLiteral("The scheme cannot be renamed to ") + SchemePath(QStringLiteral("Day")) +
                                    QStringLiteral("\n\n")));
    EXPECT_EQ(zlvtest::ReadFileBytes(SchemePath(QStringLiteral("Night"))), abyNight);

    ASSERT_TRUE(RenameScheme(QStringLiteral("Night"), QStringLiteral("Contest"), strError)) << strError.toStdString();
    EXPECT_EQ(zlvtest::ReadFileBytes(SchemePath(QStringLiteral("Contest"))), abyNight);
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("Night.opt"))));
    EXPECT_EQ(ListSchemes(), (QStringList{QStringLiteral("Contest"), QStringLiteral("Day")}));
}

TEST_F(Schemes, NamesThatWouldLeaveTheDataFolderAreRefused)
{
    QTemporaryDir outside;
    const char* apszNames[] = {"../escape", "sub/name", "sub\\name", "..", "a..b", "", "   "};
    for (const char* pszName : apszNames) {
        const QString strName = QString::fromLatin1(pszName);
        QString strError;
        EXPECT_FALSE(SaveScheme(strName, CControlSettings(), strError)) << pszName;
        EXPECT_FALSE(strError.isEmpty()) << pszName;
        EXPECT_TRUE(SchemePath(strName).isEmpty()) << pszName;
        EXPECT_TRUE(CustomLayoutPath(strName).isEmpty()) << pszName;
    }
    QString strError;
    ASSERT_TRUE(SaveScheme(QStringLiteral("Good"), CControlSettings(), strError));
    EXPECT_FALSE(RenameScheme(QStringLiteral("Good"), QStringLiteral("../Moved"), strError));
    EXPECT_TRUE(QFile::exists(SchemePath(QStringLiteral("Good"))));
    EXPECT_FALSE(QFile::exists(QDir(m_dir.path()).absoluteFilePath(QStringLiteral("../Moved.opt"))));
    EXPECT_EQ(CustomLayoutPath(QStringLiteral("IC-7300")), m_dir.path() + QStringLiteral("/ZLV Customize Layout - IC-7300.txt"));
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), (QStringList{QStringLiteral("Good.opt")}));
}

TEST_F(Schemes, ProgramSettingsAreAppliedSavedAndRestored)
{
    static int s_nAnnounced = 0;
    SetSettingsChangedHook([] { ++s_nAnnounced; });
    ApplyProgramSettings(Changed());
    SetSettingsChangedHook(nullptr);
    EXPECT_EQ(s_nAnnounced, 1);
    EXPECT_EQ(ControlSettings().m_colBandInfo, MakeColourRef(1, 2, 3));
    ControlSettings() = CControlSettings();
    LoadProgramSettingsFromRegistry();
    QStringList a, b;
    CControlSettings expected = Changed();
    ExchangeSettings(expected, SettingsExchange::MakeLines, a);
    ExchangeSettings(ControlSettings(), SettingsExchange::MakeLines, b);
    EXPECT_EQ(a, b);

    CControlSettings s = Changed();
    LoadDefaultSettings(s);
    EXPECT_EQ(s.m_colBandInfo, CControlSettings().m_colBandInfo);
    EXPECT_EQ(s.m_strButtonFont, CControlSettings().m_strButtonFont);
}

}  // namespace
