#include "station/ui/MyStationLogic.h"

#include "station/core/AppServices.h"
#include "station/core/Locator.h"
#include "station/country/CallsignParts.h"
#include "station/profile/SharedStationBlock.h"
#include "station/ui/UserOptions.h"

#include <cmath>
#include <cstdlib>

const QList<StationControlRow>& StationControlTable()
{
    using R = StationControlRow;
    static const QList<StationControlRow> rows = {
        {"Antennas:", "Antennas", R::Text, 64, 63, false},
        {"City:", "City", R::Text, 128, 127, false},
        {"IOTA:", "ComboIOTA", R::Text, 64, 0, true},
        {"IOTA:", "ComboIsland", R::Text, 128, 0, true},
        {"Country:", "Country", R::Text, 64, 0, true},
        {"County:", "County", R::Text, 64, 63, false},
        {"CQ zone:", "cqzone", R::Whole, 0, 15, false},
        {"Equipment:", "Equipment", R::Text, 64, 63, false},
        {"ITU:", "ituzone", R::Whole, 0, 15, false},
        {"Latitude:", "Latitude", R::Real, 0, 20, false},
        {"Locator:", "Locator", R::Text, 64, 6, false},
        {"Longitude:", "Longitude", R::Real, 0, 20, false},
        {"Name:", "Name", R::Text, 128, 127, false},
        {"Operator Callsign:", "Operator", R::Text, 128, 127, false},
        {"Power:", "Power", R::Text, 64, 63, false},
        {"SIG:", "Sig", R::Text, 64, 63, false},
        {"SIG info:", "SigInfo", R::Text, 64, 63, false},
        {"State/Province:", "State", R::Text, 64, 63, false},
        {"Street:", "Street", R::Text, 128, 127, false},
        {"ZIP/Postal Code:", "Zip", R::Text, 32, 31, false},
        {"Club:", "Club", R::Text, 64, 63, false},
        {"eMail:", "eMail", R::Text, 256, 255, false},
        {"Web Page:", "URL", R::Text, 256, 255, false},
        {"License Year:", "License", R::Text, 64, 0, false},
        {"Description:", "Description", R::Text, 128, 127, false},
        {"Comment:", "Comment", R::Text, 4096, 4095, false},
    };
    return rows;
}

namespace {

// The C run time's text-to-double at a position: the longest decimal number there.
double NumberAt(const QString& s, int& i)
{
    const QByteArray aby = s.mid(i).toLatin1();
    char* pEnd = nullptr;
    const double d = std::strtod(aby.constData(), &pEnd);
    Q_UNUSED(pEnd);
    return d;
}

void Skip(const QString& s, int& i, const QString& strChars)
{
    while (i < s.size() && strChars.contains(s[i]))
        ++i;
}

}  // namespace

double LeadingNumber(const QString& strText)
{
    int i = 0;
    Skip(strText, i, " \t");
    return NumberAt(strText, i);
}

double ParseLatLonText(const QString& s, bool bLongitude)
{
    int i = 0;
    Skip(s, i, " ");
    const double d = NumberAt(s, i);
    Skip(s, i, "0123456789.-");
    Skip(s, i, QStringLiteral(" \u00B0"));
    const double m = NumberAt(s, i);
    Skip(s, i, "0123456789.");
    Skip(s, i, " \"");
    const double sec = NumberAt(s, i);
    Skip(s, i, "0123456789.");
    Skip(s, i, " '");
    bool bReverse = false;
    if (i < s.size()) {
        const QChar c = s[i].toUpper();
        bReverse = bLongitude ? c == 'W' : c == 'S';
    }
    double v = std::fabs(d) + m / 60.0 + sec / 3600.0;
    if (d < 0 || (d == 0 && std::signbit(d)))
        v = -v;
    return bReverse ? -v : v;
}

QString FormatDms(double dValue, QChar cPositive, QChar cNegative)
{
    const QChar cLetter = dValue < 0 ? cNegative : cPositive;
    const double a = std::fabs(dValue);
    const int nDeg = static_cast<int>(a);
    const int nMin = static_cast<int>((a - nDeg) * 60.0);
    const int nSec = static_cast<int>(((a - nDeg) * 60.0 - nMin) * 60.0);
    return QStringLiteral("%1\u00B0 %2\" %3' %4").arg(nDeg).arg(nMin).arg(nSec).arg(cLetter);
}

QString LocationCallsign(const QString& S, const QString& L)
{
    auto gStart = [](const QString& s) { return s.startsWith('2') || s.startsWith('G') || s.startsWith('g'); };
    if (gStart(S) && gStart(L)) {
        CCallsignParts ps, pl;
        BuildCallsignVariants(ps, S);
        BuildCallsignVariants(pl, L);
        const QString strLettersS = QString::fromUtf16(GetCallLetters(ps));
        const QString strLettersL = QString::fromUtf16(GetCallLetters(pl));
        if (strLettersS == strLettersL)
            return L;
    } else if (L.contains(S)) {
        return L;
    }
    return (S + "/" + L).left(31);
}

void CMyStationModel::Open()
{
    m_astrTabs.clear();
    const int n = GetStationCount();
    for (int i = 0; i < n; ++i) {
        StationProfile record;
        CopyStationRecord(i, -1, record);
        m_astrTabs << (record.Callsign().isEmpty() ? QString::number(i + 1) : record.Callsign());
    }
    m_nStation = -1;
    m_nLocation = -1;
    if (n > 0)
        SelectStation(GetSelectedStationIndex() < n ? GetSelectedStationIndex() : 0);
}

void CMyStationModel::SelectStation(int nTab)
{
    if (nTab < 0 || nTab >= m_astrTabs.size())
        return;
    if (nTab != m_nStation) {
        m_nStation = nTab;
        if (nTab != GetSelectedStationIndex())
            SetSelectedSubStation(-1);
        SetSelectedStation(nTab);
    }
    const int nSub = GetSelectedSubStationIndex();
    SelectLocationRow(nSub >= 0 && nSub < CountActiveSubStations(m_nStation) ? nSub + 1 : 0);
}

void CMyStationModel::SelectLocationRow(int nRow)
{
    if (m_nStation < 0)
        return;
    const int n = CountActiveSubStations(m_nStation);
    m_nLocation = (nRow >= 1 && nRow <= n) ? nRow - 1 : -1;
    SetSelectedSubStation(m_nLocation);
}

QStringList CMyStationModel::LocationRows() const
{
    QStringList rows;
    if (m_nStation < 0)
        return rows;
    StationProfile record;
    CopyStationRecord(m_nStation, -1, record);
    rows << QStringLiteral("%1 - %2").arg(QStringLiteral("Home"), record.Callsign());
    const int n = CountActiveSubStations(m_nStation);
    for (int i = 0; i < n; ++i) {
        CopyStationRecord(m_nStation, i, record);
        rows << QStringLiteral("%1 - %2").arg(record.Description(), record.Callsign());
    }
    return rows;
}

StationProfile CMyStationModel::CurrentRecord() const
{
    StationProfile record;
    if (m_nStation >= 0)
        CopyStationRecord(m_nStation, m_nLocation, record);
    return record;
}

QString CMyStationModel::HomeCallsign() const
{
    StationProfile home;
    CopyStationRecord(m_nStation, -1, home);
    return home.Callsign();
}

CMyStationModel::Form CMyStationModel::LoadForm() const
{
    Form form;
    if (m_nStation < 0)
        return form;
    StationProfile record = CurrentRecord();
    for (const StationControlRow& row : StationControlTable()) {
        const StationProfileField* pField = FindStationProfileField(row.pszField);
        if (!pField)
            continue;
        form[row.pszField] = StationFieldText(record, *pField);
    }
    if (m_nLocation < 0)
        form["Description"] = QStringLiteral("Home");
    return form;
}

bool CMyStationModel::Store(StationProfile record, QString* pstrError)
{
    if (m_nLocation >= 0)
        record.SetCallsign(LocationCallsign(HomeCallsign(), record.Callsign()));
    else
        record.SetCallsign(HomeCallsign());
    QString strError;
    const QString strLocator = record.Locator().trimmed();
    const QString strOperator = record.Operator().trimmed();
    if (!IsValidStationCallsign(record.Callsign()) || (!strOperator.isEmpty() && !IsValidStationCallsign(strOperator)))
        strError = kInvalidCallsignText;
    else if (!strLocator.isEmpty() && !IsValidLocator(strLocator.toUpper()))
        strError = kInvalidLocatorText;
    if (!strError.isEmpty()) {
        if (pstrError)
            *pstrError = strError;
        AppServices::ShowUserMessage(strError);
        return false;
    }
    return SaveStationProfileToRegistry(m_nStation, m_nLocation, record);
}

bool CMyStationModel::SaveForm(const Form& form, QString* pstrError)
{
    if (m_nStation < 0)
        return false;
    StationProfile record = CurrentRecord();
    for (const StationControlRow& row : StationControlTable()) {
        const StationProfileField* pField = FindStationProfileField(row.pszField);
        if (!pField)
            continue;
        const QString strText = form.value(row.pszField);
        switch (row.eKind) {
        case StationControlRow::Real:
            record.SetDouble(pField->nOffset, LeadingNumber(strText));
            break;
        case StationControlRow::Whole:
            record.SetInt32(pField->nOffset, static_cast<int32_t>(std::strtol(strText.toLatin1().constData(), nullptr, 10)));
            break;
        case StationControlRow::Text:
            SetStationFieldText(record, *pField, strText.left(pField->nSize - 1));
            break;
        }
    }
    if (m_nLocation < 0) {
        const StationProfileField* pDesc = FindStationProfileField("Description");
        if (pDesc)
            SetStationFieldText(record, *pDesc, QStringLiteral("Home"));
    }
    return Store(record, pstrError);
}

bool CMyStationModel::AddLocation()
{
    if (m_nStation < 0)
        return false;
    const int n = CountActiveSubStations(m_nStation);
    if (n >= 10)
        return false;
    StationProfile record;
    record.SetCallsign(HomeCallsign());
    if (const StationProfileField* pDesc = FindStationProfileField("Description"))
        SetStationFieldText(record, *pDesc, QStringLiteral("Location %1").arg(n + 1));
    if (!SaveStationProfileToRegistry(m_nStation, n, record))
        return false;
    m_nLocation = n;
    SetSelectedSubStation(n);
    return true;
}

bool CMyStationModel::RemoveLocation()
{
    if (m_nStation < 0 || m_nLocation < 0)
        return false;
    const int n = CountActiveSubStations(m_nStation);
    for (int i = m_nLocation; i + 1 < n; ++i) {
        StationProfile next;
        CopyStationRecord(m_nStation, i + 1, next);
        SaveStationProfileToRegistry(m_nStation, i, next);
    }
    StationProfile empty;
    empty.Clear();
    empty.SetInt32(0, kStationProfileSize);
    if (n > 0)
        SaveStationProfileToRegistry(m_nStation, n - 1, empty);
    m_nLocation -= 1;
    SetSelectedSubStation(m_nLocation);
    return true;
}

QList<int> CMyStationModel::ImportableProfiles()
{
    QList<int> an;
    for (int i = 0; i < 10; ++i) {
        StationProfile record;
        if (CopyStationRecord(SharedStation::kFirstClientProfileIndex + i, -1, record) && !record.Callsign().isEmpty())
            an << i;
    }
    return an;
}

int CMyStationModel::CountImportableProfiles()
{
    return static_cast<int>(ImportableProfiles().size());
}

bool CMyStationModel::ImportClientProfile(int i, QString* pstrError)
{
    if (m_nStation < 0 || i < 0 || i > 9)
        return false;
    StationProfile record;
    if (!CopyStationRecord(SharedStation::kFirstClientProfileIndex + i, -1, record) || record.Callsign().isEmpty())
        return false;
    if (m_nLocation >= 0) {
        if (const StationProfileField* pDesc = FindStationProfileField("Description"))
            SetStationFieldText(record, *pDesc,
                                QStringLiteral("Location %1 - %2").arg(m_nLocation + 1).arg(record.Callsign()).left(128));
    }
    return Store(record, pstrError);
}

bool CMyStationModel::PasteRecord(const StationProfile& pasted, QString* pstrError)
{
    if (m_nStation < 0)
        return false;
    const StationProfile current = CurrentRecord();
    StationProfile record = pasted;
    record.SetCallsign(current.Callsign());
    if (const StationProfileField* pDesc = FindStationProfileField("Description"))
        SetStationFieldText(record, *pDesc, current.Description());
    return Store(record, pstrError);
}
