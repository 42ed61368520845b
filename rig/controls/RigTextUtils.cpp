#include "rig/controls/RigTextUtils.h"


#include <QDateTime>
#include <QLocale>
#include <QPaintDevice>
#include <cmath>
#include <QGuiApplication>
#include <QScreen>

int StringArrayFind(const QStringList& astrList, const QString& strText, bool bCase)
{
    const Qt::CaseSensitivity cs = bCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (qsizetype i = 0; i < astrList.size(); ++i) {
        if (astrList[i].compare(strText, cs) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

void StringArrayRemoveAllNoCase(QStringList& astrList, const QString& strText)
{
    for (qsizetype i = astrList.size() - 1; i >= 0; --i) {
        if (astrList[i].compare(strText, Qt::CaseInsensitive) == 0)
            astrList.removeAt(i);
    }
}

void StringArrayReverse(QStringList& astrList)
{
    const qsizetype n = astrList.size();
    for (qsizetype i = 0; i < n - 1 - i; ++i)
        astrList.swapItemsAt(i, n - 1 - i);
}

QString FormatSignedGroupedNumber(int nValue)
{
    const QString strText = QString::asprintf("%+d", nValue);
    if (strText.size() < 4)
        return strText;
    QString strSign;
    QString strDigits = strText;
    if (strDigits.startsWith(QLatin1Char('-')) || strDigits.startsWith(QLatin1Char('+'))) {
        strSign = strDigits.left(1);
        strDigits.remove(0, 1);
    }
    QString strTail;
    const qsizetype nDot = strDigits.indexOf(QLatin1Char('.'));
    if (nDot >= 0) {
        strTail = strDigits.mid(nDot);
        strDigits.truncate(nDot);
    }
    for (qsizetype i = strDigits.size() - 3; i > 0; i -= 3)
        strDigits.insert(i, QLatin1Char(','));
    return strSign + strDigits + strTail;
}

QString FormatDateTimeLocal(int64_t nTime)
{
    // The range the Windows run-time converts: 1970 up to the end of the year 3000.
    constexpr int64_t kLastTime = 32535215999LL;
    if (nTime < 0 || nTime > kLastTime)
        return QString();
    const QDateTime dt = QDateTime::fromSecsSinceEpoch(nTime).toLocalTime();
    if (!dt.isValid())
        return QString();
    const QLocale locale = QLocale::system();
    QString strTimeFormat = locale.timeFormat(QLocale::LongFormat);
    // The long form may name the time zone, which the user's time format does not.
    strTimeFormat.remove(QLatin1Char('t'));
    strTimeFormat = strTimeFormat.trimmed();
    const QString strDate = locale.toString(dt.date(), QLocale::ShortFormat).left(80);
    const QString strTime = locale.toString(dt.time(), strTimeFormat).left(80);
    return strDate + QLatin1Char(' ') + strTime;
}

QFont CreateSmallFont(const QPaintDevice* pWindow)
{
    int nDpi = 96;
    if (pWindow)
        nDpi = pWindow->logicalDpiY();
    else if (QGuiApplication::primaryScreen())
        nDpi = static_cast<int>(QGuiApplication::primaryScreen()->logicalDotsPerInchY());
    QFont font(QStringLiteral("Small Fonts"));
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(6.0 * nDpi / 72.0))));
    font.setStyleHint(QFont::SansSerif);
    font.setFixedPitch(false);
    return font;
}

XmlNode GetChildNodeExact(const CXMLMgr& xml, XmlNode pParent, const QString& strName)
{
    for (XmlNode p = xml.GetFirstChild(pParent); p; p = xml.GetNextSibling(p)) {
        if (xml.GetNodeName(p) == strName)
            return p;
    }
    return nullptr;
}
