#include "rig/controls/MagicTextRules.h"

#include "platform/CodePage.h"

#include <QHash>
#include <mutex>

namespace {
std::mutex g_lockResources;
QHash<unsigned int, QByteArray>& Resources()
{
    static QHash<unsigned int, QByteArray> map;
    return map;
}
}  // namespace

void RegisterTextResource(unsigned int nNumber, const QByteArray& abyText)
{
    std::lock_guard<std::mutex> guard(g_lockResources);
    Resources().insert(nNumber, abyText);
}

bool FindTextResource(unsigned int nNumber, QByteArray& abyText)
{
    std::lock_guard<std::mutex> guard(g_lockResources);
    const auto it = Resources().constFind(nNumber);
    if (it == Resources().constEnd())
        return false;
    abyText = it.value();
    return true;
}

QString HelpResourceText(const QByteArray& abyResource)
{
    QString strText = platform::AnsiToString(abyResource);
    const qsizetype nMarker = strText.indexOf(QLatin1String("-#-EOF-#-"));
    if (nMarker > 0)
        strText.truncate(nMarker);
    else
        strText.remove(QChar(2));
    return strText.split(QLatin1Char('\n')).join(QStringLiteral("\r\n"));
}

COLORREF MagicStaticTextColour(COLORREF colBack, COLORREF colText, bool bEnabled)
{
    if (bEnabled)
        return colText;
    int an[3];
    for (int c = 0; c < 3; ++c)
        an[c] = (4 * static_cast<int>((colBack >> (8 * c)) & 0xFF) + static_cast<int>((colText >> (8 * c)) & 0xFF)) / 5;
    return MakeColourRef(an[0], an[1], an[2]);
}

QStringList SplitEditLines(const QString& strText)
{
    return strText.split(QStringLiteral("\r\n"));
}
