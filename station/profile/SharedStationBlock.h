#pragma once

// The shared station block "_Shared_Station": the station profiles and the selected
// station that every program of the suite on this computer shares. The first program
// creates it (zero-filled) and loads the profiles once; later programs open the same block.
//
// Byte layout (2,187,348 bytes, little-endian, signed 32-bit integers):
//
//   offset     size       field
//   0          4          bBusy                1 while a program loads the station records
//   4          4          nUsers               programs attached besides the first
//   8          4          bLoaded              1 once the records have been loaded
//   12         4          (not used, 0)
//   16         4          nStations            valid entries of aStations, 0 to 10
//   20         4          nSelectedStation     index into aStations
//   24         4          nSelectedSubStation  0 to 9, or -1 for the station itself
//   28         247,920    (not used, 0)
//   247,948    159,840    aStations            10 StationProfile records
//   407,788    1,598,400  aSubStations         100 records: sub-station m of station n is n*10+m
//   2,006,188  159,840    aClientProfiles      10 records from the client profile files
//   2,166,028  21,320     (not used, 0)
//
// Every change of a record or of the header is made under the block's cross-process lock,
// and whole records are read under it, so no program sees a record half written. A
// program that dies holding the lock or while loading does not leave the block stuck:
// the lock passes on, an interrupted load is redone, and a block whose programs have all
// died is cleared and loaded afresh by the next program.
//
// Record indices: 0 to nStations - 1 address aStations, 100 to 109 aClientProfiles;
// sub-station indices are 0 to 9, or -1 for the station's own record.

#include <QString>
#include <QStringList>
#include <functional>

#include "station/profile/StationProfile.h"

namespace SharedStation {
constexpr int kBlockSize = 2187348;
constexpr int kOffsetBusy = 0;
constexpr int kOffsetUsers = 4;
constexpr int kOffsetLoaded = 8;
constexpr int kOffsetStations = 16;
constexpr int kOffsetSelectedStation = 20;
constexpr int kOffsetSelectedSubStation = 24;
constexpr int kOffsetStationRecords = 247948;
constexpr int kOffsetSubStationRecords = 407788;
constexpr int kOffsetClientProfiles = 2006188;
constexpr int kMaxStations = 10;
constexpr int kSubStationsPerStation = 10;
constexpr int kClientProfiles = 10;
constexpr int kFirstClientProfileIndex = 100;
const QString kBlockName = QStringLiteral("_Shared_Station");
const QString kProfileKey = QStringLiteral("Software\\Amateur Radio\\ZLV User Profile");
}  // namespace SharedStation

// Creates or opens the block and maps it; true when the program has a block.
bool MapSharedStationBlock();
// Detaches from the block (the last program's release removes it).
void ReleaseSharedStationBlock();
bool IsSharedStationBlockMapped();
// Attachments of live programs besides the first, as the block's nUsers holds it.
int GetSharedStationUsers();
// The block's busy and loaded flags.
bool IsSharedStationBusy();
bool IsSharedStationLoaded();

int GetStationCount();
// nSelectedStation when it addresses a station, else 0.
int GetSelectedStationIndex();
// nSelectedSubStation when it is 0 to 9, else -1.
int GetSelectedSubStationIndex();
// Ignored unless the index addresses a station; a change is written to the registry
// ("StationSelected").
void SetSelectedStation(int nStation);
// Ignored unless the index is -1 to 9; a change is written to the registry ("SubStationSelected").
void SetSelectedSubStation(int nSubStation);
// Consecutive used sub-station records (Callsign not empty) from sub-station 0, at most
// 10; -1 means the selected station; 0 for an index that addresses no station.
int CountActiveSubStations(int nStation);
// Copies one record: index 100 to 109 a client profile (sub-station ignored); otherwise
// the station's own record (sub-station -1) or sub-station 0 to 9. False for an index
// that addresses nothing.
bool CopyStationRecord(int nRecord, int nSubStation, StationProfile& record);
// Stores a record into the block (index and sub-station as for CopyStationRecord; client
// profiles are read-only). False when it addresses nothing or the block is not mapped.
bool WriteStationRecord(int nRecord, int nSubStation, const StationProfile& record);

// Fields of the selected record; the operator and the name fall back to the station's
// own record when the selected sub-station leaves them empty.
QString GetSelectedStationOperator();
QString GetSelectedStationName();
QString GetSelectedStationLocator();
QString GetSelectedStationCity();

// Loads every profile once per life of the block: the client files of the data folder and
// the stations of the owner callsigns from the registry. A program that finds the records
// loaded (or being loaded) uses them.
void InitialiseStationData(const QStringList& astrOwnerCallsigns);
// Rebuilds the stations and sub-stations from the registry (at most 10 stations).
void LoadStationProfiles(const QStringList& astrOwnerCallsigns);
// Stores the record as station n (its callsign must be that of station n) or as its
// sub-station m (0 to 9), and writes it to the registry. False when refused.
bool SaveStationProfileToRegistry(int nStation, int nSubStation, const StationProfile& record);
// The callsigns of the stations stored in the registry (the subkeys of the profile key).
QStringList StoredStationCallsigns();

// Where the warnings of the station data go ("Unable to access ZLV User Information\n%s");
// the program shows them in a message box. Default: the debugger output.
void SetStationWarningHandler(std::function<void(const QString&)> fnHandler);
