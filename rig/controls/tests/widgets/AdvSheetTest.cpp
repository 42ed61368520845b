// The Advanced Options sheet: pages from panel codes and the user's pages, values asked
// for and shown, moved sliders posted to the radio view, raw mode, the navigation list's
// width change and the stored state.
#include "MessageSink.h"
#include "rig/controls/ControlMessages.h"
#include "rig/controls/RigOptionStore.h"
#include "rig/controls/widgets/AdvSheet.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>

namespace {

const QList<SliderDefinitionRow> kRows{
    {QStringLiteral("IC-7300"), QStringLiteral("Audio-0"), QStringLiteral("AF gain"), 0, 255},
    {QStringLiteral("IC-7300"), QStringLiteral("Audio-1"), QStringLiteral("RF gain"), 0, 255},
    {QStringLiteral("IC-7300"), QStringLiteral("Audio-7"), QStringLiteral("Ignored slot"), 0, 255},
    {QStringLiteral("IC-7300"), QStringLiteral("Tx-0"), QStringLiteral("Power"), 0, 100},
};

class AdvSheetTest : public testing::Test {
protected:
    std::unique_ptr<CAdvSheet> Make()
    {
        auto p = std::make_unique<CAdvSheet>(
            QStringLiteral("IC-7300"), &m_owner, kRows,
            [](int nRow) { return nRow == 0 ? std::optional<int>(200) : std::nullopt; },
            [](int, int v) { return QStringLiteral("%1%").arg(v * 100 / 255); });
        p->SetRadio(&m_frame, &m_view);
        return p;
    }
    CMessageSink m_owner;
    CMessageSink m_frame;
    CMessageSink m_view;
};

TEST_F(AdvSheetTest, PagesValuesAndMovedSliders)
{
    WriteCustomPages(QStringLiteral("IC-7300"), {{QStringLiteral("Mine"), QStringLiteral("Power"), QStringLiteral("Gone")}});
    auto pSheet = Make();
    pSheet->show();
    ASSERT_EQ(pSheet->m_pTabs->count(), 4);  // Audio, Tx, Mine, Customize
    EXPECT_EQ(pSheet->m_pTabs->tabText(0), QStringLiteral("Audio"));
    EXPECT_EQ(pSheet->m_pTabs->tabText(2), QStringLiteral("Mine"));
    EXPECT_EQ(pSheet->m_pTabs->tabText(3), QStringLiteral("Customize"));
    CAdvPageSliders* pAudio = pSheet->m_apPages.at(0);
    EXPECT_EQ(pAudio->m_apGroup[0]->title(), QStringLiteral("AF gain"));
    EXPECT_EQ(pAudio->m_apSlider[0]->value(), 200);
    EXPECT_EQ(pAudio->m_apValue[0]->text(), QStringLiteral("78%"));
    EXPECT_EQ(pAudio->m_anRow[1], 1);
    EXPECT_TRUE(pAudio->m_apGroup[2]->isHidden());
    EXPECT_EQ(pSheet->m_apPages.at(2)->m_anRow[0], 3) << "the user page's slider 1";
    EXPECT_EQ(pSheet->m_apPages.at(2)->m_anRow[1], -1) << "an unknown name is dropped";

    // Rows 1 (RF gain) and 3 (Power, on two pages) had no reported value: asked for.
    std::vector<intptr_t> anAsked;
    for (const RecordedMessage& m : m_frame.Of(ControlMessages::RefreshAdv()))
        anAsked.push_back(m.lParam);
    EXPECT_EQ(anAsked, (std::vector<intptr_t>{1, 3, 3}));

    pSheet->SetSliderValue(1, 51);
    EXPECT_EQ(pAudio->m_apSlider[1]->value(), 51);
    pAudio->m_apSlider[1]->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QApplication::processEvents();
    ASSERT_EQ(m_view.Of(ControlMessages::UpdateAdv()).size(), 1u);
    EXPECT_EQ(m_view.Of(ControlMessages::UpdateAdv()).front().wParam, 52u);
    EXPECT_EQ(m_view.Of(ControlMessages::UpdateAdv()).front().lParam, 1);
}

TEST_F(AdvSheetTest, RawModeNavigationAndStoredState)
{
    RigOptions::WriteInt(QStringLiteral("Advanced Page"), 1);
    auto pSheet = Make();
    pSheet->move(300, 100);
    pSheet->show();
    EXPECT_EQ(pSheet->m_pTabs->currentIndex(), 1);
    EXPECT_TRUE(pSheet->m_bNav);
    EXPECT_TRUE(pSheet->m_pNav->isVisible());
    EXPECT_EQ(pSheet->m_pNav->currentItem()->text(), QStringLiteral("Tx"));
    const QRect rcShown = pSheet->geometry();

    QTest::mouseClick(pSheet->m_pToggleStyle, Qt::LeftButton);
    EXPECT_EQ(pSheet->windowTitle(), QStringLiteral("Advanced Options (Raw Mode)"));
    CAdvPageSliders* pAudio = pSheet->m_apPages.at(0);
    pAudio->m_apSlider[0]->setValue(128);
    pAudio->UpdateValueText(0, 128);
    EXPECT_EQ(pAudio->m_apValue[0]->text(), QStringLiteral("128 (0 to 255)"));
    EXPECT_EQ(RigOptions::ReadInt(QStringLiteral("CAdvSheet::m_bRaw"), -1), 1);

    pSheet->SetNavigation(false);
    EXPECT_EQ(pSheet->geometry().width(), rcShown.width() - CAdvSheet::kNavWidth);
    EXPECT_EQ(pSheet->geometry().left(), rcShown.left() + CAdvSheet::kNavWidth);
    pSheet->SetNavigation(true);
    EXPECT_EQ(pSheet->geometry(), rcShown);
    EXPECT_EQ(RigOptions::ReadInt(QStringLiteral("CAdvSheet::m_bNav"), -1), 1);

    const int nLast = pSheet->m_pTabs->count() - 1;
    pSheet->m_pTabs->setCurrentIndex(nLast);
    EXPECT_EQ(RigOptions::ReadInt(QStringLiteral("Advanced Page"), -1), nLast);
    EXPECT_EQ(pSheet->m_pNav->currentItem()->text(), QStringLiteral("Customize"));
    pSheet->close();
    EXPECT_FALSE(pSheet->isVisible()) << "closing hides";
}

TEST_F(AdvSheetTest, StartPageOutOfRangeAndModelWithoutPanelCodes)
{
    RigOptions::WriteInt(QStringLiteral("Advanced Page"), 42);
    CAdvSheet sheet(QStringLiteral("FT-817"), &m_owner, kRows, {}, {});
    sheet.show();
    EXPECT_EQ(sheet.m_pTabs->count(), 1);
    EXPECT_EQ(sheet.m_pTabs->currentIndex(), 0);
    EXPECT_EQ(sheet.m_pTabs->tabText(0), QStringLiteral("Customize"));
}

}  // namespace
