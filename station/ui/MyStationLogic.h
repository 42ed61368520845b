#pragma once

// What the My Station dialog does, without the dialog: the form's field table, the
// latitude/longitude text forms, the callsign of a location, and the editing of the
// station records in the shared station block (each save also goes to the registry, so
// every running program of the suite sees it at once).
//
// A record is saved only when its callsign passes the callsign test and its locator is
// empty or a valid locator; otherwise the save is refused with kInvalidCallsignText or
// kInvalidLocatorText and nothing is stored.

#include "station/profile/StationProfile.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

inline const QString kInvalidLocatorText = QStringLiteral("Error: Invalid Locator on Saving ZLV User Profile");

// One row of the form's field table.
struct StationControlRow {
    enum Kind { Text, Whole, Real };
    const char* pszLabel;
    const char* pszField;
    Kind eKind;
    int nSize;       // characters of a text field
    int nEditLimit;  // 0: no limit (drop-down lists, the browse edit)
    bool bList;      // a drop-down list
};
const QList<StationControlRow>& StationControlTable();

// The latitude or longitude typed into its box: degrees, minutes and seconds separated by
// blanks, "°", '"' and "'" (each part optional), with a hemisphere letter ("S", or "W"
// for a longitude) that makes the value negative.
double ParseLatLonText(const QString& strText, bool bLongitude);
// "51° 30\" 15' N": degrees, minutes and seconds (whole parts) and the hemisphere letter.
QString FormatDms(double dValue, QChar cPositive, QChar cNegative);
// The decimal number at the start of a text (0 when there is none).
double LeadingNumber(const QString& strText);

// The callsign a location is stored with: kept when it carries the station's callsign
// (or, for callsigns of "G" and "2" stations, the same call letters), else the station's
// callsign, "/" and the location's callsign, cut to 31 characters.
QString LocationCallsign(const QString& strStationCall, const QString& strLocationCall);

class CMyStationModel {
public:
    // The form: field name -> text, as the dialog's controls hold them.
    using Form = QMap<QString, QString>;

    // Takes the station records of the shared block; the selected station is current.
    void Open();
    QStringList TabLabels() const { return m_astrTabs; }
    int CurrentStation() const { return m_nStation; }
    int CurrentLocation() const { return m_nLocation; }

    // Moves to a station (tab) and to a row of its location list (0 = home); the block's
    // selection follows.
    void SelectStation(int nTab);
    void SelectLocationRow(int nRow);
    // The location list of the current station: "Description - Callsign" per row.
    QStringList LocationRows() const;

    // The form of the current record.
    Form LoadForm() const;
    // Stores the form into the current record; false with the refusal's text when it was
    // refused (nothing stored).
    bool SaveForm(const Form& form, QString* pstrError = nullptr);

    // Adds a location ("Location %d"); false when the station has 10 already.
    bool AddLocation();
    // Removes the current location (never the home record); later ones move down.
    bool RemoveLocation();
    // Number of client profiles with a callsign, and their indices.
    static int CountImportableProfiles();
    static QList<int> ImportableProfiles();
    // Imports client profile i (0 to 9) into the current record.
    bool ImportClientProfile(int i, QString* pstrError = nullptr);
    // Pastes a whole record over the current one, keeping its Callsign and Description.
    bool PasteRecord(const StationProfile& record, QString* pstrError = nullptr);
    // The current record as stored in the block.
    StationProfile CurrentRecord() const;

private:
    bool Store(StationProfile record, QString* pstrError);
    QString HomeCallsign() const;

    QStringList m_astrTabs;
    int m_nStation = -1;
    int m_nLocation = -1;
};
