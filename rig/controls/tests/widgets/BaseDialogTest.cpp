// Dialog base: anchored controls at several sizes, the minimum size, the remembered
// geometry through the option store (also when its screen is gone), tooltips and the
// command-update tick.
#include "rig/controls/RigOptionStore.h"
#include "rig/controls/widgets/BaseDialog.h"
#include "station/core/AppServices.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QToolBar>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr uint32_t kTemplate = 131;
const QString kValueName = QStringLiteral("Window Geometry 00000083 00000000");

// A dialog with one control per rule code k (0 to 7), anchored {k, k, k, k}, placed at
// (10 + 30k, 10 + 15k) with size 20 x 12 on a 300 x 200 design.
class CAnchoredDialog : public CBaseDialog {
public:
    explicit CAnchoredDialog(QWidget* pParent = nullptr) : CBaseDialog(kTemplate, pParent)
    {
        resize(300, 200);
        std::vector<ControlAnchor> aAnchors;
        for (int k = 0; k < 8; ++k) {
            auto* pControl = new QLabel(QString::number(k), this);
            pControl->setGeometry(10 + 30 * k, 10 + 15 * k, 20, 12);
            SetControlId(pControl, 1000 + k);
            aAnchors.push_back({1000 + k, k, k, k, k});
        }
        SetAnchors(aAnchors.data(), static_cast<int>(aAnchors.size()));
    }
};

class BaseDialog : public testing::Test {
protected:
    void SetUp() override
    {
        RigOptions::Remove(kValueName);
        m_pMain = std::make_unique<QWidget>();
        m_pMain->setGeometry(0, 0, 780, 580);
        AppServices::SetMainWindow(m_pMain.get());
    }
    void TearDown() override { AppServices::SetMainWindow(nullptr); }
    std::unique_ptr<QWidget> m_pMain;
};

}  // namespace

TEST_F(BaseDialog, AnchoredControlsFollowEveryRuleCode)
{
    CAnchoredDialog dlg;
    dlg.show();
    ASSERT_TRUE(dlg.IsLayoutReady());
    // Change d = new size - designed size + 1. Per code k: size change and move.
    const struct {
        QSize size;
        int anSize[8];  // width change (= height change: both grow by the same d)
        int anMove[8];
    } cases[] = {
        {QSize(390, 290), {0, 45, 91, 0, 30, 60, 0, 0}, {0, 45, 91, 0, 0, 0, 30, 60}},
        {QSize(331, 231), {0, 16, 32, 0, 10, 21, 0, 0}, {0, 16, 32, 0, 0, 0, 10, 21}},
        {QSize(300, 200), {0, 0, 1, 0, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 0, 0, 0}},
        {QSize(600, 500), {0, 150, 301, 0, 100, 200, 0, 0}, {0, 150, 301, 0, 0, 0, 100, 200}},
    };
    for (const auto& c : cases) {
        dlg.resize(c.size);
        ASSERT_EQ(dlg.size(), c.size);
        for (int k = 0; k < 8; ++k) {
            const QWidget* p = dlg.GetDlgItem(1000 + k);
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->geometry(), QRect(10 + 30 * k + c.anMove[k], 10 + 15 * k + c.anMove[k], 20 + c.anSize[k],
                                           12 + c.anSize[k]))
                << "code " << k << " at " << c.size.width() << "x" << c.size.height();
        }
    }
    // Width and height follow their own change.
    dlg.resize(360, 200);
    EXPECT_EQ(dlg.GetDlgItem(1002)->geometry(), QRect(10 + 60 + 61, 10 + 30 + 1, 20 + 61, 12 + 1));
}

TEST_F(BaseDialog, CannotBeMadeSmallerThanItsDesign)
{
    CAnchoredDialog dlg;
    dlg.show();
    dlg.resize(100, 80);
    EXPECT_EQ(dlg.size(), QSize(300, 200));
}

TEST_F(BaseDialog, GeometrySavedAsTextAndRestoredByTheNextDialog)
{
    QRect rcFrame;
    {
        CAnchoredDialog dlg;
        dlg.show();  // nothing stored: centred, and from now on it saves
        EXPECT_TRUE(dlg.IsGeometryRestored());
        dlg.move(120, 80);
        dlg.resize(400, 300);
        rcFrame = dlg.frameGeometry();  // the window rectangle, frame included
    }
    // Left, right, top, bottom of the window rectangle and 0.
    EXPECT_EQ(RigOptions::ReadString(kValueName), QStringLiteral("%1,%2,%3,%4,0")
                                                      .arg(rcFrame.left())
                                                      .arg(rcFrame.left() + rcFrame.width())
                                                      .arg(rcFrame.top())
                                                      .arg(rcFrame.top() + rcFrame.height()));

    CAnchoredDialog again;
    again.show();
    EXPECT_EQ(again.frameGeometry(), rcFrame);
    EXPECT_EQ(again.size(), QSize(400, 300));
    // The restored size lays the controls out as a resize would.
    EXPECT_EQ(again.GetDlgItem(1002)->geometry().size(), QSize(20 + 101, 12 + 101));
}

TEST_F(BaseDialog, RectangleOnAScreenThatIsGoneComesBackVisible)
{
    const QRect rcScreen = QGuiApplication::primaryScreen()->availableGeometry();
    // Saved on a second screen to the right that is no longer there; the main window was
    // moved along with it.
    m_pMain->setGeometry(rcScreen.right() + 100, 0, 780, 580);
    RigOptions::WriteString(kValueName, QStringLiteral("%1,%2,100,400,0")
                                            .arg(rcScreen.right() + 200)
                                            .arg(rcScreen.right() + 600));
    CAnchoredDialog dlg;
    dlg.move(40, 30);
    dlg.show();
    EXPECT_TRUE(dlg.frameGeometry().intersects(rcScreen));
    EXPECT_EQ(dlg.pos(), QPoint(40, 30));
}

TEST_F(BaseDialog, MalformedTextCentresAndNeverRestoredNeverSaves)
{
    RigOptions::WriteString(kValueName, "412,1020,208,640");
    {
        CAnchoredDialog dlg(m_pMain.get());
        dlg.setWindowFlag(Qt::Window);
        dlg.show();
        EXPECT_EQ(dlg.frameGeometry().center(), m_pMain->frameGeometry().center());
    }
    RigOptions::Remove(kValueName);
    {
        CAnchoredDialog dlg;
        dlg.m_bRestoreOnStart = false;
        dlg.show();
        dlg.resize(500, 400);
        dlg.move(10, 10);
    }
    EXPECT_FALSE(RigOptions::Exists(kValueName));
}

TEST_F(BaseDialog, VariantMinusOneUsesTheOneNumberName)
{
    RigOptions::Remove("Window Geometry 00000083");
    {
        CAnchoredDialog dlg;
        dlg.m_nGeometryVariant = -1;
        dlg.show();
        dlg.resize(310, 210);
    }
    EXPECT_TRUE(RigOptions::Exists("Window Geometry 00000083"));
    EXPECT_FALSE(RigOptions::Exists("Window Geometry 00000083 FFFFFFFF"));
}

TEST_F(BaseDialog, TooltipIsTheSecondPartOfThePromptText)
{
    CBaseDialog::SetPromptText(5001, "Connect to the radio\nConnect");
    CBaseDialog::SetPromptText(5002, "Only a status text");
    CBaseDialog::SetPromptText(5003, QString("S\n") + QString(100, QLatin1Char('x')));
    EXPECT_EQ(CBaseDialog::TooltipText(5001), "Connect");
    EXPECT_EQ(CBaseDialog::TooltipText(5002), "");
    EXPECT_EQ(CBaseDialog::TooltipText(5003).size(), 80);
    EXPECT_EQ(CBaseDialog::TooltipText(5999), "");
    EXPECT_EQ(CBaseDialog::TooltipText(0), "");
}

namespace {
class CToolbarDialog : public CAnchoredDialog {
public:
    using CAnchoredDialog::CAnchoredDialog;
    int m_nUpdates = 0;

protected:
    bool OnUpdateCommand(int nId, QAction* pAction) override
    {
        if (nId != 1)
            return false;
        ++m_nUpdates;
        pAction->setEnabled(true);
        return true;
    }
};
}  // namespace

TEST_F(BaseDialog, ToolbarMovesControlsAndTickDisablesCommandsWithoutHandler)
{
    CToolbarDialog dlg;
    dlg.show();
    auto* pHandled = new QAction("Handled", &dlg);
    pHandled->setData(1);
    auto* pUnhandled = new QAction("Unhandled", &dlg);
    pUnhandled->setData(2);
    const QRect rcBefore = dlg.GetDlgItem(1000)->geometry();
    const QRect rcShrinkBefore = dlg.GetDlgItem(1001)->geometry();
    dlg.CreateToolbar({pHandled, pUnhandled}, {1000}, {1001});
    ASSERT_NE(dlg.ToolBar(), nullptr);
    const int nOffset = dlg.ToolbarOffset();
    EXPECT_EQ(nOffset, dlg.ToolBar()->height() + 4);
    EXPECT_EQ(dlg.GetDlgItem(1000)->geometry(), rcBefore.translated(0, nOffset));
    EXPECT_EQ(dlg.GetDlgItem(1001)->geometry().top(), rcShrinkBefore.top() + nOffset);
    EXPECT_EQ(dlg.GetDlgItem(1001)->geometry().bottom(), rcShrinkBefore.bottom());
    EXPECT_TRUE(pHandled->isEnabled());
    EXPECT_FALSE(pUnhandled->isEnabled());
    const int nUpdates = dlg.m_nUpdates;
    QElapsedTimer timer;
    timer.start();
    while (dlg.m_nUpdates < nUpdates + 2 && timer.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_GE(dlg.m_nUpdates, nUpdates + 2);  // every 250 ms
}

TEST_F(BaseDialog, MovesAreSavedOnceTwoSecondsAfterTheLast)
{
    CAnchoredDialog dlg;
    dlg.show();
    RigOptions::Remove(kValueName);
    QElapsedTimer timer;
    timer.start();
    dlg.move(100, 100);
    QApplication::processEvents();
    dlg.move(110, 100);
    QApplication::processEvents();
    dlg.move(130, 90);
    QApplication::processEvents();
    while (!RigOptions::Exists(kValueName) && timer.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_GE(timer.elapsed(), 1900);
    const QRect rc = dlg.frameGeometry();
    EXPECT_EQ(RigOptions::ReadString(kValueName),
              QStringLiteral("130,%1,90,%2,0").arg(130 + rc.width()).arg(90 + rc.height()));
}

TEST_F(BaseDialog, MaximisedDialogNeverSaves)
{
    CAnchoredDialog dlg;
    dlg.show();
    dlg.showMaximized();
    QApplication::processEvents();
    ASSERT_TRUE(dlg.isMaximized());
    RigOptions::Remove(kValueName);
    dlg.SaveGeometry(0);
    EXPECT_FALSE(RigOptions::Exists(kValueName));
    dlg.showMinimized();
    ASSERT_TRUE(dlg.isMinimized());
    dlg.SaveGeometry(0);
    EXPECT_FALSE(RigOptions::Exists(kValueName));
    dlg.showNormal();
    dlg.SaveGeometry(0);
    EXPECT_TRUE(RigOptions::Exists(kValueName));
}
