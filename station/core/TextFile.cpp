#include "station/core/TextFile.h"

#include "platform/CodePage.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Writes the text in the ANSI code page with every LF as CR LF (an existing CR LF is kept
// as it is).
bool WriteAnsiText(const QString& strPath, const QString& strText)
{
    QFile file(strPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QString strDisk;
    strDisk.reserve(strText.size() + strText.size() / 16);
    for (qsizetype i = 0; i < strText.size(); ++i) {
        if (strText[i] == QLatin1Char('\n') && (i == 0 || strText[i - 1] != QLatin1Char('\r')))
            strDisk.append(QLatin1Char('\r'));
        strDisk.append(strText[i]);
    }
    const QByteArray abyData = platform::StringToAnsi(strDisk);
    if (file.write(abyData) != abyData.size())
        return false;
    return file.flush() && file.error() == QFileDevice::NoError;
}

}  // namespace

bool CTextFile::ReadLines(QStringList& astrLines) const
{
    astrLines.clear();
    QFile file(m_strPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Line by line, so a read error keeps what was read before it.
    while (!file.atEnd()) {
        QByteArray abyLine = file.readLine();
        if (abyLine.isEmpty() && file.error() != QFileDevice::NoError)
            break;
        if (abyLine.endsWith('\n')) {
            abyLine.chop(1);
            if (abyLine.endsWith('\r'))
                abyLine.chop(1);
        }
        abyLine.replace("\n", "");
        astrLines.append(platform::AnsiToString(abyLine));
    }
    return !astrLines.isEmpty();
}

bool CTextFile::WriteText(const QString& strText) const
{
    return WriteAnsiText(m_strPath, strText);
}

bool CTextFile::WriteLines(const QStringList& astrLines) const
{
    QString strText;
    for (const QString& strLine : astrLines) {
        strText += strLine;
        strText += QLatin1Char('\n');
    }
    return WriteAnsiText(m_strPath, strText);
}

void CTextFile::Delete() const
{
    const QFileInfo info(m_strPath);
    if (info.exists() || info.isSymLink())
        QFile::remove(m_strPath);
}
