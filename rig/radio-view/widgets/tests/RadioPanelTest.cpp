// The panel window built for a model: what it shows, and what a click, a menu choice or a
// slider move reports.

#include "rig/radio-view/widgets/RadioPanel.h"
#include "rig/requests/DropdownTables.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSlider>
#include <gtest/gtest.h>

namespace {

std::array<QStringList, 6> Ts2000Sliders()
{
    std::array<QStringList, 6> aLayouts;
    aLayouts[0] = ReadSliderLayout("TS-2000", 0);
    return aLayouts;
}

class RadioPanelTest : public testing::Test {
protected:
    void Build(const PanelLayoutOptions& layout = {})
    {
        m_panel.BuildPanel(BuildPanelPlan("TS-2000", layout, {}, {}, Ts2000Sliders()), 0);
        m_panel.resize(1000, 500);
        m_panel.show();
    }
    CRadioPanel m_panel;
};

}  // namespace

TEST_F(RadioPanelTest, ShowsTheModelsButtonsDropdownsAndSliders)
{
    Build();
    const PanelPlan& plan = m_panel.Plan();
    for (int i = 0; i < 12 + 30; ++i) {
        if (plan.aPlaces[i].strName.isEmpty())
            continue;
        QPushButton* pButton = m_panel.ButtonByName(plan.aPlaces[i].strName);
        ASSERT_NE(pButton, nullptr) << qPrintable(plan.aPlaces[i].strName);
        EXPECT_TRUE(pButton->isVisible()) << qPrintable(plan.aPlaces[i].strName);
        EXPECT_EQ(pButton->text(), plan.aPlaces[i].strName);
    }
    for (const char* pszDropdown : {"Mode", "RX Filter", "Offset"}) {
        QPushButton* pButton = m_panel.ButtonByName(pszDropdown);
        ASSERT_NE(pButton, nullptr) << pszDropdown;
        EXPECT_TRUE(pButton->isVisible());
    }
    // Default slider layout 0 of the model: every slider the model defines is shown.
    for (const QString& strName : ReadSliderLayout("TS-2000", 0)) {
        QSlider* pSlider = m_panel.SliderByName(strName);
        ASSERT_NE(pSlider, nullptr) << qPrintable(strName);
        EXPECT_TRUE(pSlider->isVisible());
    }
    EXPECT_EQ(m_panel.SliderByName("RF power")->maximum(), 100);
    EXPECT_EQ(m_panel.SliderByName("RF power")->minimum(), 5);
    EXPECT_FALSE(m_panel.NextLayoutButton()->isVisible());  // only layout 0 is defined
    EXPECT_TRUE(m_panel.SubDisplay()->isVisible());         // second receiver
}

TEST_F(RadioPanelTest, HiddenDropdownsAreStillFoundByName)
{
    PanelLayoutOptions layout;
    layout.bHide = true;
    Build(layout);
    QPushButton* pMode = m_panel.ButtonByLowerName("mode");
    ASSERT_NE(pMode, nullptr);
    EXPECT_FALSE(pMode->isVisible());
}

TEST_F(RadioPanelTest, ClickRequestsTheOppositeOfTheShownState)
{
    Build();
    QSignalSpy spy(&m_panel, &CRadioPanel::ButtonPressed);
    QPushButton* pNb = m_panel.ButtonByName("NB");
    ASSERT_NE(pNb, nullptr);
    pNb->click();
    m_panel.SetButtonState("NB", true);
    EXPECT_TRUE(m_panel.IsButtonOn("NB"));
    pNb->click();
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy[0], QVariantList({"NB", true}));
    EXPECT_EQ(spy[1], QVariantList({"NB", false}));

    // A caption with a second line is pressed under its first line.
    pNb->setText("NB\n2");
    pNb->click();
    EXPECT_EQ(spy[2], QVariantList({"NB", false}));
    EXPECT_EQ(m_panel.ButtonStatusList().split(',').filter(QRegularExpression("^NB=")), QStringList{"NB=On"});
}

TEST_F(RadioPanelTest, DropdownMenuListsOptionsSeparatorsSelectAndClose)
{
    Build();
    QStringList lstOptions;
    GetDropdownOptions("TS-2000", "Mode", lstOptions);
    QSignalSpy spyChosen(&m_panel, &CRadioPanel::DropdownChosen);
    QSignalSpy spySelect(&m_panel, &CRadioPanel::DropdownSelectWindow);
    // The caption "Mode: USB" still opens the Mode menu.
    m_panel.SetDropdownValue("Mode", "USB");
    EXPECT_EQ(m_panel.ButtonByName("Mode")->text(), "Mode: USB");
    QMenu* pMenu = m_panel.BuildDropdownMenu(CRadioPanel::DropdownNameOfCaption("Mode: USB"));
    QStringList lstTexts;
    for (QAction* pAction : pMenu->actions())
        lstTexts << (pAction->isSeparator() ? QString("-") : pAction->text());
    QStringList lstExpected{"Mode"};
    for (const QString& strOption : lstOptions)
        lstExpected << (strOption.isEmpty() ? QString("-") : strOption);
    lstExpected << "-" << "Select..." << "Close";
    // The section title is shown as a separator-styled entry carrying the name.
    EXPECT_EQ(lstTexts.mid(1), lstExpected.mid(1)) << qPrintable(lstTexts.join('|'));
    const int nIndex = static_cast<int>(lstOptions.indexOf("CW"));
    ASSERT_GE(nIndex, 0);
    for (QAction* pAction : pMenu->actions()) {
        if (pAction->text() == "CW" || pAction->text() == "Select..." || pAction->text() == "Close")
            pAction->trigger();
    }
    ASSERT_EQ(spyChosen.count(), 1);
    EXPECT_EQ(spyChosen[0], QVariantList({"Mode", nIndex}));
    ASSERT_EQ(spySelect.count(), 1);
    EXPECT_EQ(spySelect[0][0].toString(), "Mode");
    delete pMenu;
}

TEST_F(RadioPanelTest, SliderMoveReportsNameAndValue)
{
    Build();
    QSignalSpy spy(&m_panel, &CRadioPanel::SliderMoved);
    QSlider* pSlider = m_panel.SliderByName("RF gain");
    ASSERT_NE(pSlider, nullptr);
    pSlider->triggerAction(QAbstractSlider::SliderPageStepAdd);
    ASSERT_TRUE(spy.wait(2000));
    EXPECT_EQ(spy[0][0].toString(), "RF gain");
    EXPECT_EQ(spy[0][1].toInt(), pSlider->value());
    EXPECT_GT(pSlider->value(), 0);
}
