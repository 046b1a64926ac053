#include "Runtime/CloudServices/HardwareStatsSources.h"

#include <sys/utsname.h>

#include <cstdio>

#include "Runtime/Archive/EngineVersion.h"
#include "Runtime/CloudServices/CloudUserId.h"
#include "Runtime/CloudServices/TessalyConnectSettings.h"
#include "Runtime/DeviceInfo/DeviceInfo.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Runtime/Settings/PlayerSettings.h"

namespace TessalyEngine::CloudWebService
{
namespace
{
EngineString Text(const char* text)
{
    return EngineString(text != nullptr ? text : "");
}

EngineString LocalProjectId(const PlayerSettings& player)
{
    uint8_t bytes[16];
    for (int word = 0; word < 4; word++)
    {
        for (int byte = 0; byte < 4; byte++)
            bytes[word * 4 + byte] = static_cast<uint8_t>(player.productGUID.data[word] >> (8 * byte));
    }
    return GuidToString(bytes);
}
} // namespace

EngineString ProcessorArchitecture()
{
    utsname system;
    if (uname(&system) != 0 || system.machine[0] == '\0')
        return EngineString("UNKNOWN");
    return EngineString(system.machine);
}

HardwareStatsValues CollectHardwareStatsValues()
{
    HardwareStatsValues values;
    values.os = Text(GetSystemName()) + " " + Text(GetSystemVersion());
    values.cpu = ProcessorArchitecture();
    values.processorCount = GetProcessorCount();
    values.memoryMB = PhysicalMemoryMB();
    values.language = Text(GetPreferredLanguage()).substr(0, 2);
    values.uniqueId = Text(GetVendorIdentifier());
    values.model = Text(GetDeviceModel());
    values.engineVersion = Text(GetBuildVersionText());
    values.sensors = SensorMask(false, false, false, values.model, false);

    if (const GraphicsCaps* caps = GraphicsCapsInstance())
    {
        values.graphicsName = caps->rendererName;
        values.graphicsVendor = caps->vendorName;
        values.graphicsDriver = caps->driverVersionString;
        values.graphicsVersion = ReportedGraphicsVersion(caps->deviceVersionString, caps->driverVersionString);
        values.shaderLevel = caps->shaderLevel;
        values.videoMemoryMB = static_cast<int32_t>(caps->videoMemoryMB);
        values.textureFormats = TextureFormatMask(*caps);
        values.renderTargetFormats = RenderTargetFormatMask(*caps);
        values.graphicsFlags = GraphicsFeatureMask(*caps, GetGfxClientMode() == kGfxClientThreaded);
        values.flags = DeviceFlagsMask(*caps);
    }
    if (HasGfxDevice())
    {
        values.hasGraphicsDevice = true;
        values.graphicsApi = static_cast<int32_t>(GfxDeviceInstance()->GetRenderer());
    }
    if (const ScreenManager* screen = ScreenManagerInstancePtr())
    {
        char text[32];
        std::snprintf(text, sizeof(text), "%u x %u", static_cast<unsigned>(screen->GetWidth()),
                      static_cast<unsigned>(screen->GetHeight()));
        values.screen = EngineString(text);
        values.dpi = static_cast<int32_t>(screen->GetDPI());
    }
    if (const PlayerSettings* player = GetPlayerSettings())
    {
        values.applicationId = player->bundleIdentifier;
        values.cloudProjectId = player->cloudProjectId;
        values.localProjectId = LocalProjectId(*player);
    }
    if (const BuildSettings* build = GetBuildSettings())
    {
        values.debugBuild = build->isDebugBuild;
        values.build = build->m_Version;
    }
    values.hasConnectSettings = GetTessalyConnectSettings() != nullptr;
    return values;
}
} // namespace TessalyEngine::CloudWebService
