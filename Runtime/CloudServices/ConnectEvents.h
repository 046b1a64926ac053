#pragma once
#include <cstdint>
#include <ctime>
#include <vector>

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

// What the device is. The advertising form carries only the advertising identifier and its tracking flag;
// the device form, made by the default constructor, carries the versions, the flags and their hash, and
// every device member once CompleteDeviceInfo filled them.
class DeviceInfoEvent : public CloudWebService::CloudServiceEvent
{
public:
    DeviceInfoEvent();
    DeviceInfoEvent(const EngineString& advertisingId, bool advertisingTracking)
        : CloudServiceEvent("deviceInfo", 2), m_AdvertisingId(advertisingId), m_AdvertisingTracking(advertisingTracking)
    {
    }

    // The low 32 bits of the first word of SpookyHash128 (seeds 0x12345678) of the seven values run
    // together, the flags as 0 or 1.
    static uint32_t ComputeHash(const EngineString& osVersion, const EngineString& appVersion,
                                const EngineString& engineVersion, bool rootedJailbroken, bool debugBuild,
                                const EngineString& vrDeviceName, const EngineString& vrDeviceModel);

    // Every member from "make" on, from the device, the graphics capabilities, the screen and the settings.
    void CompleteDeviceInfo();

    void WriteFields(JsonWriteTransfer& transfer) override;

    EngineString m_OsVersion;
    EngineString m_AppVersion;
    EngineString m_EngineVersion;
    bool m_RootedJailbroken = false;
    bool m_DebugBuild = false;
    uint32_t m_DeviceInfoHash = 0;
    EngineString m_VrDeviceName;
    EngineString m_VrDeviceModel;
    std::vector<EngineString> m_VrDevices;
    EngineString m_Make;
    EngineString m_Model;
    EngineString m_Processor;
    uint32_t m_ProcessorCount = 0;
    uint32_t m_ProcessorFrequency = 0;
    uint32_t m_Memory = 0;
    uint32_t m_VideoMemory = 0;
    EngineString m_Screen;
    uint32_t m_Dpi = 0;
    uint32_t m_PlatformId = 0;
    EngineString m_Language;
    uint32_t m_Sensors = 0;
    uint32_t m_Flags = 0;
    EngineString m_DeviceId;
    EngineString m_AppName;
    EngineString m_AppInstallMode;
    EngineString m_AppInstallStore;
    EngineString m_AppBuildVersion;
    EngineString m_GfxName;
    EngineString m_GfxVendor;
    EngineString m_GfxVersion;
    EngineString m_GfxDriver;
    uint32_t m_GfxShader = 0;
    uint32_t m_GfxApi = 0;
    uint32_t m_GfxTex = 0;
    uint32_t m_GfxRt = 0;
    uint32_t m_GfxFlags = 0;
    EngineString m_AdvertisingId;
    bool m_AdvertisingTracking = false;
};

// UTC minus local time at the given moment, in milliseconds.
int32_t LocalTimeOffsetMilliseconds(std::time_t now);
} // namespace TessalyEngine::Connect
