#include "rig/controls/FileFunctions.h"

#include "station/core/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStringDecoder>

namespace {

QString& DataFolderOverride()
{
    static QString s_strFolder;
    return s_strFolder;
}

QString FileTypeContents(unsigned nFileType)
{
    switch (nFileType) {
    case DefinitionFileType::ColourScheme:
        return QStringLiteral("Configuration Options");
    case DefinitionFileType::Accelerators:
        return QStringLiteral("Custom Accelerators");
    case DefinitionFileType::CustomCommands:
        return QStringLiteral("Custom definitions");
    default:
        return QStringLiteral("Definitions");
    }
}

}  // namespace

QString RigDataFolder()
{
    QString strFolder = DataFolderOverride();
    if (strFolder.isEmpty()) {
        strFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                    QStringLiteral("/ZLVLLC/Zelvane");
    }
    if (!strFolder.endsWith(QLatin1Char('/')))
        strFolder += QLatin1Char('/');
    QDir().mkpath(strFolder);
    return strFolder;
}

void SetRigDataFolder(const QString& strFolder)
{
    DataFolderOverride() = strFolder;
}

void WriteDefinitionFileHeader(QStringList& astrLines, unsigned nFileType)
{
    if (nFileType == DefinitionFileType::PlainText)
        return;
    const QString strRule = QStringLiteral("# ==================================================");
    const QStringList astrHeader{strRule, QStringLiteral("# Zelvane definition file - please do not edit"),
                                 QStringLiteral("# Contents ..: %1").arg(FileTypeContents(nFileType)),
                                 QStringLiteral("#@filetype=%1").arg(nFileType), strRule};
    astrLines = astrHeader + astrLines;
    astrLines << QStringLiteral("# End of file");
}

CFileFunctions::CFileFunctions(const QString& strPath, unsigned nFileType) : m_strPath(strPath), m_nFileType(nFileType)
{
}

bool CFileFunctions::ReadLines(QStringList& astrLines)
{
    astrLines.clear();
    m_strError.clear();
    QFile file(m_strPath);
    if (!file.open(QIODevice::ReadOnly)) {
        m_strError = QStringLiteral("Error reading %1").arg(m_strPath);
        return false;
    }
    const QByteArray abyData = file.readAll();
    if (file.error() != QFileDevice::NoError || abyData.contains('\0')) {
        m_strError = QStringLiteral("Error reading %1").arg(m_strPath);
        return false;
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString strText = decoder.decode(abyData);
    if (decoder.hasError()) {
        m_strError = QStringLiteral("Error reading %1").arg(m_strPath);
        return false;
    }
    if (strText.startsWith(QChar(0xFEFF)))
        strText.remove(0, 1);
    strText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (strText.isEmpty())
        return true;
    if (strText.endsWith(QLatin1Char('\n')))
        strText.chop(1);
    astrLines = strText.split(QLatin1Char('\n'));
    return true;
}

bool CFileFunctions::WriteLines(const QStringList& astrLines)
{
    m_strError.clear();
    QByteArray abyData;
    for (const QString& strLine : astrLines) {
        abyData += strLine.toUtf8();
        abyData += "\r\n";
    }
    if (!WriteFileAtomically(m_strPath, abyData)) {
        m_strError = QStringLiteral("Error creating %1").arg(m_strPath);
        return false;
    }
    return true;
}
