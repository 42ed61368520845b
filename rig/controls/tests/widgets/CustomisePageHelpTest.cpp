// The toolbar-customisation help page: its text, the transparent colour and the theme
// page request.
#include "rig/controls/widgets/CustomisePageHelp.h"
#include "rig/controls/widgets/MagicControls.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

TEST(CustomisePageHelp, TextColourAndThemes)
{
    CCustomisePageHelp page;
    page.show();
    EXPECT_TRUE(page.m_pText->toPlainText().contains(QStringLiteral("transparent colour")));
    EXPECT_FALSE(page.m_pText->toPlainText().contains(QStringLiteral("-#-EOF-#-")));
    const QColor face = page.palette().color(QPalette::Button);
    EXPECT_EQ(page.m_pTransparent->text(),
              QStringLiteral("Transparent RGB = %1,%2,%3").arg(face.red()).arg(face.green()).arg(face.blue()));
    QSignalSpy spy(&page, &CCustomisePageHelp::themesRequested);
    QTest::mouseClick(page.m_pThemes, Qt::LeftButton);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 10);
}
