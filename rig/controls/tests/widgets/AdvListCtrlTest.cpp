// The option list's slider cells under the mouse: only a press on the thumb starts a
// drag, the drag sends values to the radio frame and its windows, clicks on rows reach
// the owner, and the columns fill the width.
#include "MessageSink.h"
#include "rig/controls/ControlMessages.h"
#include "rig/controls/RigOptionStore.h"
#include "rig/controls/widgets/AdvListCtrl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QTest>

namespace {

const unsigned int kSelect = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgSelect"));

class AdvList : public testing::Test {
protected:
    void SetUp() override
    {
        m_pView = new CMessageSink;
        m_pView->setParent(&m_frame);
        m_list.SetRadioFrame(&m_frame);
        m_list.SetNotify(&m_owner, kSelect, 3);
        m_list.m_strWidthValueName = QStringLiteral("AdvList Audio Width IC-7300");
        m_list.AddRow(QStringLiteral("AF gain"), QStringLiteral("50%"), 40, 0, 255, 128);
        m_list.AddRow(QStringLiteral("Mode"), QStringLiteral("USB"), 41, 0, 0, 0);
        m_list.AddRow(QStringLiteral("Too high"), QStringLiteral("300"), 42, 0, 255, 300);
        m_list.resize(400, 200);
        m_list.setColumnWidth(0, 120);
        m_list.show();
        m_list.viewport()->repaint();
        QApplication::processEvents();
    }
    std::vector<std::pair<int, int>> Sent(CMessageSink& sink)
    {
        std::vector<std::pair<int, int>> a;
        for (const RecordedMessage& m : sink.Of(ControlMessages::UpdateAdv()))
            a.emplace_back(static_cast<int>(m.wParam), static_cast<int>(m.lParam));
        return a;
    }
    CMessageSink m_frame;
    CMessageSink* m_pView = nullptr;
    CMessageSink m_owner;
    CAdvListCtrl m_list;
};

TEST_F(AdvList, DragFromTheThumbSendsValues)
{
    const QRect rcCell = m_list.CellRect(0);
    const QRect rcThumb = m_list.ThumbRect(0);
    // A press on the bar beside the thumb changes nothing.
    QTest::mousePress(m_list.viewport(), Qt::LeftButton, {}, QPoint(rcCell.right() - 2, rcCell.center().y()));
    QTest::mouseRelease(m_list.viewport(), Qt::LeftButton, {}, QPoint(rcCell.right() - 2, rcCell.center().y()));
    EXPECT_TRUE(Sent(m_frame).empty());
    EXPECT_EQ(m_list.m_anValue.at(0), 128);

    QTest::mousePress(m_list.viewport(), Qt::LeftButton, {}, rcThumb.center());
    ASSERT_TRUE(m_list.m_bDragging);
    QMouseEvent move(QEvent::MouseMove, QPointF(0, rcCell.center().y()), m_list.viewport()->mapToGlobal(QPointF(0, rcCell.center().y())),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_list.viewport(), &move);
    QTest::mouseRelease(m_list.viewport(), Qt::LeftButton, {}, QPoint(0, rcCell.center().y()));
    EXPECT_FALSE(m_list.m_bDragging);
    const auto sent = Sent(m_frame);
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent.back(), (std::pair<int, int>{0, 40}));  // far left: the minimum
    EXPECT_EQ(Sent(*m_pView).back(), (std::pair<int, int>{0, 40})) << "also the windows below the frame";
    EXPECT_EQ(m_list.m_anValue.at(0), 0);
}

TEST_F(AdvList, RowsWithoutBarsAndOutOfRangeValues)
{
    // A value above the range draws the thumb at the right end.
    const QRect rcCell = m_list.CellRect(2);
    EXPECT_EQ(m_list.ThumbRect(2).right(), rcCell.left() + rcCell.width() - 1);
    // A press on a row without a bar is a row click for the owner.
    QTest::mouseClick(m_list.viewport(), Qt::LeftButton, {}, m_list.CellRect(1).center());
    QApplication::processEvents();
    ASSERT_EQ(m_owner.Of(kSelect).size(), 1u);
    EXPECT_EQ(m_owner.Of(kSelect).front().wParam, 3u);
    EXPECT_EQ(m_owner.Of(kSelect).front().lParam, 1);
    EXPECT_TRUE(m_list.selectedItems().isEmpty());
    EXPECT_TRUE(Sent(m_frame).empty());
}

TEST_F(AdvList, ColumnsFillTheWidthAndTheFirstWidthIsKept)
{
    EXPECT_EQ(m_list.columnWidth(0) + m_list.columnWidth(1), m_list.viewport()->width());
    m_list.resize(500, 200);
    QApplication::processEvents();
    EXPECT_EQ(m_list.columnWidth(0) + m_list.columnWidth(1), m_list.viewport()->width());
    m_list.header()->resizeSection(0, 150);
    EXPECT_EQ(RigOptions::ReadInt(QStringLiteral("AdvList Audio Width IC-7300"), -1), 150);
    EXPECT_EQ(m_list.columnWidth(1), m_list.viewport()->width() - 150);
}

}  // namespace
