#include "servers/frame/Utf16Text.h"

namespace servers {

QByteArray Utf16LeBytes(const QString& strText)
{
    QByteArray aby;
    aby.reserve(strText.size() * 2);
    for (const QChar ch : strText) {
        aby.append(static_cast<char>(ch.unicode() & 0xFF));
        aby.append(static_cast<char>(ch.unicode() >> 8));
    }
    return aby;
}

}  // namespace servers
