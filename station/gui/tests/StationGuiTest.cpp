#include "station/gui/StationGui.h"

#include "station/core/AppServices.h"
#include "station/core/QSLMemberLists.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class StationGuiTest : public ::testing::Test {
protected:
    void SetUp() override { InstallStationGui(); }
    void TearDown() override
    {
        AppServices::SetUserMessageShower(nullptr);
        AppServices::SetBusyIndicator(nullptr);
    }
};

}  // namespace

TEST_F(StationGuiTest, BusyScopeShowsTheWaitCursorWhileItLives)
{
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        const AppServices::CBusyScope busy;
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(StationGuiTest, LibraryFailureAppearsInAWarningBox)
{
    QCoreApplication::setApplicationName("ZLV Logbook");
    QString strSeen;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        for (QWidget* pWidget : QApplication::topLevelWidgets()) {
            auto* pBox = qobject_cast<QMessageBox*>(pWidget);
            if (pBox && pBox->isVisible()) {
                strSeen = pBox->windowTitle() + "|" + pBox->text() + "|" +
                          QString::number(static_cast<int>(pBox->icon()));
                pBox->accept();
                timer.stop();
            }
        }
    });
    timer.start(10);

    // A list file that cannot be written: its folder is a plain file.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile blocker(dir.filePath("blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QSLMemberLists lists;
    lists.SetFilePath(dir.filePath("blocked/QSLCall.dat"));
    EXPECT_FALSE(lists.Save(1.0, 2.0, 3.0));
    EXPECT_EQ(strSeen, "ZLV Logbook|Couldn't create the file!|" + QString::number(static_cast<int>(QMessageBox::Warning)));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
