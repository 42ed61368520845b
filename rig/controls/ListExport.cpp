#include "rig/controls/ListExport.h"

#include "rig/controls/FileFunctions.h"

#include <QDir>

namespace {

QString QuoteForSpreadsheet(const QString& strText)
{
    if (!strText.contains(QLatin1Char(',')) && !strText.contains(QLatin1Char('"')))
        return strText;
    QString strQuoted = strText;
    strQuoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + strQuoted + QLatin1Char('"');
}

QString MakeLine(const QStringList& astrTexts, const QList<ExportColumn>& aColumns, const QList<qsizetype>& anWidths,
                 int nFormat)
{
    QString strLine = nFormat == 0 ? QStringLiteral("| ") : QString();
    const QString strSep = nFormat == 0 ? QStringLiteral(" | ") : QStringLiteral(" ");
    for (qsizetype k = 0; k < aColumns.size(); ++k) {
        const QString strText = k < astrTexts.size() ? astrTexts.at(k) : QString();
        if (nFormat == 0 || nFormat == 1) {
            const qsizetype nPad = std::max<qsizetype>(0, anWidths.at(k) - strText.size());
            switch (aColumns.at(k).m_nAlign) {
            case 1:
                strLine += QString(nPad, QLatin1Char(' ')) + strText + strSep;
                break;
            case 2:
                strLine += QString(nPad / 2, QLatin1Char(' ')) + strText + QString(nPad - nPad / 2, QLatin1Char(' ')) + strSep;
                break;
            default:
                strLine += strText + QString(nPad, QLatin1Char(' ')) + strSep;
                break;
            }
        } else {
            if (k > 0)
                strLine += QLatin1Char('\t');
            strLine += nFormat == 3 ? QuoteForSpreadsheet(strText) : strText;
        }
    }
    return strLine.trimmed();
}

}  // namespace

CExportText FormatAlignedColumns(const QList<ExportColumn>& aColumns, const QList<ExportRow>& aRows, int nFormat,
                                 bool bWholeList, const QString& strPath)
{
    CExportText text;
    text.m_nFormat = nFormat;
    text.m_strPath = strPath;
    QList<qsizetype> anWidths;
    for (qsizetype k = 0; k < aColumns.size(); ++k) {
        qsizetype n = aColumns.at(k).m_strHeading.size();
        for (const ExportRow& row : aRows) {
            if (k < row.m_astrTexts.size())
                n = std::max(n, row.m_astrTexts.at(k).size());
        }
        anWidths << n;
    }
    QStringList astrHeadings;
    for (const ExportColumn& c : aColumns)
        astrHeadings << c.m_strHeading;
    const QString strHeading = MakeLine(astrHeadings, aColumns, anWidths, nFormat);
    QString strRuler;
    if (nFormat == 0) {
        strRuler = strHeading.size() <= 1 ? QStringLiteral("+")
                                          : QLatin1Char('+') + QString(strHeading.size() - 2, QLatin1Char('-')) + QLatin1Char('+');
        text.m_astrLines << strRuler;
    }
    text.m_astrLines << strHeading;
    if (nFormat == 0)
        text.m_astrLines << strRuler;
    for (const ExportRow& row : aRows) {
        if (bWholeList || row.m_bSelected)
            text.m_astrLines << MakeLine(row.m_astrTexts, aColumns, anWidths, nFormat);
    }
    if (nFormat == 0)
        text.m_astrLines << strRuler;
    return text;
}

QString ExportTargetPath(const CExportText& text, const QString& strFileName)
{
    if (!text.m_strPath.isEmpty())
        return text.m_strPath;
    return QDir::tempPath() + QLatin1Char('/') + strFileName;
}

bool SaveExportFile(const CExportText& text, const QString& strFileName, QString* pstrError)
{
    CFileFunctions file(ExportTargetPath(text, strFileName), true);
    const bool bOk = file.WriteLines(text.m_astrLines);
    if (pstrError)
        *pstrError = file.m_strReport;
    return bOk;
}
