// Theme application: only the parts supplied are touched, and each takes its code.
#include "rig/controls/widgets/ApplyTheme.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QStyle>
#include <QToolBar>

TEST(ApplyTheme, OnlySuppliedPartsTakeTheirCodes)
{
    const QString strStyleBefore = QApplication::style()->name();
    QToolBar bar;
    CApplyTheme theme(4, 7);
    theme.m_apCommandBars << &bar;
    theme.Apply();
    EXPECT_EQ(bar.property("zlvThemeCode").toInt(), 6);
    EXPECT_EQ(QApplication::style()->name(), strStyleBefore) << "the paint manager was not supplied";

    theme.m_nTheme = 12;  // outside 0 to 9: the fall-back row
    theme.Apply();
    EXPECT_EQ(bar.property("zlvThemeCode").toInt(), 2);

    theme.m_bPaintManager = true;
    theme.m_nTheme = 0;
    theme.Apply();
    EXPECT_EQ(QApplication::style()->name().toLower(), QStringLiteral("windows"));
    EXPECT_EQ(bar.property("zlvThemeCode").toInt(), 0);
    theme.Reset();
    EXPECT_TRUE(theme.m_apCommandBars.isEmpty());
    EXPECT_EQ(theme.m_nTheme, 0);
}
