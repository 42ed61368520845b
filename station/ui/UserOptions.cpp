#include "station/ui/UserOptions.h"

#include "platform/RegistryKey.h"
#include "station/core/AppServices.h"
#include "station/country/CallsignParts.h"
#include "station/profile/SharedStationBlock.h"

namespace {
using platform::CRegistryKey;
using platform::RegistryRoot;

const char* const kValueNames[] = {"Metric Distance", "Metric Temprature", "Country File Update Timer",
                                   "MiniDumpMode"};

int32_t* OptionSlot(UserOptionsValues& v, int i)
{
    switch (i) {
    case 0:
        return &v.nMetricDistance;
    case 1:
        return &v.nMetricTemperature;
    case 2:
        return &v.nCountryFileUpdateTimer;
    default:
        return &v.nMiniDumpMode;
    }
}

// Opens the options key of the selected station; reports why not.
UserOptionsResult OpenOptionsKey(CRegistryKey& options)
{
    CRegistryKey profile;
    if (profile.Create(RegistryRoot::CurrentUser, SharedStation::kProfileKey, platform::RegAccess::AllAccess) != 0)
        return UserOptionsResult::NoKey;
    const QString strCall = SelectedStationCallsign();
    if (strCall.isEmpty())
        return UserOptionsResult::NoStation;
    if (!IsValidStationCallsign(strCall)) {
        AppServices::ShowUserMessage(kInvalidCallsignText);
        return UserOptionsResult::InvalidCallsign;
    }
    if (options.Create(profile, strCall + "\\Options", platform::RegAccess::AllAccess) != 0)
        return UserOptionsResult::NoKey;
    return UserOptionsResult::Done;
}
}  // namespace

UserOptionsValues& UserOptions()
{
    static UserOptionsValues values;
    return values;
}

int IsMetricDistance()
{
    return UserOptions().nMetricDistance;
}

bool IsValidStationCallsign(const QString& strCallsign)
{
    CCallsignParts parts;
    BuildCallsignVariants(parts, strCallsign);
    const QString strCall = parts.Call();
    bool bDigit = false, bLetter = false;
    for (QChar c : strCall) {
        bDigit = bDigit || c.isDigit();
        bLetter = bLetter || c.isLetter();
    }
    return !strCall.isEmpty() && bDigit && bLetter;
}

QString SelectedStationCallsign()
{
    if (GetStationCount() <= 0)
        return QString();
    StationProfile record;
    if (!CopyStationRecord(GetSelectedStationIndex(), -1, record))
        return QString();
    return record.Callsign();
}

UserOptionsResult LoadUserOptions()
{
    CRegistryKey options;
    const UserOptionsResult eResult = OpenOptionsKey(options);
    if (eResult != UserOptionsResult::Done)
        return eResult;
    for (int i = 0; i < 4; ++i) {
        QByteArray aby;
        uint32_t nType = 0, nSize = 0;
        if (options.QueryValue(kValueNames[i], &nType, &aby, &nSize) != 0 || aby.size() > 4 || aby.isEmpty())
            continue;
        uint32_t n = 0;
        for (int k = 0; k < aby.size(); ++k)
            n |= static_cast<uint32_t>(static_cast<unsigned char>(aby[k])) << (8 * k);
        *OptionSlot(UserOptions(), i) = static_cast<int32_t>(n);
    }
    return UserOptionsResult::Done;
}

UserOptionsResult SaveUserOptions()
{
    CRegistryKey options;
    const UserOptionsResult eResult = OpenOptionsKey(options);
    if (eResult != UserOptionsResult::Done)
        return eResult;
    for (int i = 0; i < 4; ++i)
        options.SetDWord(kValueNames[i], static_cast<uint32_t>(*OptionSlot(UserOptions(), i)));
    return UserOptionsResult::Done;
}

bool LoadUserOptionsAtStartup()
{
    if (LoadUserOptions() != UserOptionsResult::NoStation)
        return false;
    CRegistryKey profile;
    if (profile.Create(RegistryRoot::CurrentUser, SharedStation::kProfileKey, platform::RegAccess::AllAccess) != 0)
        return false;
    uint32_t nOffered = 0;
    if (profile.QueryDWord("My Station Offered", nOffered) == 0 && nOffered != 0)
        return false;
    profile.SetDWord("My Station Offered", 1);
    return true;
}

QString GlobalSettingsCaption()
{
    const QString strCall = SelectedStationCallsign();
    return QStringLiteral("Global Settings for %1").arg(IsValidStationCallsign(strCall) ? strCall : QString());
}

bool IsMetricCountryCode(int nCountryCode)
{
    return nCountryCode != 1 && nCountryCode != 95 && nCountryCode != 231;
}
