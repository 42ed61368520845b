// The Enter Frequency dialog: what it posts to the radio view, and that text which is not
// a frequency never reaches the radio.
#include "MessageSink.h"
#include "rig/controls/ControlMessages.h"
#include "rig/controls/RigOptionStore.h"
#include "rig/controls/widgets/FreqDirect.h"
#include "rig/controls/widgets/FreqEditCtrl.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class FreqDirect : public testing::Test {
protected:
    void SetUp() override
    {
        RigOptions::Remove("CFreqDirect::m_bAuto");
        RigOptions::Remove("CFreqDirect::m_bTrack");
        m_pDialog = std::make_unique<CFreqDirect>(&m_radioView);
        m_pDialog->show();
    }
    // Lets posted messages (and the 200 ms wait for B) arrive.
    std::vector<RecordedMessage> PostedAfter(int nMs)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < nMs)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        return m_radioView.Of(ControlMessages::SetFreq());
    }
    static void TypeInto(CFreqEditCtrl* pEdit, const QString& strText)
    {
        pEdit->selectAll();
        QTest::keyClicks(pEdit, strText);
    }
    CMessageSink m_radioView;
    std::unique_ptr<CFreqDirect> m_pDialog;
};

}  // namespace

TEST_F(FreqDirect, ShowsEveryHertzDigitAndApplyPostsAThenB)
{
    m_pDialog->SetFrequencies(14074001, 7100123);
    EXPECT_EQ(m_pDialog->EditA()->text(), "   14.074.001");
    EXPECT_EQ(m_pDialog->EditB()->text(), "    7.100.123");
    EXPECT_TRUE(m_pDialog->EditB()->isEnabled());
    EXPECT_TRUE(m_pDialog->LabelB()->isEnabled());

    m_pDialog->ApplyButton()->click();
    auto posted = PostedAfter(50);
    ASSERT_EQ(posted.size(), 1u);  // B waits 200 ms
    EXPECT_EQ(posted[0].wParam, 0x10u);
    EXPECT_EQ(posted[0].lParam, 14074001);
    posted = PostedAfter(300);
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[1].wParam, 0x20u);
    EXPECT_EQ(posted[1].lParam, 7100123);
}

TEST_F(FreqDirect, DesignedSizeIsTheLayoutsAndTheMinimum)
{
    EXPECT_EQ(m_pDialog->size(), m_pDialog->sizeHint());
    EXPECT_EQ(m_pDialog->minimumSize(), m_pDialog->size());
    EXPECT_EQ(m_pDialog->windowTitle(), "Enter Frequency");
}

TEST_F(FreqDirect, ApplyWithOnlyBOrNothing)
{
    m_pDialog->SetFrequencies(0, 7100000);
    m_pDialog->ApplyButton()->click();
    auto posted = PostedAfter(50);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].wParam, 0x20u);
    EXPECT_EQ(posted[0].lParam, 7100000);

    m_pDialog->SetFrequencies(0, 0);
    EXPECT_FALSE(m_pDialog->EditB()->isEnabled());  // B = 0 after a non-zero B
    EXPECT_FALSE(m_pDialog->LabelB()->isEnabled());
    m_pDialog->ApplyButton()->click();
    EXPECT_EQ(PostedAfter(300).size(), 1u);
}

TEST_F(FreqDirect, TypedMegahertzKeepTheirHertz)
{
    m_pDialog->SetFrequencies(14000000, 0);
    TypeInto(m_pDialog->EditA(), "144.300.001");
    EXPECT_EQ(m_pDialog->EditA()->GetFrequency(), 144300001u);
    m_pDialog->ApplyButton()->click();
    const auto posted = PostedAfter(50);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].lParam, 144300001);
}

TEST_F(FreqDirect, TextThatIsNotAFrequencyChangesNothing)
{
    m_pDialog->SetFrequencies(14074000, 7100000);
    const QStringList astrBad{"14.07x", "14,074", "14.074.0001", "5000.000.000", "1..2"};
    for (const QString& strBad : astrBad) {
        m_pDialog->EditA()->setText(strBad);
        EXPECT_FALSE(m_pDialog->EditA()->IsValid()) << strBad.toStdString();
        EXPECT_EQ(m_pDialog->EditA()->GetFrequency(), 0u);
        m_pDialog->ApplyButton()->click();
        EXPECT_TRUE(PostedAfter(260).empty()) << strBad.toStdString();  // neither A nor B
    }
    // Letters cannot be typed at all.
    m_pDialog->SetFrequencies(14074000, 7100000);
    m_pDialog->EditA()->setFocus();
    m_pDialog->EditA()->end(false);
    QTest::keyClicks(m_pDialog->EditA(), "k-");
    EXPECT_EQ(m_pDialog->EditA()->text(), "   14.074.000");
}

TEST_F(FreqDirect, AutoApplyPostsEveryValidChangeButNotSetFrequencies)
{
    m_pDialog->AutoApply()->click();
    ASSERT_TRUE(m_pDialog->AutoApply()->isChecked());
    EXPECT_EQ(RigOptions::ReadInt("CFreqDirect::m_bAuto", -1), 1);
    m_pDialog->SetFrequencies(3573000, 0);
    EXPECT_TRUE(PostedAfter(30).empty());

    m_pDialog->EditA()->setText("3.574");
    m_pDialog->EditA()->setText("3.57z");  // not a frequency: nothing
    m_pDialog->EditA()->setText("0");      // zero: nothing
    const auto posted = PostedAfter(30);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].wParam, 0x10u);
    EXPECT_EQ(posted[0].lParam, 3574000);

    m_pDialog->Track()->click();
    EXPECT_EQ(RigOptions::ReadInt("CFreqDirect::m_bTrack", -1), 1);
    CFreqDirect again(&m_radioView);
    EXPECT_TRUE(again.AutoApply()->isChecked());
    EXPECT_TRUE(again.IsTracking());
}
