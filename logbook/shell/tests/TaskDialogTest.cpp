// The logbook's message boxes, its dialog base and handing files to the desktop, under
// the offscreen platform: what each box says, which buttons it has, what it returns when
// a user answers it, and the box that closes itself.

#include "logbook/shell/MyXTPDialogBase.h"
#include "logbook/shell/MyXTPTaskDialog.h"
#include "logbook/shell/ShellDocument.h"
#include "logbook/shell/tests/ShellTestSupport.h"
#include "testsupport/ModalWindows.h"
#include "testsupport/TestEnvironment.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using Box = CMyXTPTaskDialog;

// Shows the box, lets fnLook see it while it is up, then presses the button of nId.
int ShowAndAnswer(Box& box, const std::function<void(Box*)>& fnLook, int nId)
{
    zlvtest::OnNextModal<Box>([fnLook, nId](Box* p) {
        fnLook(p);
        if (QPushButton* pButton = p->GetButton(nId))
            pButton->click();
    });
    return box.Show();
}

}  // namespace

TEST(TaskDialog, DeleteConfirmationCountsTheEntriesAndTakesTheOwnersCaption)
{
    const struct {
        int nEntries;
        const char* pszInstruction;
    } aCases[] = {{0, "Delete entries"}, {-3, "Delete entries"}, {1, "Delete 1 entry"}, {7, "Delete 7 entries"}};
    QWidget owner;
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.nEntries);
        owner.setWindowTitle(QStringLiteral("My Logbook"));
        Box box(&owner);
        box.m_nEntries = c.nEntries;
        box.ConfirmDeleteEntries();
        owner.setWindowTitle(QStringLiteral("Renamed later"));
        EXPECT_EQ(box.GetMainInstruction(), QString::fromLatin1(c.pszInstruction));
        EXPECT_EQ(box.GetContent(), QStringLiteral("Really delete the selected entries?"));
        EXPECT_EQ(box.GetMainIcon(), Box::Icon::Information);
        QString strShownTitle;
        bool bHasOk = true;
        const int nResult = ShowAndAnswer(box, [&](Box* p) {
            strShownTitle = p->windowTitle();
            bHasOk = p->GetButton(Box::IDOK) != nullptr;
        }, Box::IDNO);
        EXPECT_EQ(nResult, Box::IDNO);
        EXPECT_EQ(strShownTitle, QStringLiteral("My Logbook"));
        EXPECT_FALSE(bHasOk);
    }
}

TEST(TaskDialog, ErrorWithListWritesEachEntryOnItsOwnIndentedLine)
{
    const struct {
        QStringList astrEntries;
        QString strContent;
    } aCases[] = {
        {{}, QString()},
        {{QStringLiteral("A"), QStringLiteral("B")}, QStringLiteral("Check:\n        A\n        B")},
        {{QStringLiteral("The data source name")}, QStringLiteral("Check:\n        The data source name")},
    };
    for (const auto& c : aCases) {
        Box box(nullptr);
        box.ShowErrorWithList(QStringLiteral("Database"), QStringLiteral("Cannot open"), QString(), c.astrEntries);
        EXPECT_EQ(box.GetContent(), c.strContent);
        EXPECT_EQ(box.GetMainIcon(), Box::Icon::Error);
        EXPECT_EQ(box.GetMainInstruction(), QStringLiteral("Cannot open"));
    }
}

TEST(TaskDialog, DetailsAreaOnlyWithDetailsAndOpenAsEachPresetSays)
{
    const struct {
        const char* pszName;
        std::function<void(Box&)> fnPreset;
        bool bArea;
        bool bOpen;
    } aCases[] = {
        {"error details, none", [](Box& b) { b.ShowErrorDetails(QStringLiteral("T"), QStringLiteral("I"), QString()); }, false, false},
        {"error details", [](Box& b) { b.ShowErrorDetails(QStringLiteral("T"), QStringLiteral("I"), QStringLiteral("SQL state 08001")); }, true, true},
        {"error list with details",
         [](Box& b) { b.ShowErrorWithList(QStringLiteral("T"), QStringLiteral("I"), QStringLiteral("more"), {QStringLiteral("A")}); },
         true, true},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszName);
        Box box(nullptr);
        c.fnPreset(box);
        bool bArea = false;
        bool bOpen = false;
        EXPECT_EQ(ShowAndAnswer(box, [&](Box* p) {
            bArea = p->HasDetailsArea();
            bOpen = p->IsDetailsShown();
        }, Box::IDOK), Box::IDOK);
        EXPECT_EQ(bArea, c.bArea);
        EXPECT_EQ(bOpen, c.bOpen);
    }
}

TEST(TaskDialog, InformationDetailsStartClosedAndOpenOnTheSwitch)
{
    Box box(nullptr);
    bool bOpenAtFirst = true;
    bool bOpenAfterSwitch = false;
    zlvtest::OnNextModal<Box>([&](Box* p) {
        bOpenAtFirst = p->IsDetailsShown();
        for (QPushButton* pButton : p->findChildren<QPushButton*>())
            if (pButton->text() == QStringLiteral("Show details"))
                pButton->click();
        bOpenAfterSwitch = p->IsDetailsShown();
        p->GetButton(Box::IDOK)->click();
    });
    EXPECT_EQ(box.ShowInfoDetails(QStringLiteral("Upload"), QStringLiteral("3 QSOs sent"), QStringLiteral("log")), Box::IDOK);
    EXPECT_FALSE(bOpenAtFirst);
    EXPECT_TRUE(bOpenAfterSwitch);
}

TEST(TaskDialog, ShowingPresetsReturnTheButtonPressed)
{
    const struct {
        const char* pszName;
        std::function<int(Box&)> fnPreset;
        Box::Icon eIcon;
        int nPress;
    } aCases[] = {
        {"error", [](Box& b) { return b.ShowError(QStringLiteral("T"), QStringLiteral("C")); }, Box::Icon::Error, Box::IDOK},
        {"warning", [](Box& b) { return b.ShowWarning(QStringLiteral("T"), QStringLiteral("C")); }, Box::Icon::Warning, Box::IDOK},
        {"info", [](Box& b) { return b.ShowInfo(QStringLiteral("T"), QStringLiteral("C")); }, Box::Icon::Information, Box::IDOK},
        {"yes", [](Box& b) { return b.AskYesNo(QStringLiteral("T"), QStringLiteral("I"), QStringLiteral("C")); }, Box::Icon::Information, Box::IDYES},
        {"no", [](Box& b) { return b.AskYesNo(QStringLiteral("T"), QStringLiteral("I"), QStringLiteral("C")); }, Box::Icon::Information, Box::IDNO},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszName);
        Box box(nullptr);
        QString strTitle;
        QString strContent;
        zlvtest::OnNextModal<Box>([&, nPress = c.nPress](Box* p) {
            strTitle = p->windowTitle();
            if (auto* pLabel = p->findChild<QLabel*>(QStringLiteral("content")))
                strContent = pLabel->text();
            p->GetButton(nPress)->click();
        });
        EXPECT_EQ(c.fnPreset(box), c.nPress);
        EXPECT_EQ(box.GetMainIcon(), c.eIcon);
        EXPECT_EQ(strTitle, QStringLiteral("T"));
        EXPECT_EQ(strContent, QStringLiteral("C"));
    }
}

TEST(TaskDialog, ATimedBoxClosesItselfWithCancelUnlessAnsweredFirst)
{
    {
        Box box(nullptr);
        box.ShowErrorDetails(QStringLiteral("Connection"), QStringLiteral("Retrying"), QString());
        box.m_bTimeout = true;
        box.m_nTimeoutMs = 600;
        int nPosSeen = -1;
        QTimer::singleShot(400, [&] {
            if (auto* p = qobject_cast<Box*>(QApplication::activeModalWidget()))
                nPosSeen = p->GetProgressPos();
        });
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(box.Show(), Box::IDCANCEL);
        EXPECT_GE(timer.elapsed(), 600);
        EXPECT_LT(timer.elapsed(), 5000);
        EXPECT_GE(nPosSeen, 200);
        EXPECT_LE(nPosSeen, 600);
    }
    {
        Box box(nullptr);
        box.ShowErrorDetails(QStringLiteral("Connection"), QStringLiteral("Retrying"), QString());
        box.m_bTimeout = true;
        box.m_nTimeoutMs = 5000;
        EXPECT_EQ(ShowAndAnswer(box, [](Box*) {}, Box::IDOK), Box::IDOK);
    }
}

TEST(TaskDialog, DialogBaseFacesTakeThePanelColourWhileEditsKeepTheirs)
{
    const QColor clrBase = QApplication::palette().color(QPalette::Base);
    CMyXTPDialogBase::SetPanelColour(QColor(200, 210, 230));
    CMyXTPDialogBase dialog;
    auto* pEdit = new QLineEdit(&dialog);
    auto* pList = new QListWidget(&dialog);
    EXPECT_EQ(dialog.palette().color(QPalette::Window), QColor(200, 210, 230));
    EXPECT_EQ(dialog.palette().color(QPalette::Button), QColor(200, 210, 230));
    EXPECT_EQ(pEdit->palette().color(QPalette::Base), clrBase);
    EXPECT_EQ(pList->palette().color(QPalette::Base), clrBase);
    CMyXTPDialogBase::SetPanelColour(QColor());
}

TEST(ShellDocument, OpeningHandsTheFileToTheDesktopOrShowsWhyNot)
{
    const QString strFile = zlvtest::TestRoot() + QStringLiteral("/QSL card.txt");
    {
        QFile file(strFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("card\n");
    }
    const QString strMissing = zlvtest::TestRoot() + QStringLiteral("/no such file.txt");
    const QString kNoProgram = QStringLiteral("No application is associated with the specified file for this operation.");
    const QString kNoFile = QStringLiteral("The system cannot find the file specified.");
    enum class Opener { Works, Fails, Absent };
    const struct {
        const char* pszName;
        Opener eOpener;
        QString strPath;
        bool bEdit;
        bool bResult;
        QString strReason;
    } aCases[] = {
        {"opened", Opener::Works, strFile, false, true, QString()},
        {"edited", Opener::Works, strFile, true, true, QString()},
        {"no opener", Opener::Absent, strFile, false, false, kNoProgram},
        {"opener finds no program", Opener::Fails, strFile, false, false, kNoProgram},
        {"missing file", Opener::Works, strMissing, false, false, kNoFile},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszName);
        std::unique_ptr<shelltest::CFakeOpener> pOpener;
        std::unique_ptr<shelltest::CNoOpener> pNone;
        if (c.eOpener == Opener::Absent)
            pNone = std::make_unique<shelltest::CNoOpener>();
        else
            pOpener = std::make_unique<shelltest::CFakeOpener>(c.eOpener == Opener::Works ? 0 : 3);
        shelltest::BoxSeen seen;
        if (!c.bResult)
            shelltest::AnswerNextBox(seen);
        const bool bResult = c.bEdit ? ShellEditDocument(nullptr, c.strPath) : ShellOpenDocument(nullptr, c.strPath);
        EXPECT_EQ(bResult, c.bResult);
        EXPECT_EQ(seen.bShown, !c.bResult);
        if (!c.bResult) {
            EXPECT_EQ(seen.strTitle, QStringLiteral("Error"));
            EXPECT_EQ(seen.strContent, QStringLiteral("Error displaying \"%1\" -\n \n%2").arg(c.strPath, c.strReason));
        }
        if (c.eOpener == Opener::Works && c.bResult) {
            EXPECT_EQ(pOpener->Opened(), QStringList{c.strPath});
        }
        if (c.strPath == strMissing) {
            EXPECT_TRUE(pOpener->Opened().isEmpty());
        }
        QApplication::processEvents();
    }
}

TEST(TaskDialog, ALinkInTheTextGoesToTheDesktop)
{
    shelltest::CFakeOpener opener;
    Box box(nullptr);
    zlvtest::OnNextModal<Box>([](Box* p) {
        auto* pLabel = p->findChild<QLabel*>(QStringLiteral("content"));
        if (pLabel)
            emit pLabel->linkActivated(QStringLiteral("https://example.org/help"));
        p->GetButton(Box::IDOK)->click();
    });
    box.ShowInfo(QStringLiteral("Help"), QStringLiteral("See <a href=\"https://example.org/help\">the help pages</a>."));
    EXPECT_EQ(opener.Opened(), QStringList{QStringLiteral("https://example.org/help")});
}
