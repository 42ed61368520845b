#include "logbook/exchange/AdifWriter.h"

#include "logbook/db/QsoColumns.h"
#include "logbook/exchange/AdifText.h"
#include "logbook/exchange/ExchangeServices.h"
#include "logbook/exchange/ExportValueRules.h"

#include <QSaveFile>

const char* const kProductWebAddress = "https://www.zelvane.org";

namespace {

constexpr int kLineLimit = 100;

// A header field with its value in the 8-bit form; a value over 255 bytes is empty.
QByteArray HeaderField(const char* pszName, const QString& strValue)
{
    QByteArray abyValue = adif::To8Bit(strValue);
    if (abyValue.size() > 255)
        abyValue.clear();
    return QByteArray("<") + pszName + ':' + QByteArray::number(abyValue.size()) + '>' + abyValue;
}

QByteArray Banner(const QString& strText)
{
    QByteArray abyText = adif::To8Bit(strText);
    if (abyText.size() > 255)
        abyText.clear();
    return QByteArray("#   ") + abyText;
}

// The eQSL field set.
bool InEqslSet(int nId)
{
    static const int s_anIds[] = {exchange::ColumnId("BAND"),      exchange::ColumnId("CALL"),
                                  exchange::ColumnId("FREQ"),      exchange::ColumnId("MODE"),
                                  exchange::ColumnId("OPERATOR"),  exchange::ColumnId("PROP_MODE"),
                                  exchange::ColumnId("QSLMSG"),    exchange::ColumnId("RST_SENT"),
                                  exchange::ColumnId("TIME_ON"),   exchange::ColumnId("SUBMODE")};
    for (const int n : s_anIds)
        if (n == nId)
            return true;
    return false;
}

}  // namespace

CADIFWriter::CADIFWriter(const std::vector<QsoFieldTexts>& aRows, const std::vector<unsigned>& anSelected,
                         int nFieldMode, const QString& strQslMessage)
    : m_aRows(aRows), m_anSelected(anSelected), m_nFieldMode(nFieldMode), m_strQslMessage(strQslMessage)
{
    for (const unsigned n : m_anSelected)
        if (n != 0)
            ++m_nSelected;
    m_bSelectedOnly = m_nSelected > 0;
}

void CADIFWriter::WriteHeader(const Progress& fnProgress)
{
    const auto progress = [&](double d) {
        if (fnProgress)
            fnProgress(d);
    };
    progress(0.0);
    const ExchangeServices& services = GetExchangeServices();
    const QString strCreated = services.fnNowUtc().toUTC().toString(QStringLiteral("yyyyMMdd HHmmss"));
    const QString strProduct = services.fnProductName();
    const QString strVersion = services.fnProductVersion();
    m_aLines.clear();
    AddLine("#++");
    AddLine("#");
    AddLine(Banner(QStringLiteral("%1 version %2, %3").arg(strProduct, strVersion, services.fnCopyright())));
    AddLine(Banner(QLatin1String(kProductWebAddress)));
    AddLine("#");
    AddLine(Banner(QStringLiteral("Created:  ") + strCreated));
    AddLine("#");
    AddLine("#--");
    AddLine("");
    AddLine("<ADIF_VERS:3>2.2");
    AddLine(HeaderField("PROGRAMID", QStringLiteral("Zelvane")));
    AddLine(HeaderField("PROGRAMVERSION", QStringLiteral("Version ") + strVersion));
    AddLine(HeaderField("CREATED_TIMESTAMP", strCreated));
    AddLine("<EOH>");
    AddLine("");

    m_nWritten = 0;
    const size_t nRows = m_aRows.size();
    for (size_t i = 0; i < nRows; ++i) {
        const bool bSelected = i < m_anSelected.size() && m_anSelected[i] != 0;
        if (m_bSelectedOnly && !bSelected)
            continue;
        progress(100.0 * static_cast<double>(i) / static_cast<double>(nRows + 2));
        WriteQsoRecord(m_aRows[i]);
        ++m_nWritten;
    }
    progress(100.0 * static_cast<double>(nRows) / static_cast<double>(nRows + 2));
    qsizetype nSize = 0;
    for (const QByteArray& abyLine : m_aLines)
        nSize += abyLine.size() + (m_bCrLf ? 2 : 1);
    progress(100.0 * static_cast<double>(nRows + 1) / static_cast<double>(nRows + 2));
    m_abyOutput.clear();
    m_abyOutput.reserve(nSize);
    for (const QByteArray& abyLine : m_aLines) {
        m_abyOutput += abyLine;
        if (m_bCrLf)
            m_abyOutput += '\r';
        m_abyOutput += '\n';
    }
    m_aLines.clear();
    progress(100.0);
}

void CADIFWriter::WriteQsoRecord(const QsoFieldTexts& row)
{
    m_abyLine.clear();
    for (int nId = 1; nId < kQsoColumnCount; ++nId) {
        if (nId == QsoCol::USER_DEFINED_9)
            continue;
        WriteField(row, nId);
    }
    if (m_abyLine.size() > kLineLimit) {
        AddLine(m_abyLine);
        m_abyLine.clear();
    }
    m_abyLine += "<qso_date:8>" + exchange::QsoDateText(row).toLatin1() + " <EOR>";
    AddLine(m_abyLine);
    m_abyLine.clear();
    AddLine("");
}

void CADIFWriter::WriteField(const QsoFieldTexts& row, int nId)
{
    switch (m_nFieldMode) {
    case ADIFStandardFields:
        if (!exchange::IsAdifField(nId))
            return;
        break;
    case ADIFAllFields:
        break;
    case ADIFEqslFields:
        if (!InEqslSet(nId))
            return;
        break;
    default:
        return;
    }
    QString strName = exchange::FieldName(nId);
    if (strName.isEmpty())
        return;
    if (!exchange::IsAdifField(nId))
        strName.prepend(QStringLiteral("APP_ZELVANE_"));

    exchange::ValueOptions options;
    options.bShortTime = m_bShortTime;
    if (m_nFieldMode == ADIFEqslFields)
        options.strQslMessage = m_strQslMessage;
    const QString strValue = exchange::DeriveValue(row, nId, options);
    if (strValue.isEmpty())
        return;

    bool bExact = true;
    const QByteArray abyValue = adif::To8Bit(strValue, &bExact);
    AppendTag(strName.toLower().toLatin1(), abyValue);
    if (bExact || m_nFieldMode == ADIFEqslFields)
        return;
    // The exact text in UTF-8: the field's standard twin, or (all fields) one of our own.
    QString strIntl = adif::IntlFieldName(strName);
    if (strIntl.isEmpty() && m_nFieldMode == ADIFAllFields)
        strIntl = (strName.startsWith(QLatin1String("APP_")) ? strName : QStringLiteral("APP_ZELVANE_") + strName) +
                  QStringLiteral("_INTL");
    if (!strIntl.isEmpty())
        AppendTag(strIntl.toLower().toLatin1(), strValue.toUtf8());
}

void CADIFWriter::AppendTag(const QByteArray& abyName, const QByteArray& abyValue)
{
    if (m_abyLine.size() > kLineLimit) {
        AddLine(m_abyLine);
        m_abyLine.clear();
    }
    m_abyLine += '<';
    m_abyLine += abyName;
    m_abyLine += ':';
    m_abyLine += QByteArray::number(abyValue.size());
    m_abyLine += '>';
    m_abyLine += abyValue;
    m_abyLine += ' ';
}

bool WriteAdifFile(const QString& strPath, const QByteArray& abyText, QString& strError)
{
    QSaveFile file(strPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(abyText) != abyText.size() || !file.commit()) {
        strError = file.errorString();
        return false;
    }
    return true;
}
