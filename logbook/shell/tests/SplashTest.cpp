// The splash window, the painting of the empty MDI area and the start-up's choice of the
// splash, under the offscreen platform.

#include "logbook/shell/FontDC.h"
#include "logbook/shell/LogbookApp.h"
#include "logbook/shell/MainFrame.h"
#include "logbook/shell/MdiBackgroundArea.h"
#include "logbook/shell/ShellBitmaps.h"
#include "logbook/shell/SplashWnd.h"
#include "station/profile/ZLVVersionInfo.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// A main window that counts the key presses reaching it.
class CCountingWindow : public QWidget {
public:
    int m_nKeys = 0;

protected:
    void keyPressEvent(QKeyEvent* pEvent) override
    {
        ++m_nKeys;
        pEvent->accept();
    }
};

// Sets version values of the program while it lives.
class CVersionValues {
public:
    explicit CVersionValues(const std::map<QString, QString>& mapValues)
    {
        for (const auto& [strName, strValue] : mapValues) {
            m_mapOld[strName] = ProgramVersionValues().value(strName);
            SetProgramVersionValue(strName, strValue);
        }
    }
    ~CVersionValues()
    {
        for (const auto& [strName, strValue] : m_mapOld)
            SetProgramVersionValue(strName, strValue);
    }

private:
    std::map<QString, QString> m_mapOld;
};

void PressKey(QWidget* pTarget)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(pTarget, &press);
}

bool PressMouse(QWidget* pTarget, Qt::MouseButton eButton)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), pTarget->mapToGlobal(QPointF(5, 5)), eButton, eButton,
                      Qt::NoModifier);
    return QApplication::sendEvent(pTarget, &press);
}

}  // namespace

TEST(Splash, DisabledShowsNothing)
{
    CCountingWindow main;
    main.show();
    CSplashWnd::EnableSplashScreen(false);
    CSplashWnd::ShowSplashScreen(&main);
    EXPECT_EQ(CSplashWnd::GetSplashWnd(), nullptr);
}

TEST(Splash, AKeyPressClosesItAndDoesNotReachTheMainWindow)
{
    CCountingWindow main;
    main.setGeometry(100, 100, 1000, 800);
    main.show();
    CSplashWnd::EnableSplashScreen(true);
    CSplashWnd::ShowSplashScreen(&main);
    CSplashWnd* pSplash = CSplashWnd::GetSplashWnd();
    ASSERT_NE(pSplash, nullptr);
    EXPECT_TRUE(pSplash->isVisible());
    EXPECT_EQ(pSplash->size(), QSize(650, 470));
    EXPECT_LE((pSplash->geometry().center() - main.frameGeometry().center()).manhattanLength(), 2);
    // Shown once only.
    CSplashWnd::ShowSplashScreen(&main);
    EXPECT_EQ(CSplashWnd::GetSplashWnd(), pSplash);

    PressKey(&main);
    EXPECT_EQ(main.m_nKeys, 0);
    EXPECT_EQ(CSplashWnd::GetSplashWnd(), nullptr);
    PressKey(&main);
    EXPECT_EQ(main.m_nKeys, 1);
    CSplashWnd::EnableSplashScreen(false);
}

TEST(Splash, MouseButtonPressesCloseItOtherEventsPass)
{
    CCountingWindow main;
    main.show();
    CSplashWnd::EnableSplashScreen(true);
    const struct {
        Qt::MouseButton eButton;
        bool bCloses;
    } aCases[] = {{Qt::LeftButton, true}, {Qt::RightButton, true}, {Qt::MiddleButton, true}, {Qt::BackButton, false}};
    for (const auto& c : aCases) {
        SCOPED_TRACE(static_cast<int>(c.eButton));
        CSplashWnd::ShowSplashScreen(&main);
        ASSERT_NE(CSplashWnd::GetSplashWnd(), nullptr);
        PressMouse(&main, c.eButton);
        EXPECT_EQ(CSplashWnd::GetSplashWnd() == nullptr, c.bCloses);
        CSplashWnd::HideSplashScreen();
    }
    CSplashWnd::EnableSplashScreen(false);
}

TEST(Splash, VersionLineHasTheSpecialBuildOnlyWhenThereIsOne)
{
    EXPECT_EQ(CSplashWnd::VersionLine(QStringLiteral("6.2.1"), QString()), QStringLiteral("Version 6.2.1"));
    EXPECT_EQ(CSplashWnd::VersionLine(QStringLiteral("6.2.1"), QStringLiteral("beta 3")),
              QStringLiteral("Version 6.2.1 beta 3"));
}

TEST(Splash, LinesShrinkUntilTheyFitTheirBoxes)
{
    const QString strFace = QStringLiteral("Tahoma");
    const struct {
        const char* pszText;
        int nStart;
        bool bBold;
        QSize sizeBox;
    } aCases[] = {
        {"Logbook", 64, true, QSize(650, 42)},
        {"Version 6.2.1 beta 3", 12, false, QSize(650, 26)},
        {"Copyright (C) 2026 a very long legal notice that cannot fit a narrow box at all", 8, false, QSize(650, 16)},
        {"Logbook", 64, true, QSize(650, 2000)},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszText);
        const QString strText = QString::fromLatin1(c.pszText);
        const int nSize = CSplashWnd::FitPointSize(strText, strFace, c.nStart, c.bBold, c.sizeBox);
        ASSERT_GE(nSize, 0);
        ASSERT_LE(nSize, c.nStart);
        const auto fnFits = [&](int nPoints) {
            const QFontMetrics metrics(QFont(strFace, nPoints, c.bBold ? QFont::Bold : QFont::Normal));
            return metrics.horizontalAdvance(strText) < c.sizeBox.width() && metrics.height() < c.sizeBox.height();
        };
        if (nSize > 0) {
            EXPECT_TRUE(fnFits(nSize));
        }
        for (int nLarger = nSize + 1; nLarger <= c.nStart; ++nLarger)
            EXPECT_FALSE(fnFits(nLarger)) << nLarger;
    }
    EXPECT_EQ(CSplashWnd::FitPointSize(QStringLiteral("Logbook"), strFace, 64, true, QSize(1, 1)), 0);
}

TEST(Splash, ThePictureCarriesTheThreeLines)
{
    CVersionValues values({{QStringLiteral("ProductName"), QStringLiteral("Logbook")},
                           {QStringLiteral("ProductVersion"), QStringLiteral("6.2.1")},
                           {QStringLiteral("LegalCopyright"), QStringLiteral("Copyright 2026")}});
    CSplashWnd::EnableSplashScreen(true);
    CSplashWnd::ShowSplashScreen(nullptr);
    CSplashWnd* pSplash = CSplashWnd::GetSplashWnd();
    ASSERT_NE(pSplash, nullptr);
    const QImage plain = LoadShellBitmap(ShellBitmap::Splash).toImage();
    const QImage drawn = pSplash->GetPicture().toImage();
    // Each line changes pixels inside its own box only.
    const QRect aBoxes[] = {QRect(0, 356, 650, 42), QRect(0, 404, 650, 26), QRect(0, 440, 650, 16)};
    for (const QRect& rcBox : aBoxes) {
        int nChanged = 0;
        for (int y = rcBox.top(); y <= rcBox.bottom(); ++y)
            for (int x = rcBox.left(); x <= rcBox.right(); ++x)
                nChanged += plain.pixel(x, y) != drawn.pixel(x, y);
        EXPECT_GT(nChanged, 20) << rcBox.top();
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_GT(pSplash->GetLineSizes()[i], 0);
    EXPECT_LT(pSplash->GetLineSizes()[0], 64);
    CSplashWnd::HideSplashScreen();
    CSplashWnd::EnableSplashScreen(false);
}

TEST(MdiBackground, VersionLinesFollowTheVersionValues)
{
    const struct {
        const char* pszSpecial;
        const char* pszLegal;
        bool bLegal;
        QStringList astrLines;
    } aCases[] = {
        {"", "Copyright 2026", false, {QStringLiteral(" "), QStringLiteral("Version 6.2.1")}},
        {"beta 3", "Copyright 2026", false, {QStringLiteral(" "), QStringLiteral("Version 6.2.1"), QStringLiteral("beta 3")}},
        {"", "Copyright 2026", true,
         {QStringLiteral(" "), QStringLiteral("Version 6.2.1"), QStringLiteral(" "), QStringLiteral("Copyright 2026")}},
        {"beta 3", "", true, {QStringLiteral(" "), QStringLiteral("Version 6.2.1"), QStringLiteral("beta 3"), QStringLiteral(" ")}},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszSpecial);
        CVersionValues values({{QStringLiteral("ProductVersion"), QStringLiteral("6.2.1")},
                               {QStringLiteral("SpecialBuild"), QString::fromLatin1(c.pszSpecial)},
                               {QStringLiteral("LegalCopyright"), QString::fromLatin1(c.pszLegal)}});
        CFontDC fontDC;
        fontDC.BuildVersionLines(c.bLegal);
        EXPECT_EQ(fontDC.GetLines(), c.astrLines);
    }
}

TEST(MdiBackground, ThePictureIsCentredEvenInASmallerWindow)
{
    QPixmap picture;
    ASSERT_TRUE(CFontDC::LoadBackgroundBitmap(picture));
    const QSize sizePicture = LoadShellBitmap(ShellBitmap::MdiBackground).size();
    QWidget window;
    const struct {
        int nWidth;
        int nHeight;
        bool bText;
    } aCases[] = {{800, 600, true}, {100, 80, true}, {800, 600, false}};
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.nWidth);
        QImage image(c.nWidth, c.nHeight, QImage::Format_ARGB32);
        image.fill(Qt::gray);
        QPainter painter(&image);
        CFontDC fontDC;
        fontDC.Paint(&window, painter, c.nWidth, c.nHeight, c.bText, true);
        painter.end();
        const int nTop = (c.nHeight - fontDC.GetTotalHeight() - sizePicture.height()) / 2;
        EXPECT_EQ(fontDC.GetPicturePos(), QPoint((c.nWidth - sizePicture.width()) / 2, nTop));
        EXPECT_EQ(fontDC.GetFirstLineTop(), nTop + sizePicture.height());
        EXPECT_EQ(fontDC.GetTotalHeight() > 0, c.bText);
        // White is transparent: the corner of the picture keeps the window's colour.
        const QPoint ptCorner = fontDC.GetPicturePos() + QPoint(1, 1);
        if (image.rect().contains(ptCorner)) {
            EXPECT_EQ(QColor(image.pixel(ptCorner)), QColor(Qt::gray));
        }
    }
}

TEST(MdiBackground, TheEmptyAreaShowsThePicture)
{
    CMdiBackgroundArea area;
    area.resize(800, 600);
    area.show();
    const QImage image = area.viewport()->grab().toImage();
    const QColor clrBackground = area.background().color();
    int nPainted = 0;
    for (int y = 200; y < 400; y += 2)
        for (int x = 300; x < 500; x += 2)
            nPainted += QColor(image.pixel(x, y)) != clrBackground;
    EXPECT_GT(nPainted, 50);
}

TEST(Splash, StartUpShowsItUnlessStartedForAutomation)
{
    const struct {
        QStringList astrArguments;
        bool bSplash;
    } aCases[] = {
        {{}, true},
        {{QStringLiteral("zlv-logbook")}, true},
        {{QStringLiteral("zlv-logbook"), QStringLiteral("/Embedding")}, false},
        {{QStringLiteral("zlv-logbook"), QStringLiteral("-automation")}, false},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.astrArguments.join(u' ').toStdString());
        CZLVLogbookApp app;
        ASSERT_TRUE(app.InitInstance(c.astrArguments));
        CSplashWnd* pSplash = CSplashWnd::GetSplashWnd();
        EXPECT_EQ(pSplash != nullptr, c.bSplash);
        if (pSplash) {
            EXPECT_EQ(pSplash->parentWidget(), app.GetMainFrame());
        }
        EXPECT_NE(qobject_cast<CMdiBackgroundArea*>(app.GetMainFrame()->MdiArea()), nullptr);
        app.ExitInstance();
        EXPECT_EQ(CSplashWnd::GetSplashWnd(), nullptr);
    }
}
