#include "Runtime/CloudServices/HardwareStats.h"

#include <cstring>

#include "Runtime/Core/Utilities/Hash.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

namespace TessalyEngine::CloudWebService
{
EngineString UrlEncodeFormValue(const EngineString& text)
{
    static const char kHexDigits[] = "0123456789abcdef";
    static const char kReserved[] = "@&;:<>=?\"'/\\!#%+";
    EngineString encoded;
    encoded.reserve(text.size());
    for (const char c : text)
    {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte == ' ')
        {
            encoded.push_back('+');
        }
        else if (byte < 0x20 || byte > 0x7E || std::strchr(kReserved, byte) != nullptr)
        {
            encoded.push_back('%');
            encoded.push_back(kHexDigits[byte >> 4]);
            encoded.push_back(kHexDigits[byte & 0xF]);
        }
        else
        {
            encoded.push_back(c);
        }
    }
    return encoded;
}

EngineString ReportedGraphicsVersion(const EngineString& version, const EngineString& driver)
{
    if (driver.empty() || driver.size() > version.size())
        return version;
    const size_t position = version.find(driver);
    if (position == EngineString::npos || position < 2)
        return version;
    EngineString reported = version;
    reported.erase(position - 1, driver.size() + 1);
    return reported;
}

namespace
{
uint32_t BitsFromTable(const bool* supported, int count, const int* codes, int codeCount)
{
    uint32_t mask = 1;
    for (int bit = 0; bit < codeCount; bit++)
    {
        if (codes[bit] < count && supported[codes[bit]])
            mask |= 1u << (bit + 1);
    }
    return mask;
}

uint32_t Bit(bool set, int bit)
{
    return set ? 1u << bit : 0u;
}
} // namespace

uint32_t TextureFormatMask(const GraphicsCaps& caps)
{
    static const int kCodes[] = {12, 33, 34, 36, 47, 57, 20, 17, 18};
    return BitsFromTable(caps.supportsTextureFormat, kTextureFormatCount, kCodes, int(std::size(kCodes)));
}

uint32_t RenderTargetFormatMask(const GraphicsCaps& caps)
{
    static const int kCodes[] = {1, 3, 2, 11, 8, 14, 13};
    return BitsFromTable(caps.supportsRenderTextureFormat, kRenderTextureFormatCount, kCodes, int(std::size(kCodes)));
}

uint32_t GraphicsFeatureMask(const GraphicsCaps& caps, bool threadedDevice)
{
    // Point-light shadows render into cube maps; native shadow maps are the shadow-map render format (2).
    return 1u | Bit(caps.npotTextureLevel == 2, 1) | Bit(caps.hasComputeShaders, 2) | Bit(caps.hasInstancing, 3) |
           Bit(caps.hasRenderToCubemap, 4) | Bit(caps.supportsRenderTextureFormat[2], 5) |
           Bit(caps.sparseTextureLevel != 0, 6) | Bit(caps.hasHalfVertexFormat, 7) | Bit(caps.hasByteVertexFormat, 8) |
           Bit(caps.hasSRGBReadWrite, 9) | Bit(caps.hasSeparateAlphaBlend, 10) | Bit(caps.deviceReportFlag, 11) |
           Bit(caps.hasTimerQuery, 12) | Bit(caps.has3DTextures, 13) | (1u << 14) | Bit(threadedDevice, 15);
}

uint32_t SensorMask(bool gyroscope, bool compass, bool multiTouch, const EngineString& model, bool touchPressure)
{
    return Bit(gyroscope, 0) | (1u << 1) | (1u << 2) | Bit(compass, 3) | Bit(multiTouch, 4) |
           Bit(std::strncmp(model.c_str(), "iPhone", 6) == 0, 5) | Bit(touchPressure, 6);
}

uint32_t DeviceFlagsMask(const GraphicsCaps& caps)
{
    return (1u << 6) | (1u << 11) | Bit(caps.hasDepthRenderTexture, 24) | Bit(caps.hasShadowCompareSampling, 25) |
           (1u << 30) | (1u << 31);
}

EngineString HardwareStatsHash(const HardwareStatsValues& values, const EngineString& salt)
{
    const EngineString text = salt + values.uniqueId + values.os + values.cpu + values.graphicsName +
                              values.graphicsVendor + values.graphicsVersion;
    return Md5HexDigest(text.data(), text.size());
}

namespace
{
void AppendText(EngineString& body, const char* key, const EngineString& value)
{
    body += key;
    body += UrlEncodeFormValue(value);
}

void AppendSigned(EngineString& body, const char* key, int32_t value)
{
    body += key;
    body += std::to_string(value).c_str();
}

void AppendUnsigned(EngineString& body, const char* key, uint32_t value)
{
    body += key;
    body += std::to_string(value).c_str();
}
} // namespace

EngineString HardwareStatsReportBody(const HardwareStatsValues& values, const EngineString& salt)
{
    EngineString body;
    AppendText(body, "os=", values.os);
    AppendText(body, "&cpu=", values.cpu);
    AppendText(body, "&gfxname=", values.graphicsName);
    AppendText(body, "&gfxvendor=", values.graphicsVendor);
    AppendText(body, "&gfxversion=", values.graphicsVersion);
    AppendText(body, "&gfxdriver=", values.graphicsDriver);
    AppendSigned(body, "&gfxshader=", values.shaderLevel);
    if (values.hasGraphicsDevice)
        AppendSigned(body, "&gfxapi=", values.graphicsApi);
    AppendUnsigned(body, "&gfxtex=", values.textureFormats);
    AppendUnsigned(body, "&gfxrt=", values.renderTargetFormats);
    AppendUnsigned(body, "&gfxflags=", values.graphicsFlags);
    AppendSigned(body, "&cpucount=", values.processorCount);
    AppendSigned(body, "&cpufreq=", values.processorFrequency);
    AppendSigned(body, "&ram=", values.memoryMB);
    AppendSigned(body, "&vram=", values.videoMemoryMB);
    AppendText(body, "&screen=", values.screen);
    AppendSigned(body, "&dpi=", values.dpi);
    AppendSigned(body, "&platform=", values.platform);
    AppendText(body, "&lang=", values.language);
    AppendUnsigned(body, "&sensors=", values.sensors);
    AppendUnsigned(body, "&flags=", values.flags);
    body += "&hash=";
    body += HardwareStatsHash(values, salt);
    AppendText(body, "&appId=", values.applicationId);
    AppendSigned(body, "&debug=", values.debugBuild ? 1 : 0);
    AppendText(body, "&uuid=", values.uniqueId);
    AppendText(body, "&model=", values.model);
    AppendText(body, "&tessaly=", values.engineVersion);
    AppendText(body, "&build=", values.build);
    if (!values.cloudProjectId.empty())
        AppendText(body, "&projectId=", values.cloudProjectId);
    AppendText(body, "&localProjectId=", values.localProjectId);
    if (values.hasConnectSettings)
        AppendText(body, "&tessalyId=", values.cloudUserId);
    AppendText(body, "&vrDeviceName=", values.vrDeviceName);
    AppendText(body, "&vrDeviceModel=", values.vrDeviceModel);
    return body;
}

EngineString HardwareStatsUpdateBody(const HardwareStatsValues& values, const EngineString& advertisingId,
                                     bool advertisingTracking, bool hasPlayerSettings)
{
    EngineString body;
    if (values.hasConnectSettings)
        AppendText(body, "&tessalyId=", values.cloudUserId);
    AppendText(body, "&tessaly=", values.engineVersion);
    AppendText(body, "&os=", values.os);
    if (advertisingTracking && !advertisingId.empty())
        AppendText(body, "&idfa=", advertisingId);
    else if (!values.uniqueId.empty())
        AppendText(body, "&uuid=", values.uniqueId);
    if (hasPlayerSettings && !values.cloudProjectId.empty())
        AppendText(body, "&projectId=", values.cloudProjectId);
    return body;
}
} // namespace TessalyEngine::CloudWebService
