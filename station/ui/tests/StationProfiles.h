#pragma once

// Station profiles in the registry for the station window tests: all removed, or a
// fresh set stored for the calls a test works with.

#include "platform/RegistryKey.h"
#include "station/profile/SharedStationBlock.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace stationtest {

// Removes every stored station profile.
inline void ClearStationProfiles()
{
    platform::CRegistryKey root;
    if (root.Open(platform::RegistryRoot::CurrentUser, "Software\\Amateur Radio", platform::RegAccess::AllAccess) == 0)
        root.DeleteKey("ZLV User Profile");
}

// Replaces the stored profiles with one per call: "Name" "Op <call>", "Locator" "FN42",
// and "Country" when one is given. Call under ASSERT_NO_FATAL_FAILURE.
inline void StoreStationProfiles(const QStringList& astrCalls, const QString& strCountry = QString())
{
    ClearStationProfiles();
    for (const QString& strCall : astrCalls) {
        platform::CRegistryKey key;
        ASSERT_EQ(key.Create(platform::RegistryRoot::CurrentUser, SharedStation::kProfileKey + "\\" + strCall), 0u);
        key.SetString("Name", QStringLiteral("Op %1").arg(strCall));
        key.SetString("Locator", "FN42");
        if (!strCountry.isEmpty())
            key.SetString("Country", strCountry);
    }
}

}  // namespace stationtest
