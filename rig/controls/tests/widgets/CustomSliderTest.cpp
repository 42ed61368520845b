// The custom slider under the mouse: presses beside the thumb report the value there,
// a press on the thumb only starts a drag, drags report every step, values from the radio
// wait for the ignore mark, and the menu targets.
#include "MessageSink.h"
#include "rig/controls/widgets/CustomSlider.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

namespace {

const unsigned int kMsg = RegisteredMessage::Register(QStringLiteral("RegisteredMessage::nMsgUpdateAdv"));

class SliderTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_slider.resize(200, 20);
        m_slider.SetRange(0, 10);
        m_slider.m_nRow = 17;
        m_slider.SetNotify(&m_sink, kMsg);
        m_slider.show();
        QApplication::processEvents();
    }
    std::vector<int> Reported()
    {
        QApplication::processEvents();
        std::vector<int> a;
        for (const RecordedMessage& m : m_sink.Of(kMsg)) {
            EXPECT_EQ(m.lParam, 17);
            a.push_back(static_cast<int>(m.wParam));
        }
        return a;
    }
    CMessageSink m_sink;
    CCustomSlider m_slider;
};

TEST_F(SliderTest, PressBesideTheThumbReportsTheValueThere)
{
    const QRect rcTrack = m_slider.TrackRect();
    const int y = rcTrack.center().y();
    const int x = rcTrack.left() + rcTrack.width() * 6 / 10 + 1;
    QTest::mousePress(&m_slider, Qt::LeftButton, {}, QPoint(x, y));
    QTest::mouseRelease(&m_slider, Qt::LeftButton, {}, QPoint(x, y));
    EXPECT_EQ(m_slider.Value(), 6);
    EXPECT_EQ(Reported(), std::vector<int>{6});
    EXPECT_EQ(m_slider.Text(), QStringLiteral("AF: 6"));
    // A value from the radio right after the change only clears the mark.
    m_slider.SetValueFromOutside(3);
    EXPECT_EQ(m_slider.Value(), 6);
    m_slider.SetValueFromOutside(3);
    EXPECT_EQ(m_slider.Value(), 3);
}

TEST_F(SliderTest, PressOnTheThumbStartsADragWithoutMovingIt)
{
    m_slider.SetValueFromOutside(5);
    m_slider.repaint();
    const QPoint ptThumb = m_slider.ThumbRect().center();
    QTest::mousePress(&m_slider, Qt::LeftButton, {}, ptThumb);
    EXPECT_TRUE(Reported().empty());
    EXPECT_EQ(m_slider.Value(), 5);
    // Dragging to the far left and beyond reports the minimum.
    QMouseEvent move(QEvent::MouseMove, QPointF(-50, ptThumb.y()), m_slider.mapToGlobal(QPointF(-50, ptThumb.y())),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&m_slider, &move);
    QTest::mouseRelease(&m_slider, Qt::LeftButton, {}, QPoint(-50, ptThumb.y()));
    EXPECT_EQ(Reported(), std::vector<int>{0});
    EXPECT_FALSE(m_slider.m_state.m_bDragging);
    // A value from outside during a drag does not move the thumb.
    m_slider.m_state.m_bIgnoreNext = false;
    m_slider.m_state.m_bDragging = true;
    m_slider.SetValueFromOutside(9);
    EXPECT_EQ(m_slider.Value(), 0);
}

TEST_F(SliderTest, MenuTargetsAndOutOfRangeValues)
{
    m_slider.SetRange(0, 255);
    m_slider.SetValueFromOutside(300);
    EXPECT_EQ(m_slider.Value(), 255);
    m_slider.MenuCommand(33122);
    m_slider.SetValueFromOutside(128);  // the radio's echo clears the mark
    m_slider.MenuCommand(33121);
    EXPECT_EQ(Reported(), (std::vector<int>{128, 0}));
    m_slider.m_strCaption.clear();
    EXPECT_EQ(m_slider.Text(), QString());
    m_slider.m_bRaw = false;
    m_slider.m_strCaption = QStringLiteral("RF");
    m_slider.SetFormatter([](int, int v, const QString&) { return QStringLiteral("%1%").arg(v * 100 / 255); });
    // A value already shown keeps its cached text; a new one is formatted.
    EXPECT_EQ(m_slider.Text(), QStringLiteral("RF: 0"));
    m_slider.SetValueFromOutside(51);
    m_slider.SetValueFromOutside(51);
    EXPECT_EQ(m_slider.Text(), QStringLiteral("RF: 20%"));
}

}  // namespace
