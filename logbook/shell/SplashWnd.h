#pragma once

// The splash window shown over the main window while it is made: the splash picture with
// the product name, the version line and the legal notice drawn on it. It goes after six
// seconds, or at the first key or mouse-button press anywhere in the program, which it
// consumes.

#include <QPixmap>
#include <QTimer>
#include <QWidget>

class QEvent;

class CSplashWnd : public QWidget {
    Q_OBJECT
public:
    ~CSplashWnd() override;

    // Switches the splash on or off for this run.
    static void EnableSplashScreen(bool bEnable);
    // Shows the splash over the parent unless it is switched off or already shown, or its
    // picture cannot be loaded.
    static void ShowSplashScreen(QWidget* pParent);
    static void HideSplashScreen();
    // The one splash window while it is shown, else null.
    static CSplashWnd* GetSplashWnd();
    // Called first for every event of the program: while the splash is shown, a key press
    // or a left, right or middle button press hides it and is consumed (true).
    static bool PreTranslateAppMessage(QEvent* pEvent);

    // "Version <version>", then a blank and the special build when there is one.
    static QString VersionLine(const QString& strVersion, const QString& strSpecialBuild);
    // The largest point size from nStartPoints down to 1 at which the text's width and
    // height are below the box's; 0 (the font's default height) when none fits.
    static int FitPointSize(const QString& strText, const QString& strFace, int nStartPoints, bool bBold,
                            const QSize& sizeBox);

    // The picture with its three text lines, as the window shows it.
    const QPixmap& GetPicture() const { return m_picture; }
    // The point sizes used for the three lines.
    const int* GetLineSizes() const { return m_anSizes; }

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    CSplashWnd(const QPixmap& bitmap, QWidget* pParent);
    void DrawLines();

    QPixmap m_picture;
    int m_anSizes[3] = {};
    QTimer m_timer;
};
