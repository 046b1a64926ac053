#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "Runtime/Core/Services/CommandLineService.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsDetectionGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"
#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"
#include "Runtime/GfxDevice/tests/OptionsCommandLine.h"

namespace
{
// The Mesa release the fixtures were taken on; another release may report other limits.
constexpr const char* kFixtureMesaVersion = "OpenGL ES 3.2 Mesa 22.3.6";

std::string Dump(const GraphicsCaps& caps, const GraphicsCapsGLES& g)
{
    std::ostringstream out;
#define TESSALY_DUMP(record, field) out << #field << ' ' << static_cast<long long>(record.field) << '\n'
    TESSALY_DUMP(g, level);
    TESSALY_DUMP(g, isClamped);
    TESSALY_DUMP(g, majorVersion);
    TESSALY_DUMP(g, minorVersion);
    TESSALY_DUMP(g, versionStringMajor);
    TESSALY_DUMP(caps, shaderLevel);
    TESSALY_DUMP(g, maxVertexAttributes);
    TESSALY_DUMP(g, maxSamples);
    TESSALY_DUMP(g, hasVertexTextureUnits);
    TESSALY_DUMP(g, maxUniformBufferBindings);
    TESSALY_DUMP(g, maxUniformBlockSize);
    TESSALY_DUMP(g, maxVertexUniformComponents);
    TESSALY_DUMP(g, defaultColorFormat);
    TESSALY_DUMP(g, bufferUpdateTarget);
    TESSALY_DUMP(g, isPowerVROrMali);
    TESSALY_DUMP(g, isMali);
    TESSALY_DUMP(g, hasSRGBDecode);
    TESSALY_DUMP(g, hasGeometryShaders);
    TESSALY_DUMP(g, hasTessellationShaders);
    TESSALY_DUMP(g, hasUniformBuffers);
    TESSALY_DUMP(g, hasDebugLabel);
    TESSALY_DUMP(g, hasFramebufferBlit);
    TESSALY_DUMP(g, hasMultisampleResolve);
    TESSALY_DUMP(g, framebufferTarget);
    TESSALY_DUMP(g, hasInvalidateFramebuffer);
    TESSALY_DUMP(g, hasDrawBuffers);
    TESSALY_DUMP(g, textureSwizzleLevel);
    TESSALY_DUMP(g, hasTextureStorage);
    TESSALY_DUMP(g, hasCopyImage);
    TESSALY_DUMP(g, hasSamplerObjects);
    TESSALY_DUMP(g, useVertexArrayObjects);
    TESSALY_DUMP(g, hasDrawIndirect);
    TESSALY_DUMP(g, hasDrawBaseVertex);
    TESSALY_DUMP(g, useFenceSync);
    TESSALY_DUMP(g, hasES2Compatibility);
    TESSALY_DUMP(g, canQueryReadFormat);
    TESSALY_DUMP(caps, hasComputeShaders);
    TESSALY_DUMP(caps, maxRandomWriteTargets);
    TESSALY_DUMP(caps, hasMultisampling);
    TESSALY_DUMP(caps, hasMultisampleAutoResolve);
    TESSALY_DUMP(caps, maxTextureUnits);
    TESSALY_DUMP(caps, maxTextureSize);
    TESSALY_DUMP(caps, maxAnisotropy);
    TESSALY_DUMP(caps, maxColorAttachments);
    TESSALY_DUMP(caps, npotTextureLevel);
    TESSALY_DUMP(caps, hasCubemapArrays);
    TESSALY_DUMP(caps, sparseTextureLevel);
    TESSALY_DUMP(caps, hasShadows);
    TESSALY_DUMP(caps, hasInstancing);
    TESSALY_DUMP(caps, hasAdvancedBlend);
    TESSALY_DUMP(caps, hasAdvancedBlendCoherent);
    TESSALY_DUMP(caps, hasTimerQuery);
    TESSALY_DUMP(caps, hasSampledDepthBuffer);
#undef TESSALY_DUMP
    out << "programTypes";
    for (int i = 0; i < g.programTypeCount; ++i)
        out << ' ' << g.programTypes[i];
    out << "\ntextureFormats";
    for (int i = 0; i < kTextureFormatCount; ++i)
        out << (caps.supportsTextureFormat[i] ? " 1" : " 0");
    out << "\nrenderTextureFormats";
    for (int i = 0; i < kRenderTextureFormatCount; ++i)
        out << (caps.supportsRenderTextureFormat[i] ? " 1" : " 0");
    out << '\n';
    return out.str();
}

std::string Fixture(const char* name)
{
    std::ifstream in(std::string(TESSALY_GLES_FIXTURES) + "/" + name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Detection again on the device's context with the options given, into a record of its own.
std::string DetectWith(const std::set<std::string>& options, GfxDeviceLevelGL level = kGLESLevelES30)
{
    OptionsCommandLine commandLine(options);
    SetCommandLineService(&commandLine);
    GraphicsCaps caps;
    GraphicsCapsGLES gles;
    GLWrapperGLES& wrapper = GetGLESDevice()->GL();
    DetectGraphicsCapsGLES(wrapper, caps, gles, level);
    DetectRenderTextureFormatsGLES(wrapper, caps, gles);
    SetCommandLineService(nullptr);
    return Dump(caps, gles);
}
} // namespace

TEST(GraphicsCapsDetectionGLES, MesaGivesThePinnedCapabilities)
{
    glestest::EnsureGLESDevice();
    const char* version = GraphicsCapsInstance()->apiVersionString.c_str();
    if (std::string(version) != kFixtureMesaVersion)
        GTEST_SKIP() << "fixtures were taken on \"" << kFixtureMesaVersion << "\", this context is \"" << version
                     << "\"";
    EXPECT_EQ(Dump(*GraphicsCapsInstance(), GetGraphicsCapsGLES()), Fixture("mesa-es30.txt"));
    EXPECT_EQ(DetectWith({}), Fixture("mesa-es30.txt"));
    EXPECT_EQ(DetectWith({"no-extensions"}), Fixture("mesa-es30-no-extensions.txt"));
    EXPECT_EQ(DetectWith({"force-clamped"}), Fixture("mesa-es30-force-clamped.txt"));
    // The context is 3.2: an ES 3.1 request is met in full.
    EXPECT_EQ(DetectWith({}, kGLESLevelES31), Fixture("mesa-es31.txt"));
}
