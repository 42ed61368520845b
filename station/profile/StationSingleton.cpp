#include "station/profile/StationSingleton.h"

#include "station/profile/StateTable.h"

CZLVSingletonZLVStation::CZLVSingletonZLVStation() = default;
CZLVSingletonZLVStation::~CZLVSingletonZLVStation() = default;

CZLVSingletonZLVStation& GetStationSingleton()
{
    static CZLVSingletonZLVStation singleton;
    return singleton;
}
