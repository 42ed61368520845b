// Child dialogs on placeholders with scrolling, and the radio panel's relayout.
#include "rig/controls/ChildScroll.h"
#include "rig/controls/widgets/BaseChildDialog.h"
#include "rig/controls/widgets/BaseDialog.h"
#include "rig/controls/widgets/BaseFormView.h"

#include <QLabel>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {
class CPage : public CBaseChildDialog {
public:
    explicit CPage(int nHeight) : m_nHeight(nHeight) {}
    unsigned GetTemplateId() const override { return 700; }
    QLabel* m_pLast = nullptr;

protected:
    void OnInitDialog() override
    {
        resize(200, m_nHeight);
        m_pLast = new QLabel("last", this);
        m_pLast->setGeometry(10, m_nHeight - 20, 50, 15);
        CBaseChildDialog::OnInitDialog();
    }

private:
    int m_nHeight;
};
}  // namespace

TEST(ChildDialog, FittedOntoThePlaceholderAndScrolled)
{
    QWidget parent;
    parent.resize(400, 400);
    auto* pHolder = new QWidget(&parent);
    pHolder->setGeometry(20, 30, 220, 300);
    CBaseDialog::SetControlId(pHolder, 659);
    CPage page(400);
    page.CreateInPlaceholder(&parent, 659);
    EXPECT_EQ(page.geometry(), QRect(20, 30, 220, 300));
    EXPECT_EQ(page.ScrollRange(), 100);
    EXPECT_EQ(page.m_mapRects.value(0), QRect(0, 0, 200, 400));
    EXPECT_TRUE(page.ScrollBar()->isVisibleTo(&page));
    for (int i = 0; i < 4; ++i)
        page.OnWheel(-120);
    EXPECT_EQ(page.ScrollPosition(), 20);
    EXPECT_EQ(page.m_pLast->y(), 380 - 20);  // the contents moved up
    page.OnVScroll(static_cast<int>(ChildScroll::Code::ThumbTrack), 100);
    EXPECT_EQ(page.ScrollPosition(), 100);
    page.OnWheel(-120);
    EXPECT_EQ(page.ScrollPosition(), 100);  // clipped at the end

    CPage stray(100);
    stray.CreateInPlaceholder(&parent, 9999);  // no such placeholder: stays put
    EXPECT_EQ(stray.pos(), QPoint(0, 0));
}

TEST(FormView, GrowthByQuarters)
{
    CBaseFormView view;
    view.resize(600, 400);
    auto add = [&](int nId, const QRect& rc) {
        auto* p = new QLabel(&view);
        p->setGeometry(rc);
        CBaseDialog::SetControlId(p, nId);
        return p;
    };
    QWidget* pMain = add(1001, QRect(10, 10, 300, 60));
    QWidget* pMeter = add(1016, QRect(10, 80, 200, 20));
    QWidget* pSub = add(1758, QRect(320, 10, 200, 40));
    QWidget* pButton = add(1050, QRect(540, 100, 50, 20));
    QWidget* pBands = add(1000, QRect(10, 120, 500, 200));
    QWidget* apStatus[4] = {add(1120, QRect(10, 330, 100, 15)), add(1121, QRect(120, 330, 100, 15)),
                            add(1122, QRect(230, 330, 100, 15)), add(1123, QRect(340, 330, 100, 15))};
    QWidget* pOther = add(1500, QRect(5, 5, 10, 10));
    view.RecordLayout();

    view.resize(800, 400);  // 200 wider
    view.RepositionControls();
    EXPECT_EQ(pMain->geometry(), QRect(10, 10, 500, 60));
    EXPECT_EQ(pMeter->geometry(), QRect(10, 80, 300, 20));
    EXPECT_EQ(pSub->geometry(), QRect(420, 10, 300, 40));
    EXPECT_EQ(pButton->geometry(), QRect(740, 100, 50, 20));
    EXPECT_EQ(pBands->geometry(), QRect(10, 120, 700, 200));
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(apStatus[c]->geometry(), QRect(10 + 110 * c + 50 * c, 330, 150, 15)) << c;
    EXPECT_EQ(pOther->geometry(), QRect(5, 5, 10, 10));

    view.resize(500, 300);  // smaller than designed: as designed
    view.RepositionControls();
    EXPECT_EQ(pMain->geometry(), QRect(10, 10, 300, 60));
    EXPECT_EQ(apStatus[3]->geometry(), QRect(340, 330, 100, 15));

    view.SetFullWidth(1016);
    view.ExtendBandsDisplay(-50);
    view.resize(700, 440);
    view.RepositionControls();
    EXPECT_EQ(pMeter->geometry(), QRect(10, 80, 300, 20));
    EXPECT_EQ(pBands->geometry(), QRect(10, 120, 600, 150 + 40));
    EXPECT_EQ(apStatus[0]->geometry(), QRect(10, 370, 125, 15));
}
