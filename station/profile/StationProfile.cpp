#include "station/profile/StationProfile.h"

#include "station/core/XMLMgr.h"

#include <QClipboard>
#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QMimeData>
#include <QtEndian>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <locale.h>


namespace {
double ParseDouble(const QString& strText)
{
    // The C locale's conversion: "." is the decimal point whatever the user's locale, and
    // a number followed by other characters gives its leading part.
    static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", nullptr);
    const QByteArray aby = strText.trimmed().toLatin1();
    return strtod_l(aby.constData(), nullptr, cLocale);
}

int32_t ParseInt(const QString& strText)
{
    const QByteArray aby = strText.trimmed().toLatin1();
    return static_cast<int32_t>(std::strtol(aby.constData(), nullptr, 10));
}
}  // namespace

StationProfile::StationProfile()
{
    Clear();
}

void StationProfile::Clear()
{
    std::memset(aby, 0, sizeof aby);
}

QString StationProfile::GetText(int nOffset, int nChars) const
{
    QString strText;
    for (int i = 0; i < nChars; ++i) {
        const char16_t ch = qFromLittleEndian<char16_t>(aby + nOffset + 2 * i);
        if (ch == 0)
            break;
        strText += QChar(ch);
    }
    return strText;
}

void StationProfile::SetText(int nOffset, int nChars, const QString& strText)
{
    const QString strCut = strText.left(nChars - 1);
    std::memset(aby + nOffset, 0, static_cast<size_t>(nChars) * 2);
    for (qsizetype i = 0; i < strCut.size(); ++i)
        qToLittleEndian<char16_t>(strCut[i].unicode(), aby + nOffset + 2 * i);
}

int32_t StationProfile::GetInt32(int nOffset) const
{
    return qFromLittleEndian<int32_t>(aby + nOffset);
}

void StationProfile::SetInt32(int nOffset, int32_t nValue)
{
    qToLittleEndian<int32_t>(nValue, aby + nOffset);
}

double StationProfile::GetDouble(int nOffset) const
{
    const uint64_t nBits = qFromLittleEndian<uint64_t>(aby + nOffset);
    double d = 0;
    std::memcpy(&d, &nBits, sizeof d);
    return d;
}

void StationProfile::SetDouble(int nOffset, double dValue)
{
    uint64_t nBits = 0;
    std::memcpy(&nBits, &dValue, sizeof nBits);
    qToLittleEndian<uint64_t>(nBits, aby + nOffset);
}

QString StationProfile::Callsign() const { return GetText(516, 32); }
void StationProfile::SetCallsign(const QString& strCallsign) { SetText(516, 32, strCallsign); }
QString StationProfile::Name() const { return GetText(260, 128); }
QString StationProfile::Operator() const { return GetText(1888, 128); }
QString StationProfile::Locator() const { return GetText(1752, 64); }
QString StationProfile::City() const { return GetText(712, 128); }
QString StationProfile::Description() const { return GetText(4, 128); }

bool StationProfile::operator==(const StationProfile& other) const
{
    return std::memcmp(aby, other.aby, sizeof aby) == 0;
}

const QList<StationProfileField>& StationProfileFields()
{
    static const QList<StationProfileField> aFields = {
        {true, false, false, 584, 64, "Antennas", nullptr},
        {true, false, false, 516, 32, "Callsign", "Call"},
        {true, false, false, 712, 128, "City", nullptr},
        {true, false, false, 968, 64, "ComboIOTA", "IOTA"},
        {true, false, false, 1096, 128, "ComboIsland", "island"},
        {true, false, false, 1352, 64, "Country", nullptr},
        {true, false, false, 1480, 64, "County", nullptr},
        {true, true, false, 1608, 4, "cqzone", nullptr},
        {true, false, false, 1612, 64, "Equipment", nullptr},
        {true, true, false, 1740, 4, "ituzone", nullptr},
        {true, false, true, 1744, 8, "Latitude", "Lat"},
        {true, false, false, 1752, 64, "Locator", nullptr},
        {true, false, true, 1880, 8, "Longitude", "Lon"},
        {true, false, false, 260, 128, "Name", nullptr},
        {true, false, false, 1888, 128, "Operator", nullptr},
        {true, false, false, 2144, 128, "Owner", nullptr},
        {true, false, false, 2400, 64, "Power", nullptr},
        {true, false, false, 2528, 64, "Sig", nullptr},
        {true, false, false, 2656, 64, "SigInfo", nullptr},
        {true, false, false, 2784, 64, "State", nullptr},
        {true, false, false, 2912, 128, "Street", nullptr},
        {true, false, false, 3168, 32, "Zip", nullptr},
        {true, false, false, 3232, 64, "Club", nullptr},
        {true, false, false, 3616, 256, "eMail", nullptr},
        {true, false, false, 4128, 256, "URL", nullptr},
        {true, false, false, 3360, 64, "License", nullptr},
        {false, false, false, 12836, 260, "OldFilename", nullptr},
        {false, false, false, 4, 128, "Description", nullptr},
        {false, false, false, 4644, 4096, "Comment", nullptr},
        {false, false, false, 3488, 64, "Timezone", nullptr},
        {false, true, false, 4640, 4, "Bias", nullptr},
        {false, false, false, 13356, 128, "Age", nullptr},
        {false, false, false, 13612, 128, "Radio", nullptr},
        {false, false, false, 13868, 128, "Computer", nullptr},
        {false, false, false, 14124, 64, "Interface", nullptr},
        {false, false, false, 14252, 256, "Accessories", nullptr},
        {false, false, false, 14764, 32, "Temprature", nullptr},
        {false, false, false, 14828, 64, "Weather", nullptr},
        {false, false, false, 14956, 128, "Other1", nullptr},
        {false, false, false, 15212, 128, "Other2", nullptr},
        {false, false, false, 15468, 128, "Other3", nullptr},
        {false, false, false, 15724, 128, "Other4", nullptr},
    };
    return aFields;
}

const StationProfileField* FindStationProfileField(const QString& strName)
{
    for (const StationProfileField& field : StationProfileFields()) {
        if (strName.compare(QLatin1String(field.pszName), Qt::CaseInsensitive) == 0 ||
            (field.pszAltName && strName.compare(QLatin1String(field.pszAltName), Qt::CaseInsensitive) == 0))
            return &field;
    }
    return nullptr;
}

QString StationFieldText(const StationProfile& record, const StationProfileField& field)
{
    if (field.bInteger)
        return QString::number(record.GetInt32(field.nOffset));
    if (field.bDouble)
        return QString::asprintf("%f", record.GetDouble(field.nOffset));
    return record.GetText(field.nOffset, field.nSize);
}

void SetStationFieldText(StationProfile& record, const StationProfileField& field, const QString& strText)
{
    if (field.bInteger)
        record.SetInt32(field.nOffset, ParseInt(strText));
    else if (field.bDouble)
        record.SetDouble(field.nOffset, ParseDouble(strText));
    else
        record.SetText(field.nOffset, field.nSize, strText);
}

QString GetStationProfileField(const StationProfile& record, const QString& strName)
{
    if (strName.compare(QLatin1String("date"), Qt::CaseInsensitive) == 0)
        return QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
    if (strName.compare(QLatin1String("date_utc"), Qt::CaseInsensitive) == 0)
        return QLocale::system().toString(QDateTime::currentDateTimeUtc(), QLocale::ShortFormat);
    const StationProfileField* pField = FindStationProfileField(strName);
    if (!pField)
        return QString();
    if (pField->bDouble)
        return QString::asprintf("%.6f", record.GetDouble(pField->nOffset));
    return StationFieldText(record, *pField);
}

int GetStationProfileFieldSize(const QString& strName)
{
    const StationProfileField* pField = FindStationProfileField(strName);
    return pField ? pField->nSize : 0;
}

void LoadStationProfileFile(const QString& strPath, StationProfile& record)
{
    record.Clear();
    if (!QFile::exists(strPath))
        return;
    record.SetText(12836, 260, strPath);
    CXMLMgr xml;
    xml.Initialize(false);
    if (!xml.Load(strPath) || !xml.m_pRoot || xml.GetNodeName(xml.m_pRoot) != QLatin1String("ZLV"))
        return;
    XmlNode pFields = xml.GetChildNode(xml.m_pRoot, QStringLiteral("Fields"));
    if (!pFields)
        return;
    for (const StationProfileField& field : StationProfileFields()) {
        if (!field.bInFile)
            continue;
        QString strValue = xml.GetNamedItem(pFields, QLatin1String(field.pszName));
        if (strValue.isEmpty() && field.pszAltName)
            strValue = xml.GetNamedItem(pFields, QLatin1String(field.pszAltName));
        SetStationFieldText(record, field, strValue);
    }
}

QString StationClipboardText(const StationProfile& record)
{
    QString strText;
    for (const StationProfileField& field : StationProfileFields()) {
        if (field.bInFile)
            strText += QStringLiteral("%1 = %2\r\n").arg(QLatin1String(field.pszName), StationFieldText(record, field));
    }
    return strText;
}

void CopyStationToClipboard(const StationProfile* pRecord)
{
    if (!pRecord || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    QClipboard* pClipboard = QGuiApplication::clipboard();
    if (!pClipboard)
        return;
    auto* pData = new QMimeData;  // the clipboard takes ownership
    pData->setData(StationClipboardFormat,
                   QByteArray(reinterpret_cast<const char*>(pRecord->aby), kStationProfileSize));
    pData->setText(StationClipboardText(*pRecord));
    pClipboard->setMimeData(pData);
}
