// Custom shortcuts: the shortcut file and the stored options, look-up with modifiers, the
// editor's rules (OK, conflicts, overwrite question) and the button-mapping text rules.
#include "rig/controls/CustomAccelerators.h"
#include "rig/controls/FileFunctions.h"
#include "rig/controls/RigOptionStore.h"

#include "testsupport/FileBytes.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>

namespace {

TEST(CustomAccelerators, KeyTexts)
{
    const std::pair<uint32_t, const char*> cases[] = {
        {0x80000041u, "Ctrl + A"},
        {0xC0000041u, "Ctrl + Alt + A"},
        {0x60000020u, "Alt + Shift + space"},
        {0x0000004Bu, "K"},
    };
    for (const auto& [nCode, pszText] : cases)
        EXPECT_EQ(FormatAcceleratorKey(nCode), QString::fromLatin1(pszText)) << std::hex << nCode;
}

TEST(CustomAccelerators, FileAndOptionsRoundTrip)
{
    QTemporaryDir dir;
    CCustomAccelerators set;
    set.Set(0x80000041u, QStringLiteral("Up-Arrow"));
    set.Set(0x40000042u, QStringLiteral("NB"));
    set.Set(0x4Bu, QStringLiteral("Split - A=B"));  // text holding "-" and "="
    const QString strPath = dir.filePath(QStringLiteral("keys.txt"));
    ASSERT_TRUE(set.SaveFile(strPath));
    const QByteArray abyFile = zlvtest::ReadFileBytes(strPath);
    EXPECT_TRUE(abyFile.contains("\r\n#   Contents ..: Custom Accelerators\r\n"));
    EXPECT_FALSE(abyFile.contains("#@filetype"));
    EXPECT_TRUE(abyFile.contains("A=2147483713-Up-Arrow\r\n"));
    EXPECT_TRUE(abyFile.contains("A=1073741890-NB\r\n"));
    EXPECT_TRUE(abyFile.contains("A=        75-Split - A=B\r\n"));

    CCustomAccelerators loaded;
    loaded.Set(0x51u, QStringLiteral("stale"));
    loaded.LoadFile(strPath);
    EXPECT_EQ(loaded.m_map, set.m_map);

    // LoadFile stored the set: a fresh set at start-up reads the same shortcuts.
    EXPECT_EQ(RigOptions::ReadString(QStringLiteral("CCustomAccelerators::anParams")).split(',').size(), 3);
    EXPECT_TRUE(RigOptions::ReadString(QStringLiteral("CCustomAccelerators::anParams")).contains(QStringLiteral("-2147483583")));
    CCustomAccelerators atStart;
    atStart.LoadOptions();
    EXPECT_EQ(atStart.m_map, set.m_map);
    EXPECT_EQ(atStart.Lookup(false, true, 'A'), QStringLiteral("Up-Arrow"));
    EXPECT_EQ(atStart.Lookup(true, false, 'B'), QStringLiteral("NB"));
    EXPECT_EQ(atStart.Lookup(false, false, 'A'), QString());
    EXPECT_EQ(atStart.Lookup(true, true, 'A'), QString());
}

TEST(CustomAccelerators, FileLinesThatAreNotShortcutsAreIgnored)
{
    QTemporaryDir dir;
    const QString strPath = dir.filePath(QStringLiteral("keys.txt"));
    QFile f(strPath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("# header\nA=65-first\nA=65-second wins\nA=-no code\nA=66 no dash\nB=67-other\nA=  2147483714-Ctrl B\n");
    f.close();
    CCustomAccelerators set;
    set.LoadFile(strPath);
    EXPECT_EQ(set.Count(), 2);
    EXPECT_EQ(set.m_map.value(65), QStringLiteral("second wins"));
    EXPECT_EQ(set.m_map.value(0x80000042u), QStringLiteral("Ctrl B"));

    set.LoadFile(dir.filePath(QStringLiteral("missing.txt")));
    EXPECT_EQ(set.Count(), 0);
    CCustomAccelerators atStart;
    atStart.LoadOptions();
    EXPECT_EQ(atStart.Count(), 0);
}

TEST(CustomAccelerators, CodeOfAKeyPress)
{
    const QKeyEvent ctrlK(QEvent::KeyPress, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(AcceleratorCodeFromKeyEvent(ctrlK), 0x8000004Bu);
    const QKeyEvent altShift5(QEvent::KeyPress, Qt::Key_5, Qt::AltModifier | Qt::ShiftModifier, QStringLiteral("%"));
    EXPECT_EQ(AcceleratorCodeFromKeyEvent(altShift5), 0x60000035u);
    const QKeyEvent plainX(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    EXPECT_EQ(AcceleratorCodeFromKeyEvent(plainX), 0x58u);
    const QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    EXPECT_EQ(AcceleratorCodeFromKeyEvent(f5), 0u);
    const QKeyEvent ctrlOnly(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(AcceleratorCodeFromKeyEvent(ctrlOnly), 0u);
}

TEST(EditAcceleratorState, OkAndConflicts)
{
    struct Case {
        const char* pszKey;
        bool bAlt, bCtrl;
        int nTarget;
        const char* pszText;
        bool bOk, bAssigned;
    };
    const Case cases[] = {
        {"", false, false, 4, "", false, false},
        {"Q", false, false, 4, "", false, false},     // text target without text
        {"Q", false, false, 4, "NB", true, false},
        {"Q", false, false, 2, "", true, false},      // arrow target needs no text
        {"", false, false, 2, "", false, false},
        {"K", false, true, 4, "AGC", true, true},     // Ctrl+K is assigned
        {"k", false, true, 0, "", true, true},        // the key is taken upper-case
        {"K", true, true, 4, "AGC", true, false},     // Ctrl+Alt+K is not
        {"K", false, false, 4, "AGC", true, false},
    };
    for (const Case& c : cases) {
        CEditAcceleratorState s;
        s.m_strKey = QString::fromLatin1(c.pszKey);
        s.m_bAlt = c.bAlt;
        s.m_bCtrl = c.bCtrl;
        s.m_nTarget = c.nTarget;
        s.m_strText = QString::fromLatin1(c.pszText);
        s.m_anAssigned = {0x8000004Bu, 0x40000041u};
        EXPECT_EQ(s.OkEnabled(), c.bOk) << c.pszKey << c.nTarget << c.pszText;
        EXPECT_EQ(s.AlreadyAssigned(), c.bAssigned) << c.pszKey << c.bAlt << c.bCtrl;
    }
    CEditAcceleratorState s;
    s.m_strKey = QStringLiteral("K");
    s.m_bCtrl = true;
    EXPECT_EQ(s.OverwriteQuestion(), QStringLiteral("The keystroke combination 'Ctrl + K' has already been assigned.\n\n"
                                                    "Overwrite the current definition ?"));
    s.m_nTarget = 3;
    EXPECT_EQ(s.TargetText(), QStringLiteral("Right-Arrow"));
    EXPECT_EQ(TargetFromText(QStringLiteral("Left-Arrow")), 2);
    EXPECT_EQ(TargetFromText(QStringLiteral("left-arrow")), 4);
}

TEST(EditAcceleratorState, ReservedListHoldsTheBuiltInsOnly)
{
    const QStringList& astr = ReservedShortcutNames();
    ASSERT_EQ(astr.size(), 33);
    EXPECT_EQ(astr.first(), QStringLiteral("Ctrl + A"));
    EXPECT_EQ(astr.at(10), QStringLiteral("Alt + Ctrl + D"));
    EXPECT_EQ(astr.last(), QStringLiteral("Enter"));
    EXPECT_TRUE(astr.contains(QStringLiteral("Shift + F12")));
}

TEST(ButtonMapping, TextRules)
{
    bool bChanged = false;
    EXPECT_EQ(CleanButtonText(QStringLiteral("A:B="), bChanged), QStringLiteral("AB"));
    EXPECT_TRUE(bChanged);
    EXPECT_EQ(CleanButtonText(QStringLiteral("NB 2"), bChanged), QStringLiteral("NB 2"));
    EXPECT_FALSE(bChanged);

    EXPECT_EQ(DeriveButtonText(QStringLiteral("Audio: Noise blanker level"), QStringLiteral("old")), QStringLiteral("Noise blan"));
    EXPECT_EQ(DeriveButtonText(QStringLiteral("Audio: NB"), QStringLiteral("old")), QStringLiteral("NB"));
    EXPECT_EQ(DeriveButtonText(QStringLiteral("No colon"), QStringLiteral("old")), QStringLiteral("old"));
    EXPECT_EQ(DeriveButtonText(QStringLiteral(":leading"), QStringLiteral("old")), QStringLiteral("old"));
    EXPECT_TRUE(IsMappingSeparator(QStringLiteral(" - - -")));

    const QStringList astrReserved{QStringLiteral("split"), QStringLiteral("a=b")};
    EXPECT_EQ(ReservedButtonMessage(QStringLiteral("SpLit"), astrReserved),
              QStringLiteral("The button text \"SpLit\" is reserved for standard buttons."));
    EXPECT_EQ(ReservedButtonMessage(QStringLiteral("Splits"), astrReserved), QString());
}

}  // namespace
