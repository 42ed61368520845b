#include "station/profile/SharedStationBlock.h"

#include "platform/DebugOutput.h"
#include "platform/RegistryKey.h"
#include "platform/SharedMemory.h"
#include "station/core/SystemMessages.h"
#include "station/profile/DebugLog.h"
#include "station/profile/ZLVDirectory.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QThread>
#include <QtEndian>
#include <cstring>
#include <memory>

using namespace SharedStation;

namespace {

constexpr int kLockTimeoutMs = 5000;
constexpr int kLoadWaitMs = 500;

struct BlockState {
    QMutex lock;
    std::unique_ptr<platform::CSharedMemory> pMemory;
    std::function<void(const QString&)> fnWarning;
};

BlockState& State()
{
    static BlockState state;
    return state;
}

unsigned char* Bytes()
{
    BlockState& state = State();
    return state.pMemory && state.pMemory->IsOpen() ? static_cast<unsigned char*>(state.pMemory->Data()) : nullptr;
}

// Header fields are single aligned 32-bit values; readers outside the lock see whole values.
int32_t Load32(int nOffset)
{
    unsigned char* p = Bytes();
    if (!p)
        return 0;
    return qFromLittleEndian(__atomic_load_n(reinterpret_cast<int32_t*>(p + nOffset), __ATOMIC_ACQUIRE));
}

void Store32(int nOffset, int32_t nValue)
{
    if (unsigned char* p = Bytes())
        __atomic_store_n(reinterpret_cast<int32_t*>(p + nOffset), qToLittleEndian(nValue), __ATOMIC_RELEASE);
}

StationProfile* RecordAt(int nOffset)
{
    unsigned char* p = Bytes();
    return p ? reinterpret_cast<StationProfile*>(p + nOffset) : nullptr;
}

StationProfile* StationRecord(int n) { return RecordAt(kOffsetStationRecords + n * kStationProfileSize); }
StationProfile* SubStationRecord(int n, int m)
{
    return RecordAt(kOffsetSubStationRecords + (n * kSubStationsPerStation + m) * kStationProfileSize);
}
StationProfile* ClientRecord(int n) { return RecordAt(kOffsetClientProfiles + n * kStationProfileSize); }

int StationCount()
{
    const int32_t n = Load32(kOffsetStations);
    return n < 0 ? 0 : (n > kMaxStations ? kMaxStations : n);
}

// The block's cross-process lock (recursive). A holder that died passes it on.
class CBlockLock {
public:
    CBlockLock()
    {
        BlockState& state = State();
        if (state.pMemory && state.pMemory->IsOpen())
            m_pLock = std::make_unique<platform::CSharedMemoryLock>(*state.pMemory, kLockTimeoutMs);
        if (m_pLock && m_pLock->IsLocked() && m_pLock->PreviousOwnerDied())
            RepairAfterDeadHolder();
    }
    bool IsLocked() const { return m_pLock && m_pLock->IsLocked(); }

private:
    static void RepairAfterDeadHolder()
    {
        // A program died holding the lock. When it was loading, the records are
        // incomplete: clear the flags so that the next initialisation loads them again.
        if (Load32(kOffsetBusy) != 0) {
            Store32(kOffsetBusy, 0);
            Store32(kOffsetLoaded, 0);
        }
    }
    std::unique_ptr<platform::CSharedMemoryLock> m_pLock;
};

void Warn(const QString& strText)
{
    std::function<void(const QString&)> fnWarning;
    {
        QMutexLocker guard(&State().lock);
        fnWarning = State().fnWarning;
    }
    if (fnWarning)
        fnWarning(strText);
    else
        platform::OutputDebugText(strText);
}

QString SystemText(uint32_t nError)
{
    QString strMessage;
    if (LookupSystemMessage(nError, strMessage))
        return strMessage;
    return QStringLiteral("Error %1").arg(nError);
}

void WriteSelection(const QString& strValue, int nValue)
{
    platform::CRegistryKey key;
    if (key.Create(platform::RegistryRoot::CurrentUser, kProfileKey,
                   platform::RegAccess::QueryValue | platform::RegAccess::CreateSubKey | platform::RegAccess::SetValue) != 0)
        return;
    key.SetDWord(strValue, static_cast<uint32_t>(nValue));
}

// Reads the 42 fields of one registry key into the record. Missing or empty values are
// written with their default (the record's field is left as it is).
void ReadProfileKey(platform::CRegistryKey& key, StationProfile& record, const QString& strDescriptionDefault,
                    const QString& strCallsignDefault)
{
    for (const StationProfileField& field : StationProfileFields()) {
        const QString strName = QLatin1String(field.pszName);
        QString strValue;
        if (key.QueryString(strName, strValue) == 0 && !strValue.isEmpty()) {
            SetStationFieldText(record, field, strValue);
            continue;
        }
        QString strDefault;
        if (strName == QLatin1String("Description"))
            strDefault = strDescriptionDefault;
        else if (strName == QLatin1String("Callsign"))
            strDefault = strCallsignDefault;
        key.SetString(strName, strDefault);
    }
}

}  // namespace

bool MapSharedStationBlock()
{
    BlockState& state = State();
    {
        QMutexLocker guard(&state.lock);
        if (state.pMemory && state.pMemory->IsOpen())
            return true;
        auto pMemory = std::make_unique<platform::CSharedMemory>();
        const uint32_t nError = pMemory->Open(kBlockName, kBlockSize);
        if (nError != 0) {
            platform::OutputDebugText(QStringLiteral("Cannot map the shared station block: error %1").arg(nError));
            return false;
        }
        state.pMemory = std::move(pMemory);
    }
    CBlockLock lock;
    if (State().pMemory->IsCreator()) {
        // A new (or recovered) block: everything 0 except the selected sub-station.
        std::memset(Bytes(), 0, kBlockSize);
        Store32(kOffsetSelectedSubStation, -1);
    }
    // The count of the other live programs, so that programs that died do not stay counted.
    Store32(kOffsetUsers, qMax(0, State().pMemory->UserCount() - 1));
    return true;
}

void ReleaseSharedStationBlock()
{
    BlockState& state = State();
    if (!IsSharedStationBlockMapped())
        return;
    {
        CBlockLock lock;
        Store32(kOffsetUsers, qMax(0, state.pMemory->UserCount() - 2));
    }
    QMutexLocker guard(&state.lock);
    state.pMemory->Close();
    state.pMemory.reset();
}

bool IsSharedStationBlockMapped()
{
    QMutexLocker guard(&State().lock);
    return Bytes() != nullptr;
}

int GetSharedStationUsers() { return Load32(kOffsetUsers); }
bool IsSharedStationBusy() { return Load32(kOffsetBusy) != 0; }
bool IsSharedStationLoaded() { return Load32(kOffsetLoaded) != 0; }

int GetStationCount()
{
    return StationCount();
}

int GetSelectedStationIndex()
{
    const uint32_t nSelected = static_cast<uint32_t>(Load32(kOffsetSelectedStation));
    return nSelected < static_cast<uint32_t>(StationCount()) ? static_cast<int>(nSelected) : 0;
}

int GetSelectedSubStationIndex()
{
    const int32_t nSelected = Load32(kOffsetSelectedSubStation);
    return nSelected >= 0 && nSelected < kSubStationsPerStation ? nSelected : -1;
}

void SetSelectedStation(int nStation)
{
    if (!Bytes())
        return;
    bool bChanged = false;
    {
        CBlockLock lock;
        if (nStation < 0 || nStation >= StationCount())
            return;
        bChanged = Load32(kOffsetSelectedStation) != nStation;
        Store32(kOffsetSelectedStation, nStation);
    }
    if (bChanged)
        WriteSelection(QStringLiteral("StationSelected"), nStation);
}

void SetSelectedSubStation(int nSubStation)
{
    if (!Bytes() || nSubStation < -1 || nSubStation >= kSubStationsPerStation)
        return;
    bool bChanged = false;
    {
        CBlockLock lock;
        bChanged = Load32(kOffsetSelectedSubStation) != nSubStation;
        Store32(kOffsetSelectedSubStation, nSubStation);
    }
    if (bChanged)
        WriteSelection(QStringLiteral("SubStationSelected"), nSubStation);
}

int CountActiveSubStations(int nStation)
{
    if (!Bytes())
        return 0;
    CBlockLock lock;
    if (nStation == -1)
        nStation = Load32(kOffsetSelectedStation);
    if (nStation < 0 || nStation >= StationCount())
        return 0;
    int nCount = 0;
    while (nCount < kSubStationsPerStation && !SubStationRecord(nStation, nCount)->Callsign().isEmpty())
        ++nCount;
    return nCount;
}

bool CopyStationRecord(int nRecord, int nSubStation, StationProfile& record)
{
    if (!Bytes())
        return false;
    CBlockLock lock;
    const StationProfile* pSource = nullptr;
    if (nRecord >= kFirstClientProfileIndex && nRecord < kFirstClientProfileIndex + kClientProfiles)
        pSource = ClientRecord(nRecord - kFirstClientProfileIndex);
    else if (nRecord < 0 || nRecord >= StationCount() || nSubStation < -1 || nSubStation >= kSubStationsPerStation)
        return false;
    else
        pSource = nSubStation == -1 ? StationRecord(nRecord) : SubStationRecord(nRecord, nSubStation);
    std::memcpy(record.aby, pSource->aby, kStationProfileSize);
    return true;
}

bool WriteStationRecord(int nRecord, int nSubStation, const StationProfile& record)
{
    if (!Bytes())
        return false;
    CBlockLock lock;
    if (!lock.IsLocked() || nRecord < 0 || nRecord >= StationCount() || nSubStation < -1 ||
        nSubStation >= kSubStationsPerStation)
        return false;
    StationProfile* pTarget = nSubStation == -1 ? StationRecord(nRecord) : SubStationRecord(nRecord, nSubStation);
    std::memcpy(pTarget->aby, record.aby, kStationProfileSize);
    return true;
}

namespace {
StationProfile SelectedRecord()
{
    StationProfile record;
    CopyStationRecord(GetSelectedStationIndex(), GetSelectedSubStationIndex(), record);
    return record;
}

StationProfile SelectedOwnRecord()
{
    StationProfile record;
    CopyStationRecord(GetSelectedStationIndex(), -1, record);
    return record;
}
}  // namespace

QString GetSelectedStationOperator()
{
    const QString strText = SelectedRecord().Operator();
    return strText.isEmpty() ? SelectedOwnRecord().Operator() : strText;
}

QString GetSelectedStationName()
{
    const QString strText = SelectedRecord().Name();
    return strText.isEmpty() ? SelectedOwnRecord().Name() : strText;
}

QString GetSelectedStationLocator()
{
    return SelectedRecord().Locator();
}

QString GetSelectedStationCity()
{
    return SelectedRecord().City();
}

void InitialiseStationData(const QStringList& astrOwnerCallsigns)
{
    if (!Bytes())
        return;
    {
        CBlockLock lock;
        if (lock.IsLocked()) {
            // Test and set under the lock: exactly one program loads.
            if (Load32(kOffsetBusy) == 0 && Load32(kOffsetLoaded) == 0) {
                Store32(kOffsetLoaded, 1);
                Store32(kOffsetBusy, 1);
                const QString strFolder = CZLVDirectory::AddTrailingBackslash(GetStationDataFolder());
                for (int n = 0; n < kClientProfiles; ++n) {
                    StationProfile record;
                    LoadStationProfileFile(strFolder + QString::asprintf("ClientMyStationProfile_%03d.xml", n), record);
                    std::memcpy(ClientRecord(n)->aby, record.aby, kStationProfileSize);
                }
                Store32(kOffsetStations, 0);
                LoadStationProfiles(astrOwnerCallsigns);
                Store32(kOffsetBusy, 0);
            }
            return;
        }
    }
    // No lock within its time: another program is loading; wait a little for it.
    QElapsedTimer timer;
    timer.start();
    while (Load32(kOffsetBusy) == 1 && timer.elapsed() < kLoadWaitMs)
        QThread::msleep(10);
}

void LoadStationProfiles(const QStringList& astrOwnerCallsigns)
{
    if (!Bytes())
        return;
    CBlockLock lock;
    Store32(kOffsetBusy, 1);
    struct CBusyReset {
        ~CBusyReset() { Store32(kOffsetBusy, 0); }
    } busyReset;

    platform::CRegistryKey key;
    const uint32_t nAccess = platform::RegAccess::Read | platform::RegAccess::CreateSubKey | platform::RegAccess::SetValue;
    const uint32_t nError = key.Create(platform::RegistryRoot::CurrentUser, kProfileKey, nAccess);
    if (nError != 0) {
        Warn(QStringLiteral("Unable to access ZLV User Information\n%1").arg(SystemText(nError)));
        return;
    }
    uint32_t nValue = 0;
    if (key.QueryDWord(QStringLiteral("StationSelected"), nValue) == 0)
        Store32(kOffsetSelectedStation, static_cast<int32_t>(nValue));
    if (key.QueryDWord(QStringLiteral("SubStationSelected"), nValue) == 0)
        Store32(kOffsetSelectedSubStation, static_cast<int32_t>(nValue));
    Store32(kOffsetStations, 0);

    for (const QString& strCallsign : astrOwnerCallsigns) {
        if (strCallsign.isEmpty())
            continue;
        platform::CRegistryKey station;
        if (station.Create(key, strCallsign, nAccess) == 0) {
            TraceTimestamped(QStringLiteral("%1: Found matching profile.  Loading...").arg(strCallsign));
            StationProfile record;
            ReadProfileKey(station, record, QStringLiteral("Home"), strCallsign);
            record.SetCallsign(strCallsign);

            int nIndex = -1;
            for (int i = 0; i < StationCount(); ++i) {
                if (StationRecord(i)->Callsign() == record.Callsign()) {
                    nIndex = i;
                    break;
                }
            }
            if (nIndex < 0 && StationCount() < kMaxStations) {
                nIndex = StationCount();
                std::memcpy(StationRecord(nIndex)->aby, record.aby, kStationProfileSize);
                Store32(kOffsetStations, nIndex + 1);
            }
            if (nIndex < 0)
                continue;  // ten stations already: this callsign is skipped
            for (int m = 0; m < kSubStationsPerStation; ++m) {
                platform::CRegistryKey sub;
                if (sub.Create(station, QString::number(m), nAccess) != 0)
                    continue;
                StationProfile subRecord;
                ReadProfileKey(sub, subRecord, QString(), QString());
                const QString strSubCall = subRecord.Callsign();
                if (!strSubCall.isEmpty() && strSubCall.contains(strCallsign)) {
                    TraceTimestamped(QStringLiteral("%1: Found sub profile \"%2\".  Loading...").arg(strCallsign, strSubCall));
                    std::memcpy(SubStationRecord(nIndex, m)->aby, subRecord.aby, kStationProfileSize);
                }
            }
        } else {
            for (int n = 0; n < kClientProfiles; ++n) {
                if (ClientRecord(n)->Callsign() == strCallsign && StationCount() < kMaxStations) {
                    const int nIndex = StationCount();
                    std::memcpy(StationRecord(nIndex)->aby, ClientRecord(n)->aby, kStationProfileSize);
                    Store32(kOffsetStations, nIndex + 1);
                    break;
                }
            }
        }
    }
}

bool SaveStationProfileToRegistry(int nStation, int nSubStation, const StationProfile& record)
{
    if (!Bytes() || nSubStation < -1 || nSubStation >= kSubStationsPerStation)
        return false;
    QString strCallsign;
    {
        CBlockLock lock;
        if (!lock.IsLocked() || nStation < 0 || nStation >= StationCount())
            return false;
        strCallsign = StationRecord(nStation)->Callsign();
        if (nSubStation == -1) {
            // A station record must keep its station's callsign: a record with another
            // callsign would overwrite a different station or rename this one.
            if (record.Callsign() != strCallsign)
                return false;
            std::memcpy(StationRecord(nStation)->aby, record.aby, kStationProfileSize);
        } else {
            std::memcpy(SubStationRecord(nStation, nSubStation)->aby, record.aby, kStationProfileSize);
        }
    }
    platform::CRegistryKey key;
    if (key.Create(platform::RegistryRoot::CurrentUser, kProfileKey) != 0)
        return false;
    platform::CRegistryKey target;
    const QString strSubKey = nSubStation == -1 ? strCallsign : strCallsign + QStringLiteral("\\%1").arg(nSubStation);
    if (target.Create(key, strSubKey) != 0)
        return false;
    for (const StationProfileField& field : StationProfileFields())
        target.SetString(QLatin1String(field.pszName), StationFieldText(record, field));
    return true;
}

QStringList StoredStationCallsigns()
{
    platform::CRegistryKey key;
    QStringList astrNames;
    if (key.Open(platform::RegistryRoot::CurrentUser, kProfileKey) == 0)
        key.EnumKeys(astrNames);
    return astrNames;
}

void SetStationWarningHandler(std::function<void(const QString&)> fnHandler)
{
    QMutexLocker guard(&State().lock);
    State().fnWarning = std::move(fnHandler);
}
