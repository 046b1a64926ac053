#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/CloudServices/HardwareStats.h"
#include "Runtime/Core/Utilities/Hash.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

namespace
{
using namespace TessalyEngine::CloudWebService;

TEST(HardwareStats, FormValuesAreEncodedByteByByte)
{
    struct Case
    {
        std::string text;
        const char* encoded;
    };
    const Case cases[] = {
        {"a b&c/d", "a+b%26c%2fd"},
        {"\xE9", "%e9"},
        {"~*-_.()", "~*-_.()"},
        {"@;:<>=?\"'\\!#%+", "%40%3b%3a%3c%3e%3d%3f%22%27%5c%21%23%25%2b"},
        {std::string("\x1F\x7F\0", 3), "%1f%7f%00"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(UrlEncodeFormValue(EngineString(c.text.data(), c.text.size())).c_str(), c.encoded) << c.text;
}

TEST(HardwareStats, GraphicsVersionLosesTheDriverTextFoundAfterItsStart)
{
    struct Case
    {
        const char* version;
        const char* driver;
        const char* reported;
    };
    const Case cases[] = {
        {"OpenGL ES 3.2 Mesa 24.0.5", "Mesa 24.0.5", "OpenGL ES 3.2"},
        {"Mesa 24.0.5 OpenGL ES", "Mesa 24.0.5", "Mesa 24.0.5 OpenGL ES"},
        // Found at position 1: too early to cut.
        {"xMesa", "Mesa", "xMesa"},
        {"ab Mesa tail", "Mesa", "ab tail"},
        {"OpenGL ES 3.0", "", "OpenGL ES 3.0"},
        {"ES", "a longer driver", "ES"},
    };
    for (const Case& c : cases)
    {
        EXPECT_STREQ(ReportedGraphicsVersion(EngineString(c.version), EngineString(c.driver)).c_str(), c.reported)
            << c.version;
    }
}

TEST(HardwareStats, MasksReadTheirCapabilities)
{
    GraphicsCaps caps;
    for (bool& supported : caps.supportsTextureFormat)
        supported = false;
    for (bool& supported : caps.supportsRenderTextureFormat)
        supported = false;
    caps.npotTextureLevel = 1;
    caps.hasRenderToCubemap = false;
    caps.deviceReportFlag = false;
    caps.hasShadowCompareSampling = false;
    caps.hasDepthRenderTexture = false;
    EXPECT_EQ(TextureFormatMask(caps), 1u);
    EXPECT_EQ(RenderTargetFormatMask(caps), 1u);
    EXPECT_EQ(GraphicsFeatureMask(caps, false), 1u | (1u << 14));
    EXPECT_EQ(DeviceFlagsMask(caps), (1u << 6) | (1u << 11) | (1u << 30) | (1u << 31));

    caps.supportsTextureFormat[12] = true;
    caps.supportsTextureFormat[18] = true;
    caps.supportsTextureFormat[4] = true;
    EXPECT_EQ(TextureFormatMask(caps), 1u | (1u << 1) | (1u << 9));
    caps.supportsRenderTextureFormat[3] = true;
    caps.supportsRenderTextureFormat[13] = true;
    EXPECT_EQ(RenderTargetFormatMask(caps), 1u | (1u << 2) | (1u << 7));

    caps.npotTextureLevel = 2;
    caps.hasTimerQuery = true;
    caps.has3DTextures = true;
    EXPECT_EQ(GraphicsFeatureMask(caps, true), 1u | (1u << 1) | (1u << 12) | (1u << 13) | (3u << 14));
    caps.hasDepthRenderTexture = true;
    caps.hasShadowCompareSampling = true;
    EXPECT_EQ(DeviceFlagsMask(caps), (1u << 6) | (1u << 11) | (3u << 24) | (3u << 30));

    EXPECT_EQ(SensorMask(false, false, false, EngineString("x86_64"), false), 6u);
    EXPECT_EQ(SensorMask(true, true, true, EngineString("iPhone9,1"), true), 0x7Fu);
    EXPECT_EQ(SensorMask(false, false, false, EngineString("iPhon"), false), 6u);
}

HardwareStatsValues SampleValues()
{
    HardwareStatsValues values;
    values.os = "iOS 9.3";
    values.cpu = "x86_64";
    values.graphicsName = "llvmpipe (LLVM 17.0.6, 256 bits)";
    values.graphicsVendor = "Mesa";
    values.graphicsVersion = "OpenGL ES 3.2";
    values.graphicsDriver = "Mesa 24.0.5";
    values.shaderLevel = 35;
    values.hasGraphicsDevice = true;
    values.graphicsApi = 11;
    values.textureFormats = 3;
    values.renderTargetFormats = 5;
    values.graphicsFlags = 4294967295u;
    values.processorCount = 8;
    values.memoryMB = 16000;
    values.videoMemoryMB = 512;
    values.screen = "1024 x 768";
    values.dpi = 96;
    values.language = "en";
    values.sensors = 6;
    values.flags = 3221227584u;
    values.applicationId = "net.tessaly.sample";
    values.debugBuild = true;
    values.uniqueId = "id&1";
    values.model = "x86 64";
    values.engineVersion = "5.6.7f1";
    values.build = "1/2";
    values.cloudProjectId = "cloud=1";
    values.localProjectId = "0123456789abcdef0123456789abcdef";
    values.hasConnectSettings = true;
    values.cloudUserId = "user?";
    values.vrDeviceName = "";
    values.vrDeviceModel = "";
    return values;
}

std::vector<std::string> FieldKeys(const std::string& body)
{
    std::vector<std::string> keys;
    size_t start = 0;
    while (start <= body.size())
    {
        size_t end = body.find('&', start);
        if (end == std::string::npos)
            end = body.size();
        const std::string field = body.substr(start, end - start);
        keys.push_back(field.substr(0, field.find('=')));
        start = end + 1;
    }
    return keys;
}

TEST(HardwareStats, ReportCarriesItsFieldsInOrderEncodedWithTheSaltedHash)
{
    const HardwareStatsValues values = SampleValues();
    const EngineString salt(kDefaultHardwareStatsSalt);
    ASSERT_EQ(salt.size(), 28u);
    const std::string body = HardwareStatsReportBody(values, salt).c_str();

    const std::vector<std::string> expected = {
        "os",        "cpu",          "gfxname",      "gfxvendor", "gfxversion", "gfxdriver",
        "gfxshader", "gfxapi",       "gfxtex",       "gfxrt",     "gfxflags",   "cpucount",
        "cpufreq",   "ram",          "vram",         "screen",    "dpi",        "platform",
        "lang",      "sensors",      "flags",        "hash",      "appId",      "debug",
        "uuid",      "model",        "tessaly",      "build",     "projectId",  "localProjectId",
        "tessalyId", "vrDeviceName", "vrDeviceModel"};
    EXPECT_EQ(FieldKeys(body), expected);

    const std::string raw = std::string(salt.c_str()) + "id&1" + "iOS 9.3" + "x86_64" +
                            "llvmpipe (LLVM 17.0.6, 256 bits)" + "Mesa" + "OpenGL ES 3.2";
    const std::string hash = Md5HexDigest(raw.data(), raw.size()).c_str();
    EXPECT_NE(body.find("&hash=" + hash + "&"), std::string::npos);
    for (const char* field :
         {"os=iOS+9.3&", "&gfxname=llvmpipe+(LLVM+17.0.6,+256+bits)&", "&gfxapi=11&", "&gfxflags=4294967295&",
          "&screen=1024+x+768&", "&platform=8&", "&flags=3221227584&", "&debug=1&", "&uuid=id%261&", "&model=x86+64&",
          "&build=1%2f2&", "&projectId=cloud%3d1&", "&tessalyId=user%3f&"})
        EXPECT_NE(body.find(field), std::string::npos) << field;
    EXPECT_EQ(body.substr(body.size() - 29), "&vrDeviceName=&vrDeviceModel=");
}

TEST(HardwareStats, ReportLeavesOutFieldsWithoutTheirSource)
{
    HardwareStatsValues values = SampleValues();
    values.hasGraphicsDevice = false;
    values.cloudProjectId = "";
    values.hasConnectSettings = false;
    const std::string body = HardwareStatsReportBody(values, EngineString(kDefaultHardwareStatsSalt)).c_str();
    for (const char* field : {"&gfxapi=", "&projectId=", "&tessalyId="})
        EXPECT_EQ(body.find(field), std::string::npos) << field;
    EXPECT_NE(body.find("&gfxshader=35&gfxtex=3&"), std::string::npos);

    // The salt is a setting: another one changes the hash.
    const std::string other = HardwareStatsReportBody(values, EngineString("x")).c_str();
    EXPECT_NE(body.substr(body.find("&hash=")), other.substr(other.find("&hash=")));
}

TEST(HardwareStats, UpdateSendsTheAdvertisingIdOnlyWhileTracking)
{
    struct Case
    {
        const char* advertisingId;
        bool tracking;
        const char* uniqueId;
        bool connectSettings;
        bool playerSettings;
        const char* body;
    };
    const Case cases[] = {
        {"AD-1", true, "id&1", true, true,
         "&tessalyId=user%3f&tessaly=5.6.7f1&os=iOS+9.3&idfa=AD-1&projectId=cloud%3d1"},
        {"AD-1", false, "id&1", true, true,
         "&tessalyId=user%3f&tessaly=5.6.7f1&os=iOS+9.3&uuid=id%261&projectId=cloud%3d1"},
        {"", true, "", false, true, "&tessaly=5.6.7f1&os=iOS+9.3&projectId=cloud%3d1"},
        {"", false, "u", false, false, "&tessaly=5.6.7f1&os=iOS+9.3&uuid=u"},
    };
    for (const Case& c : cases)
    {
        HardwareStatsValues values = SampleValues();
        values.uniqueId = c.uniqueId;
        values.hasConnectSettings = c.connectSettings;
        EXPECT_STREQ(
            HardwareStatsUpdateBody(values, EngineString(c.advertisingId), c.tracking, c.playerSettings).c_str(),
            c.body);
    }
}
} // namespace
