// The frequency display widget: digit boxes and markers in its picture, tuning by mouse,
// wheel and keys sent to its parent, double-click and display-only behaviour.
#include "MessageSink.h"
#include "rig/controls/ControlMessages.h"
#include "rig/controls/RigOptionStore.h"
#include "rig/controls/widgets/FrequencyDisplay.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class FrequencyDisplay : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char* psz : {"CFrequencyDisplay::m_nHotPos", "CFrequencyDisplay::m_nStepIdx",
                                "CFrequencyDisplay::m_bStep", "CFrequencyDisplay::m_bStepRound"})
            RigOptions::Remove(QString::fromLatin1(psz));
        m_sink.resize(500, 200);
    }
    CFrequencyDisplay* MakeDisplay(const QString& strText, int nStyle = 0)
    {
        auto* p = new CFrequencyDisplay(&m_sink);
        p->setGeometry(0, 0, 480, 140);
        p->SetFixedStepsAllowed(true);
        p->SetStyle(nStyle);
        p->SetFrequencyText(strText);
        return p;
    }
    std::vector<RecordedMessage> Sent() const { return m_sink.Of(ControlMessages::SetFreq()); }
    static void Click(CFrequencyDisplay* p, const QPoint& pt)
    {
        QTest::mousePress(p, Qt::LeftButton, Qt::NoModifier, pt);
        QTest::mouseRelease(p, Qt::LeftButton, Qt::NoModifier, pt);
    }
    static QPoint UpperHalf(const QRect& rc) { return QPoint(rc.center().x(), rc.top()); }
    static QPoint LowerHalf(const QRect& rc) { return QPoint(rc.center().x(), rc.bottom()); }
    CMessageSink m_sink;
};

}  // namespace

TEST_F(FrequencyDisplay, DigitBoxesAndMarkersInThePicture)
{
    CFrequencyDisplay* p = MakeDisplay("14.074.000");
    const auto& boxes = p->DigitBoxes();
    ASSERT_EQ(boxes.size(), 8u);
    // Position 0 is the rightmost digit; boxes run right to left without overlapping.
    for (size_t i = 1; i < boxes.size(); ++i)
        EXPECT_LT(boxes[i].right(), boxes[i - 1].left()) << i;
    const QImage& image = p->Picture();
    // The marker bars: on-colour above and below the hot digit, off-colour elsewhere,
    // background between the boxes' bars.
    const int yAbove = boxes[0].top() - 7;
    const int yBelow = boxes[0].bottom() + 5;
    EXPECT_EQ(FromQColor(image.pixelColor(boxes[0].center().x(), yAbove)), p->OnMarkerColour());
    EXPECT_EQ(FromQColor(image.pixelColor(boxes[0].center().x(), yBelow)), p->OnMarkerColour());
    EXPECT_EQ(FromQColor(image.pixelColor(boxes[3].center().x(), yAbove)), p->OffMarkerColour());
    EXPECT_EQ(FromQColor(image.pixelColor((boxes[3].left() + boxes[4].right()) / 2, yAbove)), p->BackColour());
    // The digits are painted in the text colour inside the text area.
    bool bTextPixel = false;
    for (int x = boxes[7].left(); x <= boxes[0].right() && !bTextPixel; ++x)
        for (int y = boxes[0].top(); y <= boxes[0].bottom() && !bTextPixel; ++y)
            bTextPixel = FromQColor(image.pixelColor(x, y)) != p->BackColour();
    EXPECT_TRUE(bTextPixel);
    // The fitted font uses the space: "1999.999.999" fits within 95 % of the width.
    EXPECT_GT(p->FittedPointSize(), 6);
}

TEST_F(FrequencyDisplay, ClicksStepTheHotDigitAndMoveIt)
{
    CFrequencyDisplay* p = MakeDisplay("14.074.000");
    const auto boxes = p->DigitBoxes();
    Click(p, UpperHalf(boxes[0]));
    Click(p, LowerHalf(boxes[0]));
    ASSERT_EQ(Sent().size(), 2u);
    EXPECT_EQ(Sent()[0].wParam, 0x11u);
    EXPECT_EQ(Sent()[0].lParam, 14074001);
    EXPECT_EQ(Sent()[1].lParam, 14073999);
    // A click on another digit makes it hot and sends nothing; the markers follow.
    Click(p, UpperHalf(boxes[4]));
    EXPECT_EQ(Sent().size(), 2u);
    EXPECT_EQ(p->Logic().HotPosition(), 4);
    EXPECT_EQ(RigOptions::ReadInt("CFrequencyDisplay::m_nHotPos", -1), 4);
    EXPECT_EQ(FromQColor(p->Picture().pixelColor(boxes[4].center().x(), boxes[4].top() - 7)), p->OnMarkerColour());
    Click(p, UpperHalf(boxes[4]));
    EXPECT_EQ(Sent().back().lParam, 14084000);
    // The middle of a digit does nothing.
    Click(p, QPoint(boxes[4].center().x(), boxes[4].center().y()));
    EXPECT_EQ(Sent().size(), 3u);
}

TEST_F(FrequencyDisplay, SubDisplaySendsVfoBAndKeysUsePendingText)
{
    CFrequencyDisplay* p = MakeDisplay("7.100.000", 1);
    p->OnKey(FreqKey::Up, 1);
    p->OnKey(FreqKey::Up, 1);
    ASSERT_EQ(Sent().size(), 2u);
    EXPECT_EQ(Sent()[0].wParam, 0x21u);
    EXPECT_EQ(Sent()[0].lParam, 7100001);
    EXPECT_EQ(Sent()[1].lParam, 7100002);  // read from the pending text, not the display
    EXPECT_EQ(p->Logic().PendingText(), "7.100.002");
    // The pending text goes 500 ms after the last key.
    QElapsedTimer timer;
    timer.start();
    while (!p->Logic().PendingText().isEmpty() && timer.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(p->Logic().PendingText().isEmpty());
    EXPECT_GE(timer.elapsed(), 300);
}

TEST_F(FrequencyDisplay, WheelMakesTheDigitUnderTheCursorHotAndSteps)
{
    CFrequencyDisplay* p = MakeDisplay("14.074.000");
    m_sink.show();
    const QRect rcBox = p->DigitBoxes()[3];
    p->QueueWheel(0x0008, 120, p->mapToGlobal(rcBox.center()).x(), p->mapToGlobal(rcBox.center()).y());
    QElapsedTimer timer;
    timer.start();
    while (Sent().empty() && timer.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(p->Logic().HotPosition(), 3);
    EXPECT_EQ(Sent()[0].lParam, 14074000 + 5 * 1000);  // Ctrl: five steps
}

TEST_F(FrequencyDisplay, DoubleClickOutsideTheDigitsOpensEntry)
{
    CFrequencyDisplay* p = MakeDisplay("14.074.000");
    QTest::mouseDClick(p, Qt::LeftButton, Qt::NoModifier, UpperHalf(p->DigitBoxes()[2]));
    const size_t nBefore = Sent().size();
    QTest::mouseDClick(p, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), nBefore + 1);
    EXPECT_EQ(sent.back().wParam, 0x80u);
    EXPECT_EQ(sent.back().lParam, 0);
}

TEST_F(FrequencyDisplay, EmptyAndDisplayOnlyTakeNoInput)
{
    CFrequencyDisplay* pEmpty = MakeDisplay("0");
    EXPECT_TRUE(pEmpty->DigitBoxes().empty());
    const QImage& image = pEmpty->Picture();
    for (int y = 0; y < 140; y += 7)
        for (int x = 0; x < 480; x += 7)
            ASSERT_EQ(FromQColor(image.pixelColor(x, y)), pEmpty->BackColour());
    pEmpty->OnKey(FreqKey::Up, 1);
    Click(pEmpty, QPoint(240, 70));

    auto* pOnly = new CFrequencyDisplay(&m_sink);
    pOnly->setGeometry(0, 0, 480, 140);
    pOnly->SetDisplayOnly(true);
    pOnly->SetStyle(1);
    pOnly->SetFrequencyText("7.100.000");
    EXPECT_TRUE(pOnly->DigitBoxes().empty());
    Click(pOnly, QPoint(240, 70));
    QTest::mouseDClick(pOnly, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    EXPECT_TRUE(Sent().empty());
}

TEST_F(FrequencyDisplay, HeaderShowsTheFixedStepAndTheHashPosition)
{
    RigOptions::WriteInt("CFrequencyDisplay::m_bStep", 1);
    RigOptions::WriteInt("CFrequencyDisplay::m_nStepIdx", 3);
    CFrequencyDisplay* p = MakeDisplay("14.074.300");
    EXPECT_FALSE(p->HeaderBox().isEmpty());
    EXPECT_GT(p->HeaderBox().top(), p->DigitBoxes()[0].bottom());
    ASSERT_EQ(p->DigitBoxes().size(), 9u);  // eight digits and the "#"
    Click(p, UpperHalf(p->DigitBoxes()[0]));
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].lParam, 14075000);
    // The menu command switches the step off: the header goes.
    p->OnFixedStepCommand(FixedStepCmd::Disable);
    EXPECT_TRUE(p->HeaderBox().isEmpty());
    EXPECT_EQ(p->DigitBoxes().size(), 8u);
    // The menu lists the 18 steps, "Disable" only while a step is on, and rounding.
    std::unique_ptr<QMenu> pMenu(p->BuildFixedStepMenu());
    int nSteps = 0;
    bool bDisable = false;
    for (QAction* pAction : pMenu->actions()) {
        const int nId = pAction->data().toInt();
        nSteps += (nId >= FixedStepCmd::First && nId < FixedStepCmd::First + 18) ? 1 : 0;
        bDisable = bDisable || nId == FixedStepCmd::Disable;
    }
    EXPECT_EQ(nSteps, 18);
    EXPECT_FALSE(bDisable);
}

TEST_F(FrequencyDisplay, HoldingTheButtonRepeatsExceptOnTheRightmostDigit)
{
    CFrequencyDisplay* p = MakeDisplay("14.074.000");
    const auto boxes = p->DigitBoxes();
    Click(p, UpperHalf(boxes[3]));  // make position 3 hot
    m_sink.m_aMessages.clear();
    QElapsedTimer timer;
    timer.start();
    QTest::mousePress(p, Qt::LeftButton, Qt::NoModifier, UpperHalf(boxes[3]));
    ASSERT_EQ(Sent().size(), 1u);  // the press itself
    auto waitFor = [&](size_t nCount) {
        while (Sent().size() < nCount && timer.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        return timer.elapsed();
    };
    EXPECT_GE(waitFor(2), 450);  // the first repeat after 500 ms
    const qint64 nSecond = timer.elapsed();
    EXPECT_GE(waitFor(3) - nSecond, 150);  // then every 200 ms
    ASSERT_GE(Sent().size(), 3u);
    // Each repeat steps the displayed text, which the owner has not changed here.
    EXPECT_EQ(Sent()[2].lParam, 14075000);
    QTest::mouseRelease(p, Qt::LeftButton, Qt::NoModifier, UpperHalf(boxes[3]));
    const size_t nRepeated = Sent().size();
    QTest::qWait(450);
    EXPECT_EQ(Sent().size(), nRepeated);  // released: no more

    Click(p, UpperHalf(boxes[0]));  // position 0
    m_sink.m_aMessages.clear();
    QTest::mousePress(p, Qt::LeftButton, Qt::NoModifier, UpperHalf(boxes[0]));
    QTest::qWait(800);
    EXPECT_EQ(Sent().size(), 1u);
    QTest::mouseRelease(p, Qt::LeftButton, Qt::NoModifier, UpperHalf(boxes[0]));
}

TEST_F(FrequencyDisplay, ModeLineAndDropdownRowOpenMenusInTheOwner)
{
    CControlSettings& settings = ControlSettings();
    const CControlSettings saved = settings;
    CFrequencyDisplay* pMode = MakeDisplay("14.074.000");
    pMode->SetModeText("USB");
    ASSERT_FALSE(pMode->ModeBox().isEmpty());
    Click(pMode, pMode->ModeBox().center());
    QApplication::processEvents();
    const auto modeMsgs = m_sink.Of(ControlMessages::MenuMode());
    ASSERT_EQ(modeMsgs.size(), 1u);
    const QPoint ptCorner = pMode->mapToGlobal(QPoint(pMode->ModeBox().left(), pMode->ModeBox().bottom() + 1));
    EXPECT_EQ(modeMsgs[0].lParam, (static_cast<intptr_t>(ptCorner.x()) << 16) | ptCorner.y());
    EXPECT_TRUE(Sent().empty());

    settings.m_bShowDropdowns = true;
    auto* p = new CFrequencyDisplay(&m_sink);
    p->setGeometry(0, 0, 280, 140);
    p->AddDropdown("Filter", "FIL1 wide filter", 501);
    p->AddDropdown("Antenna", "ANT2 long wire", 502);
    p->AddDropdown("Preamp", "P.AMP 1 20 dB", 503);
    p->SetStyle(0);
    p->SetFrequencyText("7.100.000");
    const auto& drops = p->DropdownBoxes();
    ASSERT_EQ(drops.size(), 2u);  // the third would reach the right edge
    const int nLeftGap = drops.front().left();
    const int nRightGap = 280 - (drops.back().left() + drops.back().width());
    EXPECT_LE(std::abs(nLeftGap - nRightGap), 1);  // centred as a group
    Click(p, drops[1].center());
    QApplication::processEvents();
    const auto dropMsgs = m_sink.Of(ControlMessages::MenuDropdown());
    ASSERT_EQ(dropMsgs.size(), 1u);
    EXPECT_EQ(dropMsgs[0].wParam, 502u);
    // A new, shorter value repaints the row, and now the third box fits; an unknown name
    // or an empty value changes nothing.
    p->SetDropdownValue("Antenna", "ANT1");
    EXPECT_EQ(p->DropdownBoxes().size(), 3u);
    p->SetDropdownValue("Tuner", "ON");
    p->SetDropdownValue("Antenna", "");
    EXPECT_EQ(p->DropdownBoxes().size(), 3u);
    settings = saved;
}
