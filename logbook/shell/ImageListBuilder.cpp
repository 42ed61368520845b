#include "logbook/shell/ImageListBuilder.h"

#include "logbook/shell/ShellBitmaps.h"

#include <QBitmap>

std::vector<QPixmap> CImageListBuilder::Create(const QColor& clrTransparent) const
{
    std::vector<QPixmap> aImages;
    if (m_anIds.empty())
        return aImages;
    const QPixmap first = LoadShellBitmap(static_cast<int>(m_anIds.front()));
    if (first.isNull())
        return aImages;
    const QSize size = first.size();
    aImages.reserve(m_anIds.size() * 2);
    for (const unsigned int nId : m_anIds) {
        QPixmap bitmap = LoadShellBitmap(static_cast<int>(nId));
        if (bitmap.isNull())
            continue;
        if (bitmap.size() != size)
            bitmap = bitmap.copy(QRect(QPoint(0, 0), size));
        bitmap.setMask(bitmap.createMaskFromColor(clrTransparent, Qt::MaskInColor));
        aImages.push_back(bitmap);
        aImages.push_back(bitmap);
    }
    return aImages;
}
