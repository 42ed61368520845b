#include "rig/controls/WindowGeometry.h"

#include <QStringList>
#include <algorithm>

QString GeometryValueName(uint32_t nTemplateId, int32_t nVariant)
{
    if (nVariant == -1)
        return QString::asprintf("Window Geometry %08X", nTemplateId);
    return QString::asprintf("Window Geometry %08X %08X", nTemplateId, static_cast<uint32_t>(nVariant));
}

QString FormatGeometryText(const QRect& rcWindow)
{
    return QStringLiteral("%1,%2,%3,%4,0")
        .arg(rcWindow.left())
        .arg(rcWindow.left() + rcWindow.width())
        .arg(rcWindow.top())
        .arg(rcWindow.top() + rcWindow.height());
}

bool OverlapsEnough(const QRect& a, const QRect& b)
{
    const QRect rc = a.intersected(b);
    return rc.width() >= 20 && rc.height() >= 20;
}

GeometryRestore ResolveGeometry(const QString& strText, const QRect& rcCurrent, bool bResizable,
                                const std::optional<QRect>& rcMainWindow, const QList<QRect>& arcScreens)
{
    GeometryRestore result;
    const QStringList astrParts = strText.split(QLatin1Char(','));
    if (strText.isEmpty() || astrParts.size() != 5)
        return result;
    int an[5] = {};
    for (int i = 0; i < 5; ++i) {
        bool bOk = false;
        an[i] = astrParts[i].trimmed().toInt(&bOk);
        if (!bOk)
            return result;
    }
    // Windows edges: left, right (exclusive), top, bottom (exclusive).
    const int nLeft = an[0] == -1 ? rcCurrent.left() : an[0];
    const int nRight = an[1] == -1 ? rcCurrent.left() + rcCurrent.width() : an[1];
    const int nTop = an[2] == -1 ? rcCurrent.top() : an[2];
    const int nBottom = an[3] == -1 ? rcCurrent.top() + rcCurrent.height() : an[3];
    const QRect rcStored(nLeft, nTop, nRight - nLeft, nBottom - nTop);

    result.eAction = GeometryRestore::Action::Keep;
    if (rcStored.width() <= 0 || rcStored.height() <= 0)
        return result;
    if (!rcMainWindow || !OverlapsEnough(rcStored, *rcMainWindow))
        return result;
    const bool bOnScreen = std::any_of(arcScreens.begin(), arcScreens.end(),
                                       [&](const QRect& rcScreen) { return OverlapsEnough(rcStored, rcScreen); });
    if (!bOnScreen)
        return result;

    result.eAction = GeometryRestore::Action::Place;
    const int x = std::max(0, rcStored.left());
    const int y = std::max(0, rcStored.top());
    if (bResizable)
        result.rcWindow = QRect(x, y, std::max(0, rcStored.width()), std::max(0, rcStored.height()));
    else
        result.rcWindow = QRect(QPoint(x, y), rcCurrent.size());
    return result;
}
