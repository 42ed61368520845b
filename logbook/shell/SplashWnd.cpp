#include "logbook/shell/SplashWnd.h"

#include "logbook/shell/ShellBitmaps.h"
#include "station/profile/ZLVVersionInfo.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace {

bool g_bSplashEnabled = false;
CSplashWnd* g_pSplashWnd = nullptr;

const QString kSplashFace = QStringLiteral("Tahoma");

// Hands every event of the program to the splash first while it is shown.
class CSplashEventFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        Q_UNUSED(pWatched);
        return CSplashWnd::PreTranslateAppMessage(pEvent);
    }
};

CSplashEventFilter* g_pFilter = nullptr;

}  // namespace

CSplashWnd::CSplashWnd(const QPixmap& bitmap, QWidget* pParent)
    : QWidget(pParent, Qt::SplashScreen | Qt::FramelessWindowHint), m_picture(bitmap)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setCursor(Qt::ArrowCursor);
    setFixedSize(m_picture.size());
    DrawLines();
    // Centred over the parent, or on the screen without one.
    const QRect rcOver = pParent ? pParent->frameGeometry()
                                 : (QApplication::primaryScreen() ? QApplication::primaryScreen()->geometry() : QRect());
    if (rcOver.isValid())
        move(rcOver.center() - rect().center());
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [] { HideSplashScreen(); });
    m_timer.start(6000);
}

CSplashWnd::~CSplashWnd()
{
    if (g_pSplashWnd == this)
        g_pSplashWnd = nullptr;
    if (!g_pSplashWnd && g_pFilter) {
        delete g_pFilter;
        g_pFilter = nullptr;
    }
}

void CSplashWnd::EnableSplashScreen(bool bEnable)
{
    g_bSplashEnabled = bEnable;
}

void CSplashWnd::ShowSplashScreen(QWidget* pParent)
{
    if (!g_bSplashEnabled || g_pSplashWnd)
        return;
    const QPixmap bitmap = LoadShellBitmap(ShellBitmap::Splash);
    if (bitmap.isNull())
        return;
    g_pSplashWnd = new CSplashWnd(bitmap, pParent);
    if (!g_pFilter) {
        g_pFilter = new CSplashEventFilter;
        qApp->installEventFilter(g_pFilter);
    }
    g_pSplashWnd->show();
    g_pSplashWnd->update();
}

void CSplashWnd::HideSplashScreen()
{
    CSplashWnd* pSplash = g_pSplashWnd;
    if (!pSplash)
        return;
    QWidget* pMain = pSplash->parentWidget();
    g_pSplashWnd = nullptr;
    pSplash->close();
    if (pMain)
        pMain->update();
}

CSplashWnd* CSplashWnd::GetSplashWnd()
{
    return g_pSplashWnd;
}

bool CSplashWnd::PreTranslateAppMessage(QEvent* pEvent)
{
    if (!g_pSplashWnd || !pEvent)
        return false;
    switch (pEvent->type()) {
    case QEvent::KeyPress: break;
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress: {
        const Qt::MouseButton eButton = static_cast<QMouseEvent*>(pEvent)->button();
        if (eButton != Qt::LeftButton && eButton != Qt::RightButton && eButton != Qt::MiddleButton)
            return false;
        break;
    }
    default: return false;
    }
    HideSplashScreen();
    return true;
}

QString CSplashWnd::VersionLine(const QString& strVersion, const QString& strSpecialBuild)
{
    return QStringLiteral("Version %1%2%3")
        .arg(strVersion, strSpecialBuild.isEmpty() ? QString() : QStringLiteral(" "), strSpecialBuild);
}

int CSplashWnd::FitPointSize(const QString& strText, const QString& strFace, int nStartPoints, bool bBold,
                             const QSize& sizeBox)
{
    for (int nPoints = nStartPoints; nPoints >= 1; --nPoints) {
        QFont font(strFace, nPoints, bBold ? QFont::Bold : QFont::Normal);
        const QFontMetrics metrics(font);
        if (metrics.horizontalAdvance(strText) < sizeBox.width() && metrics.height() < sizeBox.height())
            return nPoints;
    }
    return 0;
}

void CSplashWnd::DrawLines()
{
    const CAppVersionInfo version;
    const struct {
        QString strText;
        int nStart;
        bool bBold;
        QRect rcBox;
    } aLines[3] = {
        {version.GetProductName(), 64, true, QRect(QPoint(0, 356), QPoint(649, 397))},
        {VersionLine(version.QueryValue(QStringLiteral("ProductVersion")),
                     version.QueryValue(QStringLiteral("SpecialBuild"))),
         12, false, QRect(QPoint(0, 404), QPoint(649, 429))},
        {version.QueryValue(QStringLiteral("LegalCopyright")), 8, false, QRect(QPoint(0, 440), QPoint(649, 455))},
    };
    QPainter painter(&m_picture);
    painter.setPen(Qt::black);
    painter.setBackgroundMode(Qt::TransparentMode);
    for (int i = 0; i < 3; ++i) {
        m_anSizes[i] = FitPointSize(aLines[i].strText, kSplashFace, aLines[i].nStart, aLines[i].bBold, aLines[i].rcBox.size());
        QFont font(kSplashFace);
        if (m_anSizes[i] > 0)
            font.setPointSize(m_anSizes[i]);
        font.setBold(aLines[i].bBold);
        painter.setFont(font);
        painter.drawText(aLines[i].rcBox, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, aLines[i].strText);
    }
}

void CSplashWnd::paintEvent(QPaintEvent* pEvent)
{
    Q_UNUSED(pEvent);
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
}
