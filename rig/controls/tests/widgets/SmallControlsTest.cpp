// The "Full" window's messages, the colour dialog's custom colours and the progress bar's
// click messages.
#include "MessageSink.h"
#include "rig/controls/ControlMessages.h"
#include "rig/controls/RigOptionStore.h"
#include "rig/controls/widgets/SmallControls.h"
#include "station/core/AppServices.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {
size_t FullScreenPosts(CMessageSink& sink)
{
    QApplication::processEvents();
    return sink.Of(ControlMessages::FullScreen()).size();
}
}  // namespace

TEST(FullScreenWindow, EveryWayOutPostsOnce)
{
    CMessageSink main;
    AppServices::SetMainWindow(&main);
    {
        CFullScreen full;
        full.show();
        QTest::keyClick(&full, Qt::Key_F4);
        EXPECT_EQ(FullScreenPosts(main), 1u);
        EXPECT_FALSE(full.isVisible());
        full.show();
        full.Button()->click();
        EXPECT_EQ(FullScreenPosts(main), 2u);
        full.show();
        QTest::keyClick(&full, Qt::Key_Escape);
        EXPECT_EQ(FullScreenPosts(main), 3u);
        full.show();
        full.close();
        EXPECT_EQ(FullScreenPosts(main), 4u);
    }
    EXPECT_EQ(FullScreenPosts(main), 5u);  // destroying posts once more
    AppServices::SetMainWindow(nullptr);
    CFullScreen orphan;  // without a main window nothing is posted (and nothing fails)
    orphan.show();
    QTest::keyClick(&orphan, Qt::Key_F4);
}

TEST(OwnColorDialog, CustomColoursKeptEvenWhenCancelled)
{
    for (int i = 0; i < 16; ++i)
        RigOptions::Remove(QString::asprintf("Custom Colour %u", i));
    {
        COwnColorDialog dlg(MakeColourRef(1, 2, 3));
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(FromQColor(QColorDialog::customColor(i)), 0xFFFFFFu) << i;  // none stored: white
        QColorDialog::setCustomColor(5, ToQColor(MakeColourRef(10, 20, 30)));
        dlg.reject();
    }
    EXPECT_EQ(RigOptions::ReadInt("Custom Colour 5", -1), static_cast<int>(MakeColourRef(10, 20, 30)));
    EXPECT_EQ(RigOptions::ReadInt("Custom Colour 15", -1), 0xFFFFFF);
    RigOptions::WriteInt("Custom Colour 7", static_cast<int>(MakeColourRef(0, 128, 0)));
    COwnColorDialog again(0);
    EXPECT_EQ(FromQColor(QColorDialog::customColor(7)), MakeColourRef(0, 128, 0));
}

TEST(GradientProgress, ClicksPostTheOwnersMessages)
{
    CMessageSink parent;
    auto* pBar = new CGradientProgressCtrl(&parent);
    pBar->resize(100, 16);
    pBar->m_nClickMsg = 0x8001;
    pBar->m_nDoubleClickMsg = 0x8003;
    QTest::mouseClick(pBar, Qt::LeftButton);
    QTest::mouseDClick(pBar, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_GE(parent.Of(0x8001).size(), 1u);
    EXPECT_EQ(parent.Of(0x8003).size(), 1u);
    pBar->m_state.nPosition = 37;
    pBar->m_state.bShowText = true;
    const QImage image = pBar->Render();
    EXPECT_EQ(image.size(), QSize(100, 16));
    EXPECT_EQ(pBar->m_state.nBandCount, 256);
}
