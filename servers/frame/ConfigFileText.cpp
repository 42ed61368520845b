#include "servers/frame/ConfigFileText.h"

#include "platform/CodePage.h"

namespace servers {

namespace {

constexpr int kMaxLine = 511;

void AppendLine(QStringList& lst, QString strLine)
{
    while (strLine.size() > kMaxLine) {
        lst.append(strLine.left(kMaxLine));
        strLine.remove(0, kMaxLine);
    }
    lst.append(strLine);
}

}  // namespace

QStringList ConfigFileLines(const QByteArray& aby)
{
    QStringList lst;
    if (aby.startsWith("\xFF\xFE")) {
        QString strText;
        for (qsizetype i = 2; i + 1 < aby.size(); i += 2)
            strText.append(QChar(static_cast<char16_t>(static_cast<uint8_t>(aby[i]) | (static_cast<uint8_t>(aby[i + 1]) << 8))));
        for (const QString& strLine : strText.split('\n'))
            AppendLine(lst, strLine);
    } else {
        for (const QByteArray& abyLine : aby.split('\n'))
            AppendLine(lst, platform::AnsiToString(abyLine));
    }
    return lst;
}

}  // namespace servers
