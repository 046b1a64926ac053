#include "Runtime/CloudServices/ConnectEvents.h"

#include "Runtime/Serialize/Json/JsonWriteTransfer.h"

namespace TessalyEngine::Connect
{
void AppInstallEvent::WriteFields(JsonWriteTransfer& transfer)
{
    CloudServiceEvent::WriteFields(transfer);
    if (!m_EngineVersion.empty())
        transfer.Transfer(m_EngineVersion, "tessaly_ver");
    if (!m_AppVersion.empty())
        transfer.Transfer(m_AppVersion, "app_ver");
}

void AppRunningEvent::WriteFields(JsonWriteTransfer& transfer)
{
    CloudServiceEvent::WriteFields(transfer);
    transfer.Transfer(m_Duration, "duration");
    if (m_FocusDuration != 0)
        transfer.Transfer(m_FocusDuration, "focus_duration");
    if (m_PlayDuration != 0)
        transfer.Transfer(m_PlayDuration, "play_duration");
    if (m_UserDuration != 0)
        transfer.Transfer(m_UserDuration, "user_duration");
    transfer.Transfer(m_LocalTimeOffset, "local_time_offset");
}

void DeviceInfoEvent::WriteFields(JsonWriteTransfer& transfer)
{
    CloudServiceEvent::WriteFields(transfer);
    transfer.Transfer(m_AdvertisingId, "adsid");
    transfer.Transfer(m_AdvertisingTracking, "ads_tracking");
}

// The UTC calendar time read as if it were local, minus the local calendar time, both through mktime.
// The UTC form carries no daylight-saving flag, so during daylight saving the offset is the zone's
// standard one.
int32_t LocalTimeOffsetMilliseconds(std::time_t now)
{
    std::tm utc{};
    std::tm local{};
    gmtime_r(&now, &utc);
    localtime_r(&now, &local);
    const double seconds = std::difftime(std::mktime(&utc), std::mktime(&local));
    return static_cast<int32_t>(seconds * 1000.0);
}
} // namespace TessalyEngine::Connect
