#pragma once
#include <cstdint>
#include <ctime>

#include "Runtime/CloudServices/CloudServiceEvent.h"
#include "Runtime/Core/Containers/EngineString.h"

namespace TessalyEngine::Connect
{
// The application's life as the connect client reports it; each writes "ts" first, then its own members.
class AppStartEvent : public CloudWebService::CloudServiceEvent
{
public:
    AppStartEvent() : CloudServiceEvent("appStart", 1) {}
};

class AppStopEvent : public CloudWebService::CloudServiceEvent
{
public:
    AppStopEvent() : CloudServiceEvent("appStop", 1) {}
};

// Each version is written only when it is set.
class AppInstallEvent : public CloudWebService::CloudServiceEvent
{
public:
    AppInstallEvent() : AppInstallEvent("appInstall") {}

    void WriteFields(JsonWriteTransfer& transfer) override;

    EngineString m_EngineVersion;
    EngineString m_AppVersion;

protected:
    explicit AppInstallEvent(const char* name) : CloudServiceEvent(name, 1) {}
};

// Carries only the versions that changed since the last run.
class AppUpdateEvent : public AppInstallEvent
{
public:
    AppUpdateEvent() : AppInstallEvent("appUpdate") {}
};

// Durations in seconds; the three partial ones are written only when not 0.
class AppRunningEvent : public CloudWebService::CloudServiceEvent
{
public:
    AppRunningEvent(uint32_t duration, uint32_t focusDuration, uint32_t playDuration, uint32_t userDuration)
        : CloudServiceEvent("appRunning", 0), m_Duration(duration), m_FocusDuration(focusDuration),
          m_PlayDuration(playDuration), m_UserDuration(userDuration)
    {
    }

    void WriteFields(JsonWriteTransfer& transfer) override;

    uint32_t m_Duration;
    uint32_t m_FocusDuration;
    uint32_t m_PlayDuration;
    uint32_t m_UserDuration;
    // Milliseconds; negative for zones ahead of UTC (LocalTimeOffsetMilliseconds).
    int32_t m_LocalTimeOffset = 0;
};

// What the device is. The advertising form carries only the advertising identifier and its tracking flag.
class DeviceInfoEvent : public CloudWebService::CloudServiceEvent
{
public:
    DeviceInfoEvent(const EngineString& advertisingId, bool advertisingTracking)
        : CloudServiceEvent("deviceInfo", 2), m_AdvertisingId(advertisingId), m_AdvertisingTracking(advertisingTracking)
    {
    }

    void WriteFields(JsonWriteTransfer& transfer) override;

    EngineString m_AdvertisingId;
    bool m_AdvertisingTracking;
};

// UTC minus local time at the given moment, in milliseconds.
int32_t LocalTimeOffsetMilliseconds(std::time_t now);
} // namespace TessalyEngine::Connect
