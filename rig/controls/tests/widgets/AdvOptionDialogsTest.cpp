// The single-option dialogs: what each sends for the user's choice, what the current
// value shows, and the display offset of the range dialog.
#include "MessageSink.h"
#include "rig/controls/ControlMessages.h"
#include "rig/controls/widgets/AdvOptionDialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

namespace {

std::vector<std::pair<int, int>> Sent(CMessageSink& sink)
{
    QApplication::processEvents();
    std::vector<std::pair<int, int>> a;
    for (const RecordedMessage& m : sink.Of(ControlMessages::UpdateAdv()))
        a.emplace_back(static_cast<int>(m.wParam), static_cast<int>(m.lParam));
    return a;
}

TEST(AdvOptionDialogs, OnOff)
{
    CMessageSink view;
    CAdvOnOff dlg(nullptr, QStringLiteral("Noise blanker"), 42);
    dlg.SetRadioView(&view);
    dlg.SetCurrentValue(7);
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Noise blanker"));
    EXPECT_TRUE(dlg.m_pOn->isChecked());
    QTest::mouseClick(dlg.m_pOn, Qt::LeftButton, {}, QPoint(5, dlg.m_pOn->height() / 2));
    EXPECT_EQ(Sent(view), (std::vector<std::pair<int, int>>{{1, 42}}));
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    dlg.SetCurrentValue(0);
    EXPECT_TRUE(dlg.m_pOff->isChecked());
}

TEST(AdvOptionDialogs, ListSendsPositionPlusMinimum)
{
    CMessageSink view;
    CAdvList dlg(nullptr, QStringLiteral("AGC"), 5, QStringLiteral("Off,,Semi,Full"), 0);
    dlg.SetRadioView(&view);
    dlg.SetCurrentValue(2);
    dlg.show();
    ASSERT_EQ(dlg.m_pList->count(), 3);
    EXPECT_EQ(dlg.m_pList->currentItem()->text(), QStringLiteral("Semi"));
    EXPECT_TRUE(Sent(view).empty()) << "showing the current value sends nothing";
    dlg.m_pList->setCurrentRow(2);  // "Full"
    EXPECT_EQ(Sent(view), (std::vector<std::pair<int, int>>{{3, 5}}));

    CMessageSink view2;
    CAdvList offset(nullptr, QStringLiteral("Filter"), 6, QStringLiteral("Off,Semi,Full"), 10);
    offset.SetRadioView(&view2);
    offset.show();
    offset.m_pList->setCurrentRow(2);
    EXPECT_EQ(Sent(view2), (std::vector<std::pair<int, int>>{{12, 6}}));
}

TEST(AdvOptionDialogs, RangeShowsTheOffsetAndSendsThePosition)
{
    CMessageSink view;
    CAdvRange dlg(nullptr, QStringLiteral("IF shift"), 0, 10, -5, 9);
    dlg.SetRadioView(&view);
    dlg.SetCurrentValue(7);
    dlg.show();
    EXPECT_EQ(dlg.m_pMin->text(), QStringLiteral("-5"));
    EXPECT_EQ(dlg.m_pMax->text(), QStringLiteral("5"));
    EXPECT_EQ(dlg.m_pCentre->text(), QStringLiteral("2"));
    EXPECT_EQ(dlg.m_pSlider->pageStep(), 1);
    QTest::mouseClick(dlg.m_pMax, Qt::LeftButton);
    QTest::mouseClick(dlg.m_pCentre, Qt::LeftButton);
    QTest::mouseClick(dlg.m_pMin, Qt::LeftButton);
    EXPECT_EQ(Sent(view), (std::vector<std::pair<int, int>>{{10, 9}, {5, 9}, {0, 9}}));
    EXPECT_EQ(dlg.m_pCentre->text(), QStringLiteral("-5"));
    dlg.m_pSlider->setFocus();
    QTest::keyClick(dlg.m_pSlider, Qt::Key_Right);
    EXPECT_EQ(Sent(view).back(), (std::pair<int, int>{1, 9}));
    EXPECT_EQ(dlg.m_pCentre->text(), QStringLiteral("-4"));

    // A report while the user holds the trackbar does not move it.
    dlg.m_pSlider->setSliderDown(true);
    dlg.SetCurrentValue(8);
    EXPECT_EQ(dlg.m_pSlider->value(), 1);
    dlg.m_pSlider->setSliderDown(false);
    dlg.SetCurrentValue(8);
    EXPECT_EQ(dlg.m_pSlider->value(), 8);
    EXPECT_EQ(CAdvRange(nullptr, QString(), 0, 255, 0, 1).m_pSlider->pageStep(), 25);
}

}  // namespace
