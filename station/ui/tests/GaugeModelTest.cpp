#include "station/ui/GaugeModel.h"

#include <gtest/gtest.h>

TEST(GaugeModel, AzimuthDial)
{
    CGaugeModel g;
    g.m_fMaximum = 100;
    g.m_fValue = 50;
    g.InitAzimuthDial();
    EXPECT_EQ(g.m_fMinimum, 0.0f);
    EXPECT_EQ(g.m_fMaximum, 360.0f);
    EXPECT_EQ(g.m_fValue, 0.0f);
    EXPECT_EQ(g.m_nReadoutDigits, 3);
    EXPECT_EQ(g.m_strCaption, "Azimuth");
    // Numbers 0 at the top, then 30, 60 ... 330 clockwise; 360 is not written over 0.
    const auto numbers = g.Numbers(400, 388, QPointF(200, 200));
    ASSERT_EQ(numbers.size(), 12u);
    for (size_t i = 0; i < numbers.size(); ++i)
        EXPECT_EQ(numbers[i].strText, QString::number(30 * static_cast<int>(i)));
    EXPECT_NEAR(numbers[0].centre.x(), 200, 1e-6);
    EXPECT_LT(numbers[0].centre.y(), 100);
    EXPECT_GT(numbers[3].centre.x(), 300);  // 90 on the right
    EXPECT_EQ(g.Ticks().size(), 12u * 4 + 1);

    EXPECT_FALSE(g.SetValue(400));
    EXPECT_TRUE(g.SetValue(360));
    EXPECT_FLOAT_EQ(g.NeedleAngle(), 630.0f);  // straight up again
    EXPECT_FALSE(g.SetValue(360));
    EXPECT_TRUE(g.SetValue(7.5f));
    EXPECT_EQ(g.ReadoutText(), "007.5");
    EXPECT_TRUE(g.SetValue(45));
    EXPECT_EQ(g.ReadoutText(), "045.0");
    EXPECT_TRUE(CGaugeModel::SegmentsLit('7') & (1u << 5));  // upper left of the 7
    EXPECT_FALSE(CGaugeModel::SegmentsLit('1') & 1u);
    EXPECT_EQ(CGaugeModel::SegmentsLit('-'), 0x40u);
}

TEST(GaugeModel, ClicksAndGlossiness)
{
    const QRectF face = CGaugeModel::FaceRect(200, 200);
    EXPECT_EQ(face, QRectF(3, 3, 194, 194));
    struct Case {
        QPointF p;
        int n;
    };
    for (const Case& c : {Case{{100, 4}, 0}, Case{{196, 100}, 900}, Case{{100, 196}, 1800}, Case{{4, 100}, 2700},
                          Case{{1, 1}, -1}}) {
        EXPECT_EQ(CGaugeModel::ClickBearingTenths(c.p, face), c.n) << c.p.x() << "," << c.p.y();
    }
    CGaugeModel g;
    g.SetGlossiness(150);
    EXPECT_EQ(g.m_fGlossiness, 100.0f);
    EXPECT_FLOAT_EQ(g.m_fGlareAlpha, 220.0f);
}
