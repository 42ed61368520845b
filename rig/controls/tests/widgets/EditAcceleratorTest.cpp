// The shortcut editor driven by key presses and clicks: a new shortcut is stored, read
// back as at the next start, and triggers its text on a window; a taken combination is
// reported and asks before it is overwritten.
#include "rig/controls/RigOptionStore.h"
#include "rig/controls/widgets/EditAccelerator.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// Answers the next message box with the button, and remembers its title and text.
struct BoxAnswer {
    QString strTitle;
    QString strText;
    bool bSeen = false;
};
void AnswerNextBox(QMessageBox::StandardButton eButton, BoxAnswer& answer)
{
    QTimer::singleShot(50, [eButton, &answer] {
        auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!pBox)
            return;
        answer.bSeen = true;
        answer.strTitle = pBox->windowTitle();
        answer.strText = pBox->text();
        pBox->button(eButton)->click();
    });
}

TEST(EditAccelerator, NewShortcutIsStoredRestoredAndTriggers)
{
    CCustomAccelerators set;
    set.Set(0x40000041u, QStringLiteral("Up-Arrow"));  // Alt+A
    QList<uint32_t> anCodes;
    QStringList astrKeys, astrTexts;
    set.GetLists(anCodes, astrKeys, astrTexts);

    CEditAccelerator dlg(nullptr, astrKeys, anCodes, false, false, QString(), QString());
    dlg.show();
    EXPECT_TRUE(dlg.m_apTarget[4]->isChecked());
    EXPECT_FALSE(dlg.m_pOk->isEnabled());
    EXPECT_EQ(dlg.m_pReserved->count(), 33);
    ASSERT_EQ(dlg.m_pAssigned->count(), 1);
    EXPECT_EQ(dlg.m_pAssigned->item(0)->text(), QStringLiteral("Alt + A"));

    QTest::keyClicks(dlg.m_pKey, QStringLiteral("n"));
    EXPECT_EQ(dlg.m_pKey->text(), QStringLiteral("N"));
    EXPECT_FALSE(dlg.m_pOk->isEnabled()) << "the text target still has no text";
    QTest::mouseClick(dlg.m_pCtrl, Qt::LeftButton, {}, QPoint(5, dlg.m_pCtrl->height() / 2));
    dlg.m_pText->setFocus();
    QTest::keyClicks(dlg.m_pText, QStringLiteral("NB"));
    EXPECT_TRUE(dlg.m_pOk->isEnabled());
    EXPECT_TRUE(dlg.m_pWarning->isHidden());
    QTest::mouseClick(dlg.m_pOk, Qt::LeftButton);
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.Code(), 0x8000004Eu);
    dlg.ApplyToSet(set);

    // The next start reads the set from the options.
    CCustomAccelerators restored;
    restored.LoadOptions();
    EXPECT_EQ(restored.m_map, set.m_map);

    QWidget panel;
    CAcceleratorDispatcher dispatcher(restored);
    panel.installEventFilter(&dispatcher);
    QSignalSpy spy(&dispatcher, &CAcceleratorDispatcher::triggered);
    panel.show();
    QTest::keyClick(&panel, Qt::Key_N, Qt::ControlModifier);
    QTest::keyClick(&panel, Qt::Key_N);                     // no shortcut: nothing
    QTest::keyClick(&panel, Qt::Key_A, Qt::AltModifier);
    QTest::keyClick(&panel, Qt::Key_A, Qt::AltModifier | Qt::ControlModifier);
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("NB"));
    EXPECT_EQ(spy.at(1).at(0).toString(), QStringLiteral("Up-Arrow"));
}

TEST(EditAccelerator, ArrowTargetNeedsNoText)
{
    CEditAccelerator dlg(nullptr, {}, {}, false, false, QString(), QString());
    dlg.show();
    QTest::keyClicks(dlg.m_pKey, QStringLiteral("u"));
    EXPECT_FALSE(dlg.m_pOk->isEnabled());
    dlg.m_apTarget[0]->click();
    EXPECT_TRUE(dlg.m_pOk->isEnabled());
    QTest::mouseClick(dlg.m_pOk, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.TargetText(), QStringLiteral("Up-Arrow"));
}

TEST(EditAccelerator, TakenCombinationWarnsAndAsks)
{
    const QList<uint32_t> anCodes{0x8000004Bu};
    // Editing the existing Ctrl+K shortcut: the warning shows at once.
    CEditAccelerator dlg(nullptr, {QStringLiteral("Ctrl + K")}, anCodes, false, true, QStringLiteral("K"),
                         QStringLiteral("AGC"));
    dlg.show();
    EXPECT_TRUE(dlg.m_apTarget[4]->isChecked());
    EXPECT_EQ(dlg.m_pText->text(), QStringLiteral("AGC"));
    EXPECT_FALSE(dlg.m_pWarning->isHidden());

    BoxAnswer no;
    AnswerNextBox(QMessageBox::No, no);
    QTest::mouseClick(dlg.m_pOk, Qt::LeftButton);
    EXPECT_TRUE(no.bSeen);
    EXPECT_EQ(no.strTitle, QStringLiteral("Overwrite"));
    EXPECT_EQ(no.strText, QStringLiteral("The keystroke combination 'Ctrl + K' has already been assigned.\n\n"
                                         "Overwrite the current definition ?"));
    EXPECT_TRUE(dlg.isVisible()) << "No keeps the dialog open";
    EXPECT_EQ(dlg.m_pKey->text(), QStringLiteral("K"));

    // Another modifier: no conflict.
    dlg.m_pAlt->click();
    EXPECT_TRUE(dlg.m_pWarning->isHidden());
    dlg.m_pAlt->click();
    EXPECT_FALSE(dlg.m_pWarning->isHidden());

    BoxAnswer yes;
    AnswerNextBox(QMessageBox::Yes, yes);
    QTest::mouseClick(dlg.m_pOk, Qt::LeftButton);
    EXPECT_TRUE(yes.bSeen);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

}  // namespace
