#include "platform/RegistryKey.h"
#include "station/core/AppServices.h"
#include "station/migrate/MigrationFolders.h"
#include "station/profile/SharedStationBlock.h"
#include "station/ui/tests/StationProfiles.h"
#include "station/ui/UserOptions.h"
#include "station/ui/widgets/FreqEditCtrl.h"
#include "station/ui/widgets/MaskEdit.h"
#include "station/ui/widgets/GlobalOptionsSheet.h"
#include "station/ui/widgets/MigrateDialog.h"
#include "station/ui/widgets/MyStationDialog.h"
#include "station/ui/widgets/StationUi.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TestEnvironment.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using platform::CRegistryKey;
using platform::RegistryRoot;

void Type(QWidget& w, const QString& s)
{
    for (QChar c : s) {
        QKeyEvent e(QEvent::KeyPress, c == '.' ? Qt::Key_Period : (c.isDigit() ? Qt::Key_0 + (c.unicode() - '0') : Qt::Key_A),
                    Qt::NoModifier, QString(c));
        QApplication::sendEvent(&w, &e);
    }
}

void LeaveFocus(QWidget& w)
{
    QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&w, &e);
}

// The migration's folders (old 5.x user folder, 6.0 common folder, current and documents
// folders) all under strRoot, laid out as on a real machine.
void UseMigrationFoldersUnder(const QString& strRoot)
{
    MigrationFolderSet f;
    f.strLegacy5x = strRoot + "/roaming/Halvorsk, QX9ZZZ";
    f.strCommon60 = strRoot + "/machine/ZLVLLC/";
    f.strCurrent = strRoot + "/roaming/ZLVLLC/";
    f.strDocuments = strRoot + "/documents/ZLVLLC/";
    SetMigrationFolders(f);
}

void PrepareStations(const QStringList& astrCalls)
{
    stationtest::ClearStationProfiles();
    for (const QString& s : astrCalls) {
        CRegistryKey key;
        key.Create(RegistryRoot::CurrentUser, SharedStation::kProfileKey + "\\" + s);
        key.SetString("Name", "Op");
    }
    MapSharedStationBlock();
    InitialiseStationData(astrCalls);
}

TEST(FrequencyEdit, TypingFocusAndModeOne)
{
    CFreqEditCtrl edit;
    edit.SetDisplayMode(1);
    edit.SetFrequency(14074500);
    EXPECT_EQ(edit.text(), "   14.074");
    LeaveFocus(edit);
    EXPECT_EQ(edit.GetFrequency(), 14074500u);  // the hertz are kept
    edit.SetDisplayMode(2);
    EXPECT_EQ(edit.text(), "   14.074.500");
    edit.clear();
    Type(edit, "3,5x.5");  // the comma and the letter are refused
    EXPECT_EQ(edit.text(), "35.5");
    EXPECT_EQ(edit.GetFrequency(), 35500000u);
    edit.clear();
    Type(edit, "3.5");
    LeaveFocus(edit);
    EXPECT_EQ(edit.text(), "    3.500.000");
    edit.ParseFrequencyText("7,030,500");
    EXPECT_EQ(edit.GetFrequency(), 7030500u);
}

TEST(MaskEdit, TypingANumber)
{
    CMaskEdit edit("##\\.####");
    edit.setCursorPosition(0);
    Type(edit, " 5.");
    EXPECT_EQ(edit.text(), "_5.0000");
    EXPECT_EQ(edit.cursorPosition(), 3);
    Type(edit, "2");
    EXPECT_EQ(edit.text(), "_5.2000");
    CMaskEdit zero("##\\.####");
    zero.setCursorPosition(0);
    Type(zero, "0.");
    EXPECT_EQ(zero.text(), "__.____");
}

TEST(GlobalSettings, PreferencesAndAutoUpdatePagesStoreTheOptions)
{
    PrepareStations({"K1ABC"});
    UserOptions() = UserOptionsValues();
    UserOptions().nMiniDumpMode = 3;
    CGlobalOptionsSheet sheet;
    EXPECT_EQ(sheet.windowTitle(), "Global Settings for K1ABC");
    CUserPrefPage* pPrefs = sheet.Preferences();
    EXPECT_TRUE(pPrefs->Miles()->isChecked());
    EXPECT_EQ(pPrefs->DumpSize()->currentText(), "Small");
    pPrefs->Kilometres()->click();
    EXPECT_EQ(UserOptions().nMetricDistance, 1);
    sheet.Apply();
    UserOptions() = UserOptionsValues();
    ASSERT_EQ(LoadUserOptions(), UserOptionsResult::Done);
    EXPECT_EQ(UserOptions().nMetricDistance, 1);
    EXPECT_EQ(UserOptions().nMiniDumpMode, 3);  // written back as it was

    CAutoUpdatePage* pUpdate = sheet.AutoUpdate();
    pUpdate->Radios()->button(2)->click();
    EXPECT_EQ(UserOptions().nCountryFileUpdateTimer, 604800);
    EXPECT_EQ(pUpdate->UpdateText()->text(), "No Update Downloaded");
    EXPECT_FALSE(pUpdate->UseButton()->isEnabled());
    EXPECT_EQ(pUpdate->RevertText()->text(), "No Backup to Revert");
    EXPECT_FALSE(pUpdate->RevertButton()->isEnabled());
    ReleaseSharedStationBlock();
}

TEST(GlobalSettings, DatabaseVersionCleanupAsksAndKeepsTheCommonFolder)
{
    const QString strRoot = zlvtest::TestRoot() + "/dbversion";
    UseMigrationFoldersUnder(strRoot);
    QDir().mkpath(strRoot + "/machine/ZLVLLC/ZLV Logbook");
    zlvtest::WriteFileBytes(strRoot + "/machine/ZLVLLC/ZLV Logbook/old.sqlite", "db");
    zlvtest::WriteFileBytes(strRoot + "/machine/ZLVLLC/ZLVRemoteSvr.cfg", "cfg");

    CDatabaseVersionPage page;
    EXPECT_EQ(page.Notice()->text(), "No 5.x databases available.");
    EXPECT_FALSE(page.Cleanup5xButton()->isEnabled());
    EXPECT_TRUE(page.Cleanup60Button()->isEnabled());
    QStringList astrAsked;
    AskAnswer eAnswer = AskAnswer::No;
    page.SetAsker([&](const QString& s) {
        astrAsked << s;
        return eAnswer;
    });
    page.OnCleanup60();
    ASSERT_EQ(astrAsked.size(), 1);
    EXPECT_TRUE(astrAsked[0].contains("old.sqlite"));
    EXPECT_TRUE(QFile::exists(strRoot + "/machine/ZLVLLC/ZLV Logbook/old.sqlite"));
    eAnswer = AskAnswer::Yes;
    page.OnCleanup60();
    EXPECT_FALSE(QFile::exists(strRoot + "/machine/ZLVLLC/ZLV Logbook/old.sqlite"));
    EXPECT_EQ(zlvtest::ReadFileBytes(strRoot + "/machine/ZLVLLC/ZLVRemoteSvr.cfg"), "cfg");
    EXPECT_FALSE(page.Cleanup60Button()->isEnabled());
    EXPECT_EQ(page.Notice()->text(), "No 6.0 databases available.");
}

TEST(MigrateWindow, NewInstallationRunsByItselfAndEnds)
{
    const QString strRoot = zlvtest::TestRoot() + "/newinstall";
    UseMigrationFoldersUnder(strRoot);
    qputenv("ODBCINI", (strRoot + "/odbc.ini").toLocal8Bit());
    qputenv("ODBCSYSINI", strRoot.toLocal8Bit());
    EXPECT_TRUE(IsMigrationNeeded());
    CMigrateDialog dialog(0);
    EXPECT_EQ(dialog.TitleLine()->text(), "New Installation.");
    EXPECT_FALSE(dialog.StepButton(0)->isEnabled());
    QTimer::singleShot(5000, &dialog, &QDialog::reject);  // a stuck run fails the test
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_TRUE(QFileInfo(strRoot + "/roaming/ZLVLLC").isDir());
}

TEST(StartUp, FreshInstallationOpensMyStationOnceWithoutTheCallsignBox)
{
    PrepareStations({});
    QStringList astrMessages;
    AppServices::SetUserMessageShower([&](const QString& s) { astrMessages << s; });
    StationLibraryHooks hooks;
    AddStationUiHooks(hooks);
    int nShown = 0;
    auto closeDialog = [&nShown] {
        QTimer::singleShot(0, [&nShown] {
            if (QWidget* p = QApplication::activeModalWidget()) {
                ++nShown;
                EXPECT_EQ(p->windowTitle(), "My Station");
                qobject_cast<QDialog*>(p)->reject();
            }
        });
    };
    for (int i = 0; i < 3; ++i) {
        closeDialog();
        hooks.fnLoadGlobalOptions();
        QApplication::processEvents();
    }
    EXPECT_EQ(nShown, 1);
    EXPECT_TRUE(astrMessages.isEmpty());
    AppServices::SetUserMessageShower(nullptr);
    ReleaseSharedStationBlock();
}

}  // namespace

#include "station/ui/widgets/FolderChooser.h"

#include <QFileDialog>

TEST(FolderChooser, CancelGivesNothing)
{
    QString strResult = "previous";
    QTimer::singleShot(100, [] {
        if (QWidget* p = QApplication::activeModalWidget())
            qobject_cast<QDialog*>(p)->reject();
    });
    EXPECT_FALSE(BrowseForFolder(nullptr, QString(), "Choose", strResult));
    EXPECT_TRUE(strResult.isEmpty());
}

#include <QDropEvent>
#include <QMimeData>

// The drop as the drag-and-drop system delivers it to the box.
struct CDropTarget : CFreqEditCtrl {
    using CFreqEditCtrl::dropEvent;
};

TEST(FrequencyEdit, DroppedTextIsAnnouncedNotParsed)
{
    CDropTarget edit;
    edit.SetFrequency(14074000);
    int nDropped = 0;
    QObject::connect(&edit, &CFreqEditCtrl::TextDropped, [&] { ++nDropped; });
    QMimeData data;
    data.setText("7.030");
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    edit.dropEvent(&drop);
    EXPECT_EQ(edit.text(), "7.030");
    EXPECT_EQ(nDropped, 1);
    EXPECT_EQ(edit.GetFrequency(), 14074000u);  // the owner parses it
    QMimeData image;
    image.setImageData(QImage(2, 2, QImage::Format_RGB32));
    QDropEvent refused(QPointF(5, 5), Qt::CopyAction, &image, Qt::LeftButton, Qt::NoModifier);
    edit.dropEvent(&refused);
    EXPECT_EQ(nDropped, 1);
}

TEST(MaskEdit, BackspaceOverDigitsAndThePoint)
{
    CMaskEdit edit("##\\.####");
    edit.setText("12.3456");
    struct Step {
        int nCaret;
        const char* pszText;
        int nCaretAfter;
    };
    // After a digit: the digit becomes the prompt; just after the point: only the caret moves.
    for (const Step& s : {Step{5, "12.3_56", 4}, Step{3, "12.3_56", 2}, Step{2, "1_.3_56", 1}}) {
        edit.setCursorPosition(s.nCaret);
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QString(QChar(8)));
        QApplication::sendEvent(&edit, &e);
        EXPECT_EQ(edit.text(), s.pszText);
        EXPECT_EQ(edit.cursorPosition(), s.nCaretAfter);
    }
    // A second "." right after the point is ignored.
    edit.setCursorPosition(3);
    Type(edit, ".");
    EXPECT_EQ(edit.cursorPosition(), 3);
}

#include "station/country/CountryObject.h"
#include "station/profile/StationSingleton.h"

TEST(GlobalSettings, CountryNodesListTheLoadedPlugins)
{
    auto pPlugin = std::make_shared<CCountryObject>();
    ASSERT_TRUE(pPlugin->Load(zlvtest::BinaryDir() + "/station/country/testplugins/usa_zip.country"));
    GetStationSingleton().m_aCountryPlugins.push_back(pPlugin);
    CCountriesPage page;
    ASSERT_EQ(page.List()->topLevelItemCount(), 1);
    EXPECT_FALSE(page.List()->topLevelItem(0)->text(0).isEmpty());
    EXPECT_TRUE(page.List()->topLevelItem(0)->text(1).endsWith("usa_zip.country"));
    GetStationSingleton().m_aCountryPlugins.clear();
}
