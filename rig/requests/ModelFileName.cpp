#include "rig/requests/ModelFileName.h"

QString SafeModelFileName(const QString& strModel)
{
    QString str;
    str.reserve(strModel.size());
    for (const QChar ch : strModel)
        str.append(ch == u'/' || ch == u'\\' || ch.unicode() < 0x20 || ch.unicode() == 0x7F ? QChar(u'_') : ch);
    while (str.contains(QStringLiteral("..")))
        str.replace(QStringLiteral(".."), QStringLiteral("._"));
    if (str.trimmed().isEmpty() || str == u".")
        return QStringLiteral("_");
    return str;
}
