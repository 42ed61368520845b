#include "rig/shell/FrameTexts.h"

namespace FrameTexts {

QString DottedFrequency(uint32_t nHertz)
{
    QString strText = QString::number(nHertz);
    if (strText.size() > 3)
        strText.insert(strText.size() - 3, u'.');
    if (strText.size() > 7)
        strText.insert(strText.size() - 7, u'.');
    return strText;
}

QString HitFrequencyText(uint32_t nHit)
{
    if (nHit == kHitSelectBands)
        return QStringLiteral("Select Bands");
    if (nHit == 0 || nHit > kHitHighestFrequency)
        return QString();
    return DottedFrequency(nHit) + QStringLiteral(" MHz");
}

QString CommandToolTip(const QString& strUserText, const QString& strCommandText, const QString& strShortcut)
{
    QString strTip = strUserText;
    if (strTip.isEmpty()) {
        const qsizetype nBreak = strCommandText.indexOf(u'\n');
        strTip = nBreak < 0 ? strCommandText : strCommandText.mid(nBreak + 1);
    }
    if (!strShortcut.isEmpty())
        strTip += QStringLiteral(" (") + strShortcut + u')';
    return strTip.left(kToolTipMaxLength);
}

}  // namespace FrameTexts
