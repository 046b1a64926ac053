#include "Runtime/GfxDevice/opengles/GraphicsCapsDetectionGLES.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Core/Services/CommandLineService.h"
#include "Runtime/GfxDevice/opengles/GLESSurfaceFunctions.h"

namespace
{
constexpr GLenum kMaxTextureMaxAnisotropy = 0x84FF;

std::string GLString(GLenum name)
{
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text != nullptr ? text : "";
}

int GLInteger(GLenum name)
{
    GLint value = 0;
    glGetIntegerv(name, &value);
    return glGetError() == GL_NO_ERROR ? value : 0;
}

bool HasAny(std::initializer_list<const char*> names)
{
    for (const char* name : names)
    {
        if (GLESHasExtension(name))
            return true;
    }
    return false;
}

int NextPowerOfTwo(int value)
{
    int result = 1;
    while (result < value)
        result *= 2;
    return result;
}
} // namespace

GfxDeviceLevelGL SupportedGLESLevel(int major, int minor)
{
    if (major == 2)
        return kGLESLevelES20;
    if (major == 3 && minor == 0)
        return kGLESLevelES30;
    return kGLESLevelMax;
}

GLVersionStringParts ParseGLVersionString(const char* version)
{
    // At most four words, empty ones skipped; the fourth holds the rest of the text.
    std::vector<std::string> words;
    const char* p = version;
    while (*p != '\0' && words.size() < 4)
    {
        while (*p == ' ')
            ++p;
        if (*p == '\0')
            break;
        if (words.size() == 3)
        {
            words.emplace_back(p);
            break;
        }
        const char* end = std::strchr(p, ' ');
        if (end == nullptr)
            end = p + std::strlen(p);
        words.emplace_back(p, end);
        p = end;
    }
    GLVersionStringParts parts{EngineString(), EngineString("n/a"), 0};
    if (words.size() >= 3 && words[0] == "OpenGL" && words[1] == "ES")
    {
        parts.versionStringMajor = std::atoi(words[2].c_str());
        if (words.size() == 4)
            parts.driverVersion = EngineString(words[3].c_str());
    }
    const bool startsWithOpenGL = !words.empty() && words[0] == "OpenGL";
    parts.deviceVersion = EngineString(startsWithOpenGL ? version : (std::string("OpenGL ") + version).c_str());
    return parts;
}

void DetectGraphicsCapsGLES(GraphicsCaps& caps, GfxDeviceLevelGL requestedLevel)
{
    GraphicsCapsGLES& gles = caps.gles;

    // Level.
    int major = 2;
    int minor = 0;
    GfxDeviceLevelGL supported = kGLESLevelES20;
    if (requestedLevel != kGLESLevelES20)
    {
        major = GLInteger(GL_MAJOR_VERSION);
        minor = GLInteger(GL_MINOR_VERSION);
        supported = SupportedGLESLevel(major, minor);
    }
    const int level = std::min<int>(requestedLevel, supported);
    gles.level = level;
    gles.majorVersion = major;
    gles.minorVersion = minor;
    const bool es2 = level == kGLESLevelES20;
    const bool es3 = level >= kGLESLevelES30 && level <= kGLESLevelES31AEP;
    const bool es31 = level == kGLESLevelES31 || level == kGLESLevelES31AEP;
    const bool desktop = level >= kGLESLevelDesktopFirst;

    // Constants.
    caps.defaultedVertexChannels = 0x86;
    caps.shaderLevel = es31 ? 50 : es3 ? 40 : desktop ? 40 : 30;
    caps.deviceId = 0;
    caps.graphicsTier = DeviceGeneration() > 17 ? 1 : 0;

    // Strings.
    caps.vendorName = EngineString(GLString(GL_VENDOR).c_str());
    caps.rendererName = EngineString(GLString(GL_RENDERER).c_str());
    const std::string version = GLString(GL_VERSION);
    caps.apiVersionString = EngineString(version.c_str());
    gles.isClamped = CommandLineHasOption("force-clamped");
    const GLVersionStringParts parts = ParseGLVersionString(version.c_str());
    caps.deviceVersionString = parts.deviceVersion;
    caps.driverVersionString = parts.driverVersion;
    gles.versionStringMajor = parts.versionStringMajor;
    caps.usesMinusOneToOneDepth = true;

    // Vendors; the platform's GPUs are all of the PowerVR family.
    const char* renderer = caps.rendererName.c_str();
    gles.isMali = std::strstr(renderer, "Mali") != nullptr;
    gles.isAdreno = std::strstr(renderer, "Adreno") != nullptr;
    gles.isTegra = std::strstr(renderer, "Tegra") != nullptr;
    gles.isIntel = std::strstr(renderer, "Intel") != nullptr;
    gles.isNvidia = std::strstr(renderer, "NVIDIA") != nullptr;
    gles.isAmd = std::strstr(renderer, "AMD") != nullptr || std::strstr(renderer, "ATI") != nullptr;
    gles.isVivante = std::strstr(caps.vendorName.c_str(), "Vivante") != nullptr;
    gles.isPowerVR = true;
    caps.clearHonoursViewport = false;
    caps.prefersClearOrDiscardOnLoad = true;
    caps.skipsOpaqueDepthSort = true;
    if (const int memoryMB = PhysicalMemoryMB(); memoryMB > 0)
        caps.videoMemoryMB = static_cast<float>(NextPowerOfTwo(memoryMB)) / 4.0f;

    // Limits.
    gles.maxVertexAttributes = std::min(GLInteger(GL_MAX_VERTEX_ATTRIBS), 15);
    caps.maxTextureUnits = std::min(GLInteger(GL_MAX_TEXTURE_IMAGE_UNITS), 32);
    caps.maxTextureSize = GLInteger(GL_MAX_TEXTURE_SIZE);
    caps.maxCubemapSize = GLInteger(GL_MAX_CUBE_MAP_TEXTURE_SIZE);
    caps.maxRenderTextureSize = GLInteger(GL_MAX_RENDERBUFFER_SIZE);
    const bool clamped = gles.isClamped;
    caps.maxAnisotropy = 1;
    if (!clamped && GLESHasExtension("GL_EXT_texture_filter_anisotropic"))
        caps.maxAnisotropy = std::max(GLInteger(kMaxTextureMaxAnisotropy), 1);
    caps.hasAnisotropicFiltering = caps.maxAnisotropy > 1;
    caps.hdrWithDepthNormals = !es2;

    // Render targets and multisampling.
    caps.has3DTextures = es2 ? GLESHasExtension("GL_OES_texture_3D") : true;
    caps.has2DArrayTextures = !es2 && !gles.isVivante;
    caps.maxTextureArraySlices = caps.has2DArrayTextures ? GLInteger(GL_MAX_ARRAY_TEXTURE_LAYERS) : 1;
    caps.maxColorAttachments = es2 ? 1 : std::clamp(GLInteger(GL_MAX_COLOR_ATTACHMENTS), 1, 8);
    caps.hasRenderTo3DTexture = caps.has3DTextures && caps.has2DArrayTextures;
    caps.hasMultisampling = !es2 || HasAny({"GL_APPLE_framebuffer_multisample", "GL_ARB_framebuffer_object"});
    gles.maxSamples = 1;
    if (caps.hasMultisampling)
    {
        gles.maxSamples = GLInteger(GL_MAX_SAMPLES);
        if (gles.maxSamples == 0)
        {
            caps.hasMultisampling = false;
            gles.maxSamples = 1;
        }
    }
    gles.hasPackedDepthStencil = !es2 || HasAny({"GL_OES_packed_depth_stencil", "GL_EXT_packed_depth_stencil"});
    gles.hasDepth24 = es2 ? GLESHasExtension("GL_OES_depth24") : true;

    // Blending and textures.
    caps.hasSeparateAlphaBlend = true;
    caps.hasBlendSubtract = true;
    caps.hasBlendMinMax = es2 ? GLESHasExtension("GL_EXT_blend_minmax") : true;
    caps.hasRenderTextureMipmaps = true;
    caps.hasMipLevelBias = desktop;
    caps.hasMipMaxLevel = es2 ? GLESHasExtension("GL_APPLE_texture_max_level") : true;
    caps.hasSRGBReadWrite =
        desktop || es3 || (!clamped && GLESHasExtension("GL_EXT_sRGB") && GLESHasExtension("GL_EXT_pvrtc_sRGB"));
    caps.npotTextureLevel = desktop || es3                                                                     ? 2
                            : (!clamped && HasAny({"GL_OES_texture_npot", "GL_ARB_texture_non_power_of_two"})) ? 2
                                                                                                               : 1;
    caps.npotRenderTextureLevel = caps.npotTextureLevel;
    caps.hasComputeShaders = es31 || level >= 10;
    caps.isOpenGLES = !desktop;
    caps.isGLES2 = es2;
    caps.isDesktopGpu = desktop;
    caps.hasDepthTextureFiltering = desktop;
    gles.isES = !desktop;
    gles.isAboveES2 = !es2;

    for (int format : {1, 3, 4, 7, 13, 21})
        caps.supportsTextureFormat[format] = true;
    caps.supportsTextureFormat[8] = desktop;
    if (es3)
    {
        for (int format : {14, 15, 16, 17, 18, 19, 20, 34, 41, 42, 43, 44, 45, 46, 47})
            caps.supportsTextureFormat[format] = true;
    }
    else
    {
        caps.supportsTextureFormat[14] = GLESHasExtension("GL_EXT_texture_format_BGRA8888");
        caps.supportsTextureFormat[34] = GLESHasExtension("GL_OES_compressed_ETC1_RGB8_texture");
    }
}
