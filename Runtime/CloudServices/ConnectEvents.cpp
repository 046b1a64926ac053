#include "Runtime/CloudServices/ConnectEvents.h"

#include <cstdio>

#include "Runtime/Archive/EngineVersion.h"
#include "Runtime/CloudServices/ApplicationIdentity.h"
#include "Runtime/CloudServices/HardwareStatsSources.h"
#include "Runtime/Core/Utilities/SpookyHash.h"
#include "Runtime/Serialize/Json/JsonWriteTransfer.h"
#include "Runtime/Settings/BuildSettings.h"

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

DeviceInfoEvent::DeviceInfoEvent() : CloudServiceEvent("deviceInfo", 2)
{
    const CloudWebService::HardwareStatsValues values = CloudWebService::CollectHardwareStatsValues();
    m_OsVersion = values.os;
    m_AppVersion = CloudWebService::GetApplicationVersion();
    m_EngineVersion = EngineString(GetBuildVersionText());
    // No device-integrity probe runs here: the device is never reported jailbroken.
    m_RootedJailbroken = false;
    m_DebugBuild = values.debugBuild;
    m_VrDeviceName = values.vrDeviceName;
    m_VrDeviceModel = values.vrDeviceModel;
    if (const BuildSettings* build = GetBuildSettings())
        m_VrDevices = build->enabledVRDevices;
    m_DeviceInfoHash = ComputeHash(m_OsVersion, m_AppVersion, m_EngineVersion, m_RootedJailbroken, m_DebugBuild,
                                   m_VrDeviceName, m_VrDeviceModel);
}

uint32_t DeviceInfoEvent::ComputeHash(const EngineString& osVersion, const EngineString& appVersion,
                                      const EngineString& engineVersion, bool rootedJailbroken, bool debugBuild,
                                      const EngineString& vrDeviceName, const EngineString& vrDeviceModel)
{
    const EngineString text = osVersion + appVersion + engineVersion + (rootedJailbroken ? "1" : "0") +
                              (debugBuild ? "1" : "0") + vrDeviceName + vrDeviceModel;
    uint64_t first = 0x12345678;
    uint64_t second = 0x12345678;
    SpookyHash128(text.data(), text.size(), &first, &second);
    return static_cast<uint32_t>(first);
}

void DeviceInfoEvent::CompleteDeviceInfo()
{
    const CloudWebService::HardwareStatsValues values = CloudWebService::CollectHardwareStatsValues();
    m_Make = "iPhonePlayer";
    m_Model = values.model;
    m_Processor = values.cpu;
    m_ProcessorCount = static_cast<uint32_t>(values.processorCount);
    m_ProcessorFrequency = 0;
    m_Memory = static_cast<uint32_t>(values.memoryMB);
    m_VideoMemory = static_cast<uint32_t>(values.videoMemoryMB);
    m_Screen = values.screen;
    m_Dpi = static_cast<uint32_t>(values.dpi);
    m_PlatformId = static_cast<uint32_t>(values.platform);
    m_Language = values.language;
    m_Sensors = values.sensors;
    m_Flags = values.flags;
    m_DeviceId = values.uniqueId;
    m_AppName = CloudWebService::GetBundleIdentifier();
    m_AppInstallMode = EngineString(CloudWebService::GetDistributionKindName());
    m_AppInstallStore = CloudWebService::GetInstallStore();
    m_AppBuildVersion = values.build;
    m_GfxName = values.graphicsName;
    m_GfxVendor = values.graphicsVendor;
    m_GfxVersion = values.graphicsVersion;
    m_GfxDriver = values.graphicsDriver;
    m_GfxShader = static_cast<uint32_t>(values.shaderLevel);
    m_GfxApi = static_cast<uint32_t>(values.graphicsApi);
    m_GfxTex = values.textureFormats;
    m_GfxRt = values.renderTargetFormats;
    m_GfxFlags = values.graphicsFlags;
}

void DeviceInfoEvent::WriteFields(JsonWriteTransfer& transfer)
{
    CloudServiceEvent::WriteFields(transfer);
    if (!m_AdvertisingId.empty())
    {
        transfer.Transfer(m_AdvertisingId, "adsid");
        transfer.Transfer(m_AdvertisingTracking, "ads_tracking");
        return;
    }
    transfer.Transfer(m_OsVersion, "os_ver");
    transfer.Transfer(m_AppVersion, "app_ver");
    transfer.Transfer(m_EngineVersion, "engine_ver");
    transfer.Transfer(m_RootedJailbroken, "rooted_jailbroken");
    transfer.Transfer(m_DebugBuild, "debug_build");
    if (!m_VrDeviceName.empty())
        transfer.Transfer(m_VrDeviceName, "vr_device_name");
    if (!m_VrDeviceModel.empty())
        transfer.Transfer(m_VrDeviceModel, "vr_device_model");
    if (!m_VrDevices.empty())
        transfer.Transfer(m_VrDevices, "vr_devices");
    transfer.Transfer(m_DeviceInfoHash, "device_info_hash");
    transfer.Transfer(m_Make, "make");
    transfer.Transfer(m_Model, "model");
    transfer.Transfer(m_Processor, "cpu");
    transfer.Transfer(m_ProcessorCount, "cpu_count");
    transfer.Transfer(m_ProcessorFrequency, "cpu_freq");
    transfer.Transfer(m_Memory, "ram");
    transfer.Transfer(m_VideoMemory, "vram");
    transfer.Transfer(m_Screen, "screen");
    transfer.Transfer(m_Dpi, "dpi");
    transfer.Transfer(m_PlatformId, "platformid");
    transfer.Transfer(m_Language, "lang");
    transfer.Transfer(m_Sensors, "sensors");
    transfer.Transfer(m_Flags, "flags");
    transfer.Transfer(m_DeviceId, "deviceid");
    transfer.Transfer(m_AppName, "app_name");
    transfer.Transfer(m_AppInstallMode, "app_install_mode");
    transfer.Transfer(m_AppInstallStore, "app_install_store");
    transfer.Transfer(m_AppBuildVersion, "app_build_ver");
    transfer.Transfer(m_GfxName, "gfx_name");
    transfer.Transfer(m_GfxVendor, "gfx_vendor");
    transfer.Transfer(m_GfxVersion, "gfx_ver");
    transfer.Transfer(m_GfxDriver, "gfx_driver");
    transfer.Transfer(m_GfxShader, "gfx_shader");
    transfer.Transfer(m_GfxApi, "gfx_api");
    transfer.Transfer(m_GfxTex, "gfx_tex");
    transfer.Transfer(m_GfxRt, "gfx_rt");
    transfer.Transfer(m_GfxFlags, "gfx_flags");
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
