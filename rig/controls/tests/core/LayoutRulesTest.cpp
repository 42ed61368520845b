// Anchor share rules and the remembered window rectangle, without windows.
#include "rig/controls/ControlAnchor.h"
#include "rig/controls/WindowGeometry.h"

#include <gtest/gtest.h>

TEST(AnchorRules, EveryCodeForSizesAndPositions)
{
    // d = 90 and d = -91 (integer division truncates toward zero).
    const struct {
        int nCode;
        int nSize90, nPos90, nSizeNeg, nPosNeg;
    } cases[] = {
        {0, 0, 0, 0, 0},        {1, 45, 45, -45, -45}, {2, 90, 90, -91, -91},  {3, 0, 0, 0, 0},
        {4, 30, 0, -30, 0},     {5, 60, 0, -60, 0},    {6, 0, 30, 0, -30},     {7, 0, 60, 0, -60},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AnchorSizeChange(c.nCode, 90), c.nSize90) << c.nCode;
        EXPECT_EQ(AnchorPositionChange(c.nCode, 90), c.nPos90) << c.nCode;
        EXPECT_EQ(AnchorSizeChange(c.nCode, -91), c.nSizeNeg) << c.nCode;
        EXPECT_EQ(AnchorPositionChange(c.nCode, -91), c.nPosNeg) << c.nCode;
    }
}

TEST(AnchorRules, PlacementFollowsTheDialogsChangePlusOne)
{
    const QRect rcList(10, 20, 200, 100);
    const QSize sizeDesigned(300, 200);
    // A list {2, 2, 0, 0} and an OK button {0, 0, 0, 2}; the dialog grows by 50 x 50.
    const AnchorPlacement list = PlaceAnchoredControl({1, 2, 2, 0, 0}, rcList, sizeDesigned, QSize(350, 250));
    ASSERT_TRUE(list.size.has_value());
    EXPECT_FALSE(list.position.has_value());
    EXPECT_EQ(*list.size, QSize(251, 151));
    const AnchorPlacement ok = PlaceAnchoredControl({2, 0, 0, 0, 2}, QRect(220, 170, 70, 24), sizeDesigned, QSize(350, 250));
    EXPECT_FALSE(ok.size.has_value());
    ASSERT_TRUE(ok.position.has_value());
    EXPECT_EQ(*ok.position, QPoint(220, 221));
    // Thirds: code 4 in a position and code 6 in a size do nothing, but are still moves.
    const AnchorPlacement thirds = PlaceAnchoredControl({3, 6, 5, 4, 7}, rcList, sizeDesigned, QSize(359, 259));
    EXPECT_EQ(*thirds.size, QSize(200, 100 + 40));
    EXPECT_EQ(*thirds.position, QPoint(10, 20 + 40));
}

TEST(WindowGeometryName, OneOrTwoHexNumbers)
{
    EXPECT_EQ(GeometryValueName(131, 0), "Window Geometry 00000083 00000000");
    EXPECT_EQ(GeometryValueName(131, -1), "Window Geometry 00000083");
    EXPECT_EQ(GeometryValueName(0xABCDEF, 2), "Window Geometry 00ABCDEF 00000002");
    EXPECT_EQ(GeometryValueName(1, -2), "Window Geometry 00000001 FFFFFFFE");
    EXPECT_EQ(FormatGeometryText(QRect(412, 208, 608, 432)), "412,1020,208,640,0");
    EXPECT_EQ(FormatGeometryText(QRect(-30, -5, 10, 10)), "-30,-20,-5,5,0");
}

TEST(WindowGeometryRestore, DecisionTable)
{
    const QRect rcCurrent(50, 60, 300, 200);
    const QRect rcMain(0, 0, 1000, 800);
    const QList<QRect> screens{QRect(0, 0, 1920, 1080)};
    using A = GeometryRestore::Action;
    const struct {
        const char* pszText;
        bool bResizable;
        A eAction;
        QRect rc;
    } cases[] = {
        {"412,1020,208,640,0", true, A::Place, QRect(412, 208, 608, 432)},
        {"412,1020,208,640,7", true, A::Place, QRect(412, 208, 608, 432)},  // fifth number ignored
        {"412,1020,208,640,0", false, A::Place, QRect(412, 208, 300, 200)}, // position only
        {"-1,-1,-1,-1,0", true, A::Place, rcCurrent},                       // every edge kept
        {"-1,500,-1,-1,0", true, A::Place, QRect(50, 60, 450, 200)},
        {"-10,400,-20,300,0", true, A::Place, QRect(0, 0, 410, 320)},       // raised to 0
        {"412,1020,208,640", true, A::Centre, QRect()},                     // four numbers
        {"", true, A::Centre, QRect()},
        {"a,b,c,d,e", true, A::Centre, QRect()},
        {"1,2,3,4,5,6", true, A::Centre, QRect()},
        {"400,400,100,300,0", true, A::Keep, QRect()},                      // no width
        {"400,300,100,300,0", true, A::Keep, QRect()},                      // negative width
        {"990,1200,100,300,0", true, A::Keep, QRect()},                     // 10 px over the main window
        {"2500,2900,100,300,0", true, A::Keep, QRect()},                    // off the main window
    };
    for (const auto& c : cases) {
        const GeometryRestore r = ResolveGeometry(QString::fromLatin1(c.pszText), rcCurrent, c.bResizable, rcMain, screens);
        EXPECT_EQ(r.eAction, c.eAction) << c.pszText;
        if (c.eAction == A::Place) {
            EXPECT_EQ(r.rcWindow, c.rc) << c.pszText;
        }
    }
}

TEST(WindowGeometryRestore, NoMainWindowOrNoScreenUnderTheRectangleKeepsTheDialogWhereItIs)
{
    const QRect rcCurrent(50, 60, 300, 200);
    EXPECT_EQ(ResolveGeometry("100,400,100,300,0", rcCurrent, true, std::nullopt, {QRect(0, 0, 1920, 1080)}).eAction,
              GeometryRestore::Action::Keep);
    // The main window itself was left on a screen that has been removed: a rectangle over
    // it would be out of sight, so it is not taken.
    const QRect rcMainOnGoneScreen(2000, 0, 1000, 800);
    const GeometryRestore r =
        ResolveGeometry("2100,2500,100,300,0", rcCurrent, true, rcMainOnGoneScreen, {QRect(0, 0, 1920, 1080)});
    EXPECT_EQ(r.eAction, GeometryRestore::Action::Keep);
    // The same rectangle with the second screen present is taken.
    EXPECT_EQ(ResolveGeometry("2100,2500,100,300,0", rcCurrent, true, rcMainOnGoneScreen,
                              {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1920, 1080)})
                  .eAction,
              GeometryRestore::Action::Place);
}
