// The button mapping dialog: the button text follows a chosen "Group: Option" entry,
// refused characters beep away, separators cannot be chosen, reserved texts are refused
// and the last entry is remembered for the next opening.
#include "rig/controls/RigOptionStore.h"
#include "rig/controls/widgets/CustomiseLayoutMap.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

const QStringList kEntries{QStringLiteral("Audio: AF gain"), QStringLiteral(" - - -"),
                           QStringLiteral("Receive: Noise blanker level"), QStringLiteral("Plain option")};

TEST(ButtonMappingDialog, TextFollowsTheEntryAndRefusesCharacters)
{
    CCustomiseLayoutMap dlg(nullptr, QString(), QString(), kEntries, {QStringLiteral("split")});
    dlg.show();
    EXPECT_EQ(dlg.m_pEntries->currentIndex(), 0);
    EXPECT_EQ(dlg.m_pText->text(), QStringLiteral("AF gain")) << "derived at opening when empty";
    dlg.m_pEntries->setCurrentIndex(2);
    emit dlg.m_pEntries->activated(2);
    EXPECT_EQ(dlg.m_pText->text(), QStringLiteral("Noise blan"));
    emit dlg.m_pEntries->activated(1);  // the separator
    EXPECT_EQ(dlg.m_pEntries->currentIndex(), 2);
    EXPECT_EQ(dlg.m_nBeeps, 1);
    emit dlg.m_pEntries->activated(3);
    EXPECT_EQ(dlg.m_pText->text(), QStringLiteral("Noise blan")) << "no \": \" in the entry";

    dlg.m_pText->clear();
    QTest::keyClicks(dlg.m_pText, QStringLiteral("A:B="));
    EXPECT_EQ(dlg.m_pText->text(), QStringLiteral("AB"));
    EXPECT_EQ(dlg.m_nBeeps, 3);
    dlg.m_pText->setText(QStringLiteral("   "));
    EXPECT_FALSE(dlg.m_pOk->isEnabled());

    // At opening with a text: the entry is found but the text stays.
    CCustomiseLayoutMap kept(nullptr, QStringLiteral("Mine"), QStringLiteral("Receive"), kEntries, {});
    EXPECT_EQ(kept.m_pEntries->currentIndex(), 2);
    EXPECT_EQ(kept.m_pText->text(), QStringLiteral("Mine"));
}

TEST(ButtonMappingDialog, ReservedTextIsRefusedAndTheLastEntryRemembered)
{
    CCustomiseLayoutMap dlg(nullptr, QStringLiteral("SpLit"), QStringLiteral("Receive"), kEntries, {QStringLiteral("split")});
    dlg.show();
    QString strBox;
    QTimer::singleShot(50, [&strBox] {
        if (auto* p = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            strBox = p->windowTitle() + QLatin1Char('|') + p->text();
            p->button(QMessageBox::Ok)->click();
        }
    });
    QTest::mouseClick(dlg.m_pOk, Qt::LeftButton);
    EXPECT_EQ(strBox, QStringLiteral("Reserved Button|The button text \"SpLit\" is reserved for standard buttons."));
    EXPECT_TRUE(dlg.isVisible());
    dlg.m_pText->setText(QStringLiteral("NB lvl"));
    QTest::mouseClick(dlg.m_pOk, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.m_strMapped, QStringLiteral("Receive: Noise blanker level"));
    EXPECT_EQ(dlg.m_strButtonText, QStringLiteral("NB lvl"));

    CCustomiseLayoutMap next(nullptr, QString(), QStringLiteral("Nothing like it"), kEntries, {});
    EXPECT_EQ(next.m_pEntries->currentIndex(), 2) << "the last entry chosen";
}

}  // namespace
