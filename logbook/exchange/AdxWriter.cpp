#include "logbook/exchange/AdxWriter.h"

#include "logbook/db/QsoColumns.h"
#include "logbook/exchange/ExchangeServices.h"
#include "logbook/exchange/ExportValueRules.h"

#include <QSaveFile>
#include <libxml/xmlwriter.h>
#include <memory>

namespace {

struct UserDefinedRow {
    const char* pszName;
    char chType;
    bool bUserDefined;
};

// The fields that ADX carries as USERDEF (rows with the flag clear do not count).
constexpr UserDefinedRow kUserDefined[] = {
    {"COMMENT", 'S', false},        {"QSLRDATE", 'D', false},       {"QSLSDATE", 'D', false},
    {"MODE", 'S', false},           {"COMMENT", 'S', false},        {"USER_DEFINED_0", 'S', true},
    {"USER_DEFINED_1", 'S', true},  {"USER_DEFINED_2", 'S', true},  {"USER_DEFINED_3", 'S', true},
    {"USER_DEFINED_4", 'S', true},  {"USER_DEFINED_5", 'S', true},  {"USER_DEFINED_6", 'S', true},
    {"USER_DEFINED_7", 'S', true},  {"USER_DEFINED_8", 'S', true},  {"USER_DEFINED_9", 'D', true},
    {"APP_ZELVANE_CREDIT_GRANTED", 'S', true}, {"APP_ZELVANE_CREDIT_SUBMITTED", 'S', true},
    {"BIOGRAPHY", 'S', true},       {"EQSL_STATUS", 'S', true},     {"HEADING", 'S', true},
    {"LOTW_STATUS", 'S', true},     {"ISMULTIPLIER", 'S', true},    {"ROVERLOCATION", 'S', true},
    {"ZLVCOUNTRYNO", 'S', true},    {"COUNTRY", 'S', false},        {"HEADING", 'S', true},
    {"MY_ANTENNAS", 'S', true},     {"EQSL_QSLRDATE", 'D', false},  {"EQSL_QSLSDATE", 'D', false},
    {"EQSL_QSL_RCVD", 'S', false},  {"EQSL_QSL_SENT", 'S', false},  {"LOTW_QSLRDATE", 'D', false},
    {"LOTW_QSLSDATE", 'D', false},  {"LOTW_QSL_RCVD", 'S', false},  {"LOTW_QSL_SENT", 'S', false},
    {"NOTES", 'S', true},
};

const UserDefinedRow* FindUserDefined(const QString& strName, bool bIgnoreCase)
{
    for (const UserDefinedRow& row : kUserDefined)
        if (row.bUserDefined &&
            QLatin1String(row.pszName).compare(strName, bIgnoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0)
            return &row;
    return nullptr;
}

// XML 1.0 cannot hold control characters other than tab, line feed and carriage return.
QByteArray XmlText(const QString& strText)
{
    QString strClean = strText;
    strClean.removeIf([](QChar ch) { return ch.unicode() < 0x20 && ch != u'\t' && ch != u'\n' && ch != u'\r'; });
    return strClean.toUtf8();
}

const xmlChar* X(const char* psz)
{
    return reinterpret_cast<const xmlChar*>(psz);
}

class XmlWriter {
public:
    XmlWriter() : m_pBuffer(xmlBufferCreate()), m_pWriter(xmlNewTextWriterMemory(m_pBuffer, 0))
    {
        xmlTextWriterSetIndent(m_pWriter, 1);
        xmlTextWriterSetIndentString(m_pWriter, X("\t"));
    }
    ~XmlWriter()
    {
        if (m_pWriter)
            xmlFreeTextWriter(m_pWriter);
        xmlBufferFree(m_pBuffer);
    }
    XmlWriter(const XmlWriter&) = delete;
    XmlWriter& operator=(const XmlWriter&) = delete;

    void Start(const char* pszName) { xmlTextWriterStartElement(m_pWriter, X(pszName)); }
    void End() { xmlTextWriterEndElement(m_pWriter); }
    void Attribute(const char* pszName, const QByteArray& abyValue)
    {
        xmlTextWriterWriteAttribute(m_pWriter, X(pszName), X(abyValue.constData()));
    }
    void Element(const QByteArray& abyName, const QString& strText)
    {
        xmlTextWriterWriteElement(m_pWriter, X(abyName.constData()), X(XmlText(strText).constData()));
    }
    void ElementWithAttribute(const char* pszName, const char* pszAttribute, const QByteArray& abyAttribute,
                              const QString& strText)
    {
        Start(pszName);
        Attribute(pszAttribute, abyAttribute);
        xmlTextWriterWriteString(m_pWriter, X(XmlText(strText).constData()));
        End();
    }
    xmlTextWriterPtr Get() { return m_pWriter; }
    QString Finish()
    {
        xmlTextWriterEndDocument(m_pWriter);
        xmlFreeTextWriter(m_pWriter);  // flushes into the buffer
        m_pWriter = nullptr;
        return QString::fromUtf8(reinterpret_cast<const char*>(xmlBufferContent(m_pBuffer)), xmlBufferLength(m_pBuffer));
    }

private:
    xmlBufferPtr m_pBuffer;
    xmlTextWriterPtr m_pWriter;
};

}  // namespace

CADXExport::CADXExport(const std::vector<QsoFieldTexts>& aRows, const std::vector<unsigned>& anSelected, int nFieldSet,
                       const QString& strQslMessage)
    : m_aRows(aRows), m_anSelected(anSelected), m_nFieldSet(nFieldSet), m_strQslMessage(strQslMessage)
{
}

void CADXExport::WriteFile(bool bUserDefinedOff, const Progress& fnProgress)
{
    const auto progress = [&](double d) {
        if (fnProgress)
            fnProgress(d);
    };
    progress(0.0);
    const ExchangeServices& services = GetExchangeServices();
    XmlWriter xml;
    xmlTextWriterStartDocument(xml.Get(), "1.0", nullptr, nullptr);
    xml.Start("ADX");
    xml.Start("HEADER");
    xml.Element("ADIF_VER", QStringLiteral("3.0.0"));
    xml.Element("PROGRAMID", QStringLiteral("ZELVANE"));
    xml.Element("PROGRAMVERSION", QStringLiteral("Version ") + services.fnProductVersion());
    xml.Element("CREATED_TIMESTAMP", services.fnNowUtc().toUTC().toString(QStringLiteral("yyyyMMdd HHmmss")));
    if (!bUserDefinedOff) {
        int nFieldId = 0;
        const auto userdef = [&](const QString& strName, char chType) {
            xml.Start("USERDEF");
            xml.Attribute("FIELDID", QByteArray::number(nFieldId++));
            xml.Attribute("TYPE", QByteArray(1, chType));
            xmlTextWriterWriteString(xml.Get(), X(strName.toUtf8().constData()));
            xml.End();
        };
        for (int nId = 0; nId < kQsoColumnCount; ++nId) {
            const QString strName = exchange::FieldName(nId);
            if (const UserDefinedRow* pRow = FindUserDefined(strName, false))
                userdef(strName, pRow->chType);
        }
        userdef(QStringLiteral("APP_ZELVANE_CREDIT_GRANTED"), 'S');
        userdef(QStringLiteral("APP_ZELVANE_CREDIT_SUBMITTED"), 'S');
    }
    xml.End();  // HEADER

    xml.Start("RECORDS");
    m_nWritten = 0;
    const size_t n = m_aRows.size();
    exchange::ValueOptions options;
    options.bAdx = true;
    if (m_nFieldSet == 2)
        options.strQslMessage = m_strQslMessage;
    for (size_t i = 0; i < n; ++i) {
        if (i >= m_anSelected.size() || m_anSelected[i] == 0)
            continue;
        progress(100.0 * static_cast<double>(i) / static_cast<double>(n));
        const QsoFieldTexts& row = m_aRows[i];
        xml.Start("RECORD");
        for (int nId = 0; nId < kQsoColumnCount; ++nId) {
            if (nId == QsoCol::PRIMARY_KEY)
                continue;
            if (m_nFieldSet == 0 && !exchange::IsAdifField(nId))
                continue;
            if (m_nFieldSet == 2) {
                static const QStringList s_astrEqsl = {QStringLiteral("BAND"), QStringLiteral("CALL"), QStringLiteral("FREQ"),
                                                       QStringLiteral("MODE"), QStringLiteral("OPERATOR"),
                                                       QStringLiteral("PROP_MODE"), QStringLiteral("QSLMSG"),
                                                       QStringLiteral("RST_SENT"), QStringLiteral("TIME_ON"),
                                                       QStringLiteral("SUBMODE"), QStringLiteral("USER_DEFINED_9")};
                if (!s_astrEqsl.contains(exchange::FieldName(nId)))
                    continue;
            }
            const QString strName = exchange::FieldName(nId);
            QString strValue;
            if (nId == QsoCol::USER_DEFINED_9)
                strValue = exchange::QsoDateText(row);
            else
                strValue = exchange::DeriveValue(row, nId, options);
            if (strValue.isEmpty() || strName.isEmpty())
                continue;
            if (nId == QsoCol::USER_DEFINED_9) {
                xml.Element("QSO_DATE", strValue);
            } else if (FindUserDefined(strName, true) && strName != QLatin1String("NOTES")) {
                if (!bUserDefinedOff)
                    xml.ElementWithAttribute("USERDEF", "FIELDNAME", strName.toUtf8(), strValue);
            } else if (strName == QLatin1String("NOTES") && !bUserDefinedOff) {
                xml.ElementWithAttribute("USERDEF", "FIELDNAME", strName.toUtf8(), strValue);
            } else {
                // NOTES is a standard field: the file form carries it as one.
                xml.Element(strName.toUtf8(), strValue);
            }
        }
        if (!bUserDefinedOff) {
            const QString strSubmitted = exchange::DisplayText(row, QsoCol::CREDIT_SUBMITTED).trimmed();
            const QString strGranted = exchange::DisplayText(row, QsoCol::CREDIT_GRANTED).trimmed();
            if (!strSubmitted.isEmpty())
                xml.ElementWithAttribute("USERDEF", "FIELDNAME", "APP_ZELVANE_CREDIT_SUBMITTED", strSubmitted);
            if (!strGranted.isEmpty())
                xml.ElementWithAttribute("USERDEF", "FIELDNAME", "APP_ZELVANE_CREDIT_GRANTED", strGranted);
        }
        xml.End();  // RECORD
        ++m_nWritten;
    }
    xml.End();  // RECORDS
    xml.End();  // ADX
    m_strOutput = xml.Finish();
    progress(100.0);
}

bool WriteAdxFile(const QString& strPath, const QString& strText, QString& strError)
{
    QByteArray abyData(strText.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < strText.size(); ++i) {
        const char16_t ch = strText.at(i).unicode();
        abyData[2 * i] = static_cast<char>(ch & 0xFF);
        abyData[2 * i + 1] = static_cast<char>(ch >> 8);
    }
    QSaveFile file(strPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(abyData) != abyData.size() || !file.commit()) {
        strError = file.errorString();
        return false;
    }
    return true;
}
