// The closing window: each stage's label, the bar at stage + 1, and numbers beyond the
// table.
#include "rig/controls/widgets/Closing.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>

namespace {

TEST(Closing, StagesMoveLabelAndBar)
{
    CClosing dlg;
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Closing..."));
    EXPECT_EQ(dlg.m_pProgress->maximum(), 13);
    const std::pair<int, const char*> cases[] = {{0, "DDE Server"}, {4, "WinKey"}, {9, "Web page updates"}, {12, "Logbook"}};
    for (const auto& [nStage, pszLabel] : cases) {
        dlg.SetStage(nStage, 0);
        EXPECT_EQ(dlg.m_pLabel->text(), QString::fromLatin1(pszLabel));
        EXPECT_EQ(dlg.m_pProgress->value(), nStage + 1);
    }
    // Stage 12 fills the bar; a number beyond keeps the label and still waits.
    EXPECT_EQ(dlg.m_pProgress->value(), dlg.m_pProgress->maximum());
    dlg.SetStage(5, 0);
    QElapsedTimer timer;
    timer.start();
    dlg.SetStage(20, 100);
    EXPECT_GE(timer.elapsed(), 95);
    EXPECT_EQ(dlg.m_pLabel->text(), QStringLiteral("Quick Save"));
    EXPECT_EQ(dlg.m_pProgress->value(), 13);
}

}  // namespace
