#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/EngineString.h"

struct GraphicsCaps;

namespace TessalyEngine::CloudWebService
{
// What the hardware statistics report and the device information event say about the device.
struct HardwareStatsValues
{
    EngineString os;
    EngineString cpu;
    EngineString graphicsName;
    EngineString graphicsVendor;
    EngineString graphicsVersion;
    EngineString graphicsDriver;
    int32_t shaderLevel = 0;
    bool hasGraphicsDevice = false;
    int32_t graphicsApi = 0;
    uint32_t textureFormats = 0;
    uint32_t renderTargetFormats = 0;
    uint32_t graphicsFlags = 0;
    int32_t processorCount = 0;
    int32_t processorFrequency = 0;
    int32_t memoryMB = 0;
    int32_t videoMemoryMB = 0;
    EngineString screen;
    int32_t dpi = 0;
    int32_t platform = 8;
    EngineString language;
    uint32_t sensors = 0;
    uint32_t flags = 0;
    EngineString applicationId;
    bool debugBuild = false;
    EngineString uniqueId;
    EngineString model;
    EngineString engineVersion;
    EngineString build;
    EngineString cloudProjectId;
    EngineString localProjectId;
    bool hasConnectSettings = false;
    EngineString cloudUserId;
    EngineString vrDeviceName;
    EngineString vrDeviceModel;
};

// 27 letters and a hyphen, known to the receiving service.
constexpr const char* kDefaultHardwareStatsSalt = "TessalyDeviceStatisticsSalt-";

// A space becomes '+'; control bytes, bytes above '~' and the form's sixteen reserved characters become
// "%xx" in lowercase; everything else is copied.
EngineString UrlEncodeFormValue(const EngineString& text);

// The version text without the driver text and the character before it, when the driver text is found at
// position 2 or later ("OpenGL ES 3.2 Mesa 24.0" with driver "Mesa 24.0" gives "OpenGL ES 3.2").
EngineString ReportedGraphicsVersion(const EngineString& version, const EngineString& driver);

uint32_t TextureFormatMask(const GraphicsCaps& caps);
uint32_t RenderTargetFormatMask(const GraphicsCaps& caps);
uint32_t GraphicsFeatureMask(const GraphicsCaps& caps, bool threadedDevice);
uint32_t SensorMask(bool gyroscope, bool compass, bool multiTouch, const EngineString& model, bool touchPressure);
uint32_t DeviceFlagsMask(const GraphicsCaps& caps);

// MD5 of salt, unique id, OS, CPU and the three graphics texts, raw and without separators.
EngineString HardwareStatsHash(const HardwareStatsValues& values, const EngineString& salt);

// The full report's form body, every value encoded.
EngineString HardwareStatsReportBody(const HardwareStatsValues& values, const EngineString& salt);

// The update's form body; it begins with '&'. The advertising id goes in only while tracking is on, the
// unique id otherwise.
EngineString HardwareStatsUpdateBody(const HardwareStatsValues& values, const EngineString& advertisingId,
                                     bool advertisingTracking, bool hasPlayerSettings);
} // namespace TessalyEngine::CloudWebService
