#include "logbook/shell/FontDC.h"

#include "logbook/shell/ShellBitmaps.h"
#include "station/profile/ZLVVersionInfo.h"

#include <QBitmap>
#include <QFontMetrics>
#include <QPainter>
#include <QWidget>
#include <algorithm>

CFontDC::CFontDC() : m_font(QStringLiteral("MS Sans Serif")) {}

CFontDC::~CFontDC() = default;

bool CFontDC::LoadBackgroundBitmap(QPixmap& bitmap)
{
    bitmap = LoadShellBitmap(ShellBitmap::Background);
    return !bitmap.isNull();
}

void CFontDC::CreateTabFont(QWidget* pWindow)
{
    m_font = QFont(QStringLiteral("MS Sans Serif"));
    m_font.setWeight(QFont::Thin);
    m_font.setStyleStrategy(QFont::PreferQuality);
    // 11 points in the window's vertical resolution.
    const int nDpi = pWindow ? pWindow->logicalDpiY() : 96;
    m_font.setPixelSize(std::max(1, (11 * nDpi + 36) / 72));
}

void CFontDC::BuildVersionLines(bool bLegalNotice)
{
    const CAppVersionInfo version;
    m_astrLines = {QStringLiteral(" "),
                   QStringLiteral("Version %1").arg(version.QueryValue(QStringLiteral("ProductVersion")))};
    const QString strSpecial = version.QueryValue(QStringLiteral("SpecialBuild"));
    if (!strSpecial.isEmpty())
        m_astrLines.append(strSpecial);
    if (bLegalNotice) {
        m_astrLines.append(QStringLiteral(" "));
        const QString strLegal = version.QueryValue(QStringLiteral("LegalCopyright"));
        if (!strLegal.isEmpty())
            m_astrLines.append(strLegal);
    }
    const QFontMetrics metrics(m_font);
    m_nFontHeight = metrics.height();
    m_nTotalHeight = 0;
    m_nWidth = 0;
    for (const QString& strLine : m_astrLines) {
        m_nTotalHeight += metrics.height();
        m_nWidth = std::max(m_nWidth, metrics.horizontalAdvance(strLine));
    }
}

void CFontDC::Paint(QWidget* pWindow, QPainter& painter, int nWidth, int nHeight, bool bText, bool bLegalNotice)
{
    QPixmap picture = LoadShellBitmap(ShellBitmap::MdiBackground);
    if (bText) {
        CreateTabFont(pWindow);
        BuildVersionLines(bLegalNotice);
    } else {
        m_astrLines.clear();
        m_nTotalHeight = 0;
    }
    const int nTop = (nHeight - m_nTotalHeight - picture.height()) / 2;
    m_ptPicture = QPoint((nWidth - picture.width()) / 2, nTop);
    if (!picture.isNull()) {
        picture.setMask(picture.createMaskFromColor(Qt::white, Qt::MaskInColor));
        painter.drawPixmap(m_ptPicture, picture);
    }
    m_nFirstLineTop = nTop + picture.height();
    if (!bText)
        return;
    painter.save();
    m_fontPrevious = painter.font();
    painter.setFont(m_font);
    painter.setPen(Qt::black);
    painter.setBackgroundMode(Qt::TransparentMode);
    const QFontMetrics metrics(m_font);
    int y = m_nFirstLineTop;
    for (const QString& strLine : m_astrLines) {
        const int nLineWidth = metrics.horizontalAdvance(strLine);
        painter.drawText(QPoint(nWidth / 2 - nLineWidth / 2, y + metrics.ascent()), strLine);
        y += metrics.height();
    }
    painter.restore();
}
