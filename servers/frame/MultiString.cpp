#include "servers/frame/MultiString.h"

#include "servers/frame/Utf16Text.h"

namespace servers {

QByteArray MultiStringData(const QStringList& lst)
{
    QByteArray aby;
    for (const QString& str : lst) {
        aby.append(Utf16LeBytes(str));
        aby.append(2, '\0');
    }
    aby.append(2, '\0');
    return aby;
}

QStringList MultiStringEntries(const QByteArray& aby)
{
    QStringList lst;
    QString strEntry;
    for (qsizetype i = 0; i + 1 < aby.size(); i += 2) {
        const char16_t ch = static_cast<char16_t>(static_cast<uint8_t>(aby[i]) | (static_cast<uint8_t>(aby[i + 1]) << 8));
        if (ch == 0) {
            if (strEntry.isEmpty())
                break;
            lst.append(strEntry);
            strEntry.clear();
        } else {
            strEntry.append(QChar(ch));
        }
    }
    if (!strEntry.isEmpty())
        lst.append(strEntry);
    return lst;
}

}  // namespace servers
