#include "Runtime/GfxDevice/opengles/GraphicsCapsDetectionGLES.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "Runtime/Core/Logging/ConsoleOutput.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Services/CommandLineService.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/opengles/GLWrapperGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"

namespace
{
constexpr GLenum kMaxTextureMaxAnisotropy = 0x84FF;
constexpr GLenum kMaxSamplesIMG = 0x9135;

int NextPowerOfTwo(int value)
{
    int result = 1;
    while (result < value)
        result *= 2;
    return result;
}

// The extension tests of one detection run: "unless clamped" tests count as absent under
// "force-clamped".
class Extensions
{
public:
    Extensions(const GLWrapperGLES& gl, bool clamped) : m_GL(gl), m_Clamped(clamped) {}
    bool Has(const char* name) const { return m_GL.QueryExtension(name); }
    bool Any(std::initializer_list<const char*> names) const
    {
        for (const char* name : names)
        {
            if (Has(name))
                return true;
        }
        return false;
    }
    bool Unclamped(std::initializer_list<const char*> names) const { return !m_Clamped && Any(names); }

private:
    const GLWrapperGLES& m_GL;
    bool m_Clamped;
};

int Integer(const GLWrapperGLES& wrapper, GLenum name)
{
    GLint value = 0;
    wrapper.gl.glGetIntegerv(name, &value);
    return wrapper.gl.glGetError() == GL_NO_ERROR ? value : 0;
}

EngineString DriverString(const GLWrapperGLES& wrapper, GLenum name)
{
    return wrapper.GetDriverString(static_cast<int>(name - GL_VENDOR));
}
} // namespace

GfxDeviceLevelGL SupportedGLLevel(GfxDeviceLevelGL requested, int major, int minor)
{
    if (requested >= kGLESLevelES30 && requested <= kGLESLevelES31AEP)
    {
        if (major == 2)
            return kGLESLevelES20;
        if (major == 3 && minor == 0)
            return kGLESLevelES30;
        return kGLESLevelMax;
    }
    if (major == 4)
        return static_cast<GfxDeviceLevelGL>(std::min(7 + minor, static_cast<int>(kGLESLevelMax)));
    if (major == 3)
        return static_cast<GfxDeviceLevelGL>(minor > 2 ? 6 : 5);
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

namespace
{
// The level's place among the versions: ES 2.0, the ES 3 levels, desktop GL from 3.2 on.
struct GLLevelFlags
{
    int l;
    bool es2, es3, es31, aep, gl, gl33, gl40, gl41, gl42, gl43, esLevel;
};

// The version the context has, within the level asked for; the level is lowered to it.
GLLevelFlags DetectLevel(const GLWrapperGLES& wrapper, GraphicsCapsGLES& gles, GfxDeviceLevelGL& level)
{
    gles.majorVersion = 0;
    gles.minorVersion = 0;
    GfxDeviceLevelGL supported = kGLESLevelES20;
    if (level == kGLESLevelES20)
    {
        gles.majorVersion = 2;
        gles.minorVersion = 0;
    }
    else
    {
        gles.majorVersion = Integer(wrapper, GL_MAJOR_VERSION);
        gles.minorVersion = Integer(wrapper, GL_MINOR_VERSION);
        supported = SupportedGLLevel(level, gles.majorVersion, gles.minorVersion);
    }
    level = std::min(level, supported);
    const int l = level;
    gles.level = l;
    return GLLevelFlags{l,      l == 1, l >= 2 && l <= 4, l == 3 || l == 4, l == 4,  l >= 5,
                        l >= 6, l >= 7, l >= 8,           l >= 9,           l >= 10, l >= 1 && l <= 4};
}

// The shader level, the driver's strings, the "force-clamped" option and the clip-space depth.
void DetectShaderLevelAndStrings(const GLWrapperGLES& wrapper, GraphicsCaps& caps, GraphicsCapsGLES& gles,
                                 const GLLevelFlags& level)
{
    caps.defaultedVertexChannels = 0x86;
    caps.shaderLevel = 30;
    if (level.es3)
        caps.shaderLevel = 40;
    if (level.es31)
        caps.shaderLevel = 50;
    if (level.gl)
        caps.shaderLevel = 40;
    if (level.gl41)
        caps.shaderLevel = 41;
    if (level.gl43)
        caps.shaderLevel = 50;
    caps.deviceId = 0;

    caps.vendorName = DriverString(wrapper, GL_VENDOR);
    caps.rendererName = DriverString(wrapper, GL_RENDERER);
    caps.apiVersionString = DriverString(wrapper, GL_VERSION);
    gles.isClamped = CommandLineHasOption("force-clamped");
    const GLVersionStringParts parts = ParseGLVersionString(caps.apiVersionString.c_str());
    caps.deviceVersionString = parts.deviceVersion;
    caps.driverVersionString = parts.driverVersion;
    gles.versionStringMajor = parts.versionStringMajor;
    caps.usesMinusOneToOneDepth = true;
}

// One detection: the level's flags, the context, the records it fills and the extension tests, which
// every step reads.
struct CapsDetection : GLLevelFlags
{
    const GLWrapperGLES& wrapper;
    GraphicsCaps& caps;
    GraphicsCapsGLES& gles;
    const Extensions& ext;
    bool clamped;

    void DetectVendors() const;
    void DetectComputeAndIndirectDraws() const;
    void PrintDriverDescription() const;
    void DetectMultisampling() const;
    void DetectTextureFeatures() const;
    void DetectLimits() const;
    void DetectDepthAndFramebuffers() const;
    void DetectShaderAndBufferFeatures() const;
    void DetectProgramTypes() const;
    void DetectUniformBuffersAndInstancing() const;
    void DetectBlendingAndTimers() const;
    void DetectTextureFormats() const;
};

bool RendererHas(const GraphicsCaps& caps, const char* text)
{
    return std::strstr(caps.rendererName.c_str(), text) != nullptr;
}

// The vendor flags and their workarounds; the platform's GPUs are all of the PowerVR family, whatever
// the renderer says.
void CapsDetection::DetectVendors() const
{
    gles.isMali = RendererHas(caps, "Mali");
    gles.isAdreno = RendererHas(caps, "Adreno");
    gles.isTegra = RendererHas(caps, "Tegra");
    gles.isIntel = RendererHas(caps, "Intel");
    gles.isNvidia = RendererHas(caps, "NVIDIA");
    gles.isAmd = RendererHas(caps, "AMD") || RendererHas(caps, "ATI");
    gles.isVivante = std::strstr(caps.vendorName.c_str(), "Vivante") != nullptr;
    caps.clearHonoursViewport = false;
    gles.isPowerVR = true;
    caps.prefersClearOrDiscardOnLoad = true;
    caps.skipsOpaqueDepthSort = true;
    caps.skipsLightVolumeMarks = true;
    gles.isPowerVROrMali = gles.isPowerVR || gles.isMali;
    gles.adrenoPassEndWorkaround = gles.isAdreno;
    gles.hasRenderToMipLevels = true;
    if (const int memoryMB = PhysicalMemoryMB(); memoryMB > 0)
        caps.videoMemoryMB = static_cast<float>(NextPowerOfTwo(memoryMB)) / 4.0f;
    gles.hasDebugLabel = ext.Has("GL_EXT_debug_label");
    gles.hasKhrDebug = false;
    gles.hasDepthNonlinear = ext.Unclamped({"GL_NV_depth_nonlinear"});
    gles.hasCoverageSample = ext.Unclamped({"GL_NV_coverage_sample"});
}

// Compute shaders with their binding limits, indirect and base-vertex draws.
void CapsDetection::DetectComputeAndIndirectDraws() const
{
    if (gl43 || es31)
        caps.hasComputeShaders = true;
    else
        caps.hasComputeShaders = !clamped && ext.Has("GL_ARB_compute_shader") &&
                                 ext.Has("GL_ARB_shader_image_load_store") &&
                                 ext.Has("GL_ARB_shader_storage_buffer_object");
    caps.maxRandomWriteTargets = 0;
    if (caps.hasComputeShaders)
    {
        gles.maxShaderStorageBufferBindings = std::min(Integer(wrapper, GL_MAX_SHADER_STORAGE_BUFFER_BINDINGS), 24);
        gles.maxAtomicCounterBufferBindings = std::min(Integer(wrapper, GL_MAX_ATOMIC_COUNTER_BUFFER_BINDINGS), 8);
        caps.maxRandomWriteTargets =
            std::min(gles.maxShaderStorageBufferBindings, Integer(wrapper, GL_MAX_IMAGE_UNITS));
    }
    gles.hasDrawIndirect = gl40 || es31 || ext.Unclamped({"GL_ARB_draw_indirect"});
    gles.hasDrawBaseVertex =
        gl || ext.Unclamped({"GL_EXT_draw_elements_base_vertex", "GL_OES_draw_elements_base_vertex",
                             "GL_ARB_draw_elements_base_vertex"});
}

// The driver's strings and extensions in the log.
void CapsDetection::PrintDriverDescription() const
{
    PrintToConsole("Renderer: %s\n", caps.rendererName.c_str());
    PrintToConsole("Vendor:   %s\n", caps.vendorName.c_str());
    PrintToConsole("Version:  %s\n", caps.apiVersionString.c_str());
    PrintToConsole("GLES:     %d\n", gles.versionStringMajor);
    const EngineString extensions = wrapper.GetExtensionString();
    if (extensions.empty())
        PrintToConsole("glGetString(GL_EXTENSIONS) - failure");
    else
        // One line, so that no extension name is cut between two pieces.
        PrintTextInLines(extensions.c_str(), static_cast<int>(extensions.size()));
}

// Buffer updates, and multisampling with and without automatic resolve.
void CapsDetection::DetectMultisampling() const
{
    gles.bufferUpdateTarget = gl || es3 || ext.Unclamped({"GL_ARB_copy_buffer"}) ? kGLBufferCopyWrite : kGLBufferArray;
    const bool autoResolve = HasMultisampledRenderToTextureGLES(wrapper, clamped);
    caps.hasMultisampleAutoResolve = autoResolve;
    if (l >= 2)
        caps.hasMultisampling = true;
    else if (clamped || autoResolve)
        caps.hasMultisampling = autoResolve;
    else if (ext.Any({"GL_ARB_framebuffer_object", "GL_APPLE_framebuffer_multisample"}))
        caps.hasMultisampling = true;
    else if (ext.Has("GL_NV_framebuffer_multisample"))
        caps.hasMultisampling = ext.Has("GL_NV_framebuffer_blit");
    else
        caps.hasMultisampling = false;
    gles.maxSamples = 1;
    if (caps.hasMultisampling || caps.hasMultisampleAutoResolve)
    {
        gles.maxSamples = Integer(wrapper, ext.Has("GL_IMG_multisampled_render_to_texture") ? kMaxSamplesIMG
                                                                                            : GLenum(GL_MAX_SAMPLES));
        if (gles.maxSamples == 0)
        {
            caps.hasMultisampling = false;
            caps.hasMultisampleAutoResolve = false;
            gles.maxSamples = 1;
        }
    }
}

// sRGB, mip and size rules, storage, swizzles, texture kinds and filtering.
void CapsDetection::DetectTextureFeatures() const
{
    gles.hasSRGBDecode = ext.Unclamped({"GL_EXT_texture_sRGB_decode"});
    caps.hasSRGBReadWrite = gl || es3 || (!clamped && ext.Has("GL_EXT_sRGB") && ext.Has("GL_EXT_pvrtc_sRGB"));
    caps.hasMipLevelBias = gl;
    caps.hasMipMaxLevel = es2 ? ext.Has("GL_APPLE_texture_max_level") : true;
    gles.isAboveES2 = !es2;
    caps.npotTextureLevel =
        gl || es3 || ext.Unclamped({"GL_OES_texture_npot", "GL_ARB_texture_non_power_of_two"}) ? 2 : 1;
    gles.hasTextureStorage = HasTextureStorageGLES(wrapper, l, clamped, gles.versionStringMajor);
    caps.sparseTextureLevel = ext.Unclamped({"GL_ARB_sparse_texture", "GL_EXT_sparse_texture"}) ? 1 : 0;

    const bool oldRadeon =
        caps.rendererName.size() >= 11 &&
        (RendererHas(caps, "Radeon HD 2") || RendererHas(caps, "Radeon HD 3") || RendererHas(caps, "Radeon HD 4"));
    if (oldRadeon)
        gles.textureSwizzleLevel = 0;
    else if ((l >= 2 && l <= 4) || l >= 6)
        gles.textureSwizzleLevel = 2;
    else if (l == 5)
        gles.textureSwizzleLevel = 1;
    else if (ext.Unclamped({"GL_ARB_texture_swizzle", "GL_EXT_texture_swizzle"}))
        gles.textureSwizzleLevel = 2;
    else if (ext.Unclamped({"GL_APPLE_texture_format_BGRA8888", "GL_EXT_texture_format_BGRA8888",
                            "GL_IMG_texture_format_BGRA8888"}))
        gles.textureSwizzleLevel = 1;
    else
        gles.textureSwizzleLevel = 0;

    caps.has3DTextures = es2 ? ext.Has("GL_OES_texture_3D") : true;
    caps.has2DArrayTextures = l >= 2 && !gles.isVivante;
    caps.hasCubemapArrays = gl40 || ext.Unclamped({"GL_ARB_texture_cube_map_array"});
    gles.hasCopyImage = gl43 || aep || ext.Unclamped({"GL_ARB_copy_image", "GL_OES_copy_image", "GL_EXT_copy_image"});
    caps.hasHalfFloatFiltering = !es2 || ext.Any({"GL_OES_texture_half_float_linear", "GL_ARB_texture_float"});
    caps.hasFloatFiltering = gl || ext.Any({"GL_OES_texture_float_linear", "GL_ARB_texture_float"});
    caps.hasDepthTextureFiltering = !esLevel;
    gles.enableSeamlessCubemaps = gl || CommandLineHasOption("force-desktop-glcontext");
    gles.hasSamplerObjects = gl33 || es3 || ext.Unclamped({"GL_ARB_sampler_objects"});
}

// Texture units and sizes, anisotropy, and a 565 default framebuffer.
void CapsDetection::DetectLimits() const
{
    caps.maxTextureUnits = std::min(Integer(wrapper, GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS), 32);
    gles.hasVertexTextureUnits = Integer(wrapper, GL_MAX_VERTEX_TEXTURE_IMAGE_UNITS) > 0 ? 1 : 0;
    caps.maxTextureArraySlices = caps.has2DArrayTextures ? Integer(wrapper, GL_MAX_ARRAY_TEXTURE_LAYERS) : 1;
    caps.maxTextureSize = Integer(wrapper, GL_MAX_TEXTURE_SIZE);
    caps.maxCubemapSize = Integer(wrapper, GL_MAX_CUBE_MAP_TEXTURE_SIZE);
    caps.maxAnisotropy = 1;
    if (ext.Unclamped({"GL_EXT_texture_filter_anisotropic", "WEBKIT_EXT_texture_filter_anisotropic"}))
        caps.maxAnisotropy = std::max(Integer(wrapper, kMaxTextureMaxAnisotropy), 1);
    caps.hasAnisotropicFiltering = caps.maxAnisotropy > 1;
    gles.defaultColorFormat = 0;
    if (esLevel)
    {
        const GLWrapperGLES::FramebufferBitsGLES bits = wrapper.QueryFramebufferBits();
        if (bits.red == 5 && bits.green == 6 && bits.blue == 5)
            gles.defaultColorFormat = 4;
    }
    caps.hasRenderTextureMipmaps = true;
    caps.hasRenderTo3DTexture = caps.has3DTextures && caps.has2DArrayTextures;
}

// Depth textures and stencil, framebuffer blits, resolves, draw buffers and attachments.
void CapsDetection::DetectDepthAndFramebuffers() const
{
    gles.noDepthCubemap = es2 && gles.isAdreno && !ext.Has("GL_OES_depth_texture_cube_map");
    caps.hasDepthRenderTexture =
        !es2 || ext.Any({"GL_OES_depth_texture", "GL_GOOGLE_depth_texture", "WEBGL_depth_texture",
                         "GL_WEBGL_depth_texture", "GL_ARB_depth_texture"});
    gles.hasPackedDepthStencil = l >= 2 || ext.Any({"GL_OES_packed_depth_stencil", "GL_EXT_packed_depth_stencil"});
    caps.hasSampledDepthBuffer = caps.hasDepthRenderTexture && gles.hasPackedDepthStencil && !gles.noDepthCubemap;
    // The deferred lighting path draws one target at a time and reads the scene's depth back as a texture.
    caps.hasDeferredLighting = caps.hasDepthRenderTexture;

    gles.hasInvalidateFramebuffer =
        gl43 || es3 || ext.Unclamped({"GL_ARB_invalidate_subdata", "GL_EXT_discard_framebuffer"});
    if (gl)
    {
        gles.hasFramebufferBlit = true;
        gles.hasMultisampleResolve = true;
    }
    else if (es3 || clamped)
    {
        gles.hasFramebufferBlit = es3;
        gles.hasMultisampleResolve = gles.hasFramebufferBlit || ext.Has("GL_APPLE_framebuffer_multisample");
    }
    else if (ext.Has("GL_NV_framebuffer_blit") && ext.Has("GL_NV_read_buffer"))
    {
        gles.hasFramebufferBlit = true;
        gles.hasMultisampleResolve = true;
    }
    else
    {
        gles.hasFramebufferBlit = ext.Has("GL_ARB_framebuffer_blit");
        gles.hasMultisampleResolve = gles.hasFramebufferBlit || ext.Has("GL_APPLE_framebuffer_multisample");
    }
    gles.hasMultisampleBlitScaled = ext.Unclamped({"GL_EXT_framebuffer_multisample_blit_scaled"});
    gles.hasDrawBuffers = HasDrawBuffersGLES(wrapper, l);
    gles.hasDepth24 = es2 ? ext.Has("GL_OES_depth24") : true;
    caps.hdrWithDepthNormals = !es2;
    caps.maxColorAttachments = gles.hasDrawBuffers ? std::clamp(Integer(wrapper, GL_MAX_COLOR_ATTACHMENTS), 1, 8) : 1;
    caps.npotRenderTextureLevel = caps.npotTextureLevel;
    caps.isGLES2 = es2;
    caps.isDesktopGpu = gl;
    const bool es2Compatibility = ext.Unclamped({"GL_ARB_ES2_compatibility"});
    gles.needsDrawBuffersNone = gl && (!ext.Has("GL_ARB_ES2_compatibility") || gles.isIntel || gles.isAmd);
    gles.canQueryReadFormat = esLevel || ((gl41 || es2Compatibility) && !gles.isIntel);
    gles.framebufferTarget = gles.hasMultisampleResolve && gles.isVivante ? GL_DRAW_FRAMEBUFFER : GL_FRAMEBUFFER;
    gles.hasES2Compatibility = gl41 || esLevel || ((l >= 5 && l <= 7) && es2Compatibility);
    caps.maxRenderTextureSize = Integer(wrapper, GL_MAX_RENDERBUFFER_SIZE);
}

// Shadows, buffer mapping and copies, half vertices, precision and shader stages.
void CapsDetection::DetectShaderAndBufferFeatures() const
{
    // Comparison samplers are core from OpenGL ES 3.0; ES 2.0 contexts need the extension.
    caps.hasShadows = caps.hasShadowCompareSampling = es3 || ext.Has("GL_EXT_shadow_samplers");
    gles.hasMapBufferRange = gl || es3 || ext.Unclamped({"GL_EXT_map_buffer_range", "GL_ARB_map_buffer_range"});
    gles.hasCopyBuffer = gl || es3 || ext.Unclamped({"GL_ARB_copy_buffer"});
    caps.hasHalfVertexFormat = gl || es3 || ext.Unclamped({"GL_OES_vertex_half_float"});
    gles.useVertexArrayObjects = l >= 3;
    caps.graphicsTier = DeviceGeneration() > 17 ? 1 : 0;
    gles.hasHighpFragment = true;
    if (es2)
    {
        GLint range[2] = {0, 0};
        GLint precision = 0;
        wrapper.gl.glGetShaderPrecisionFormat(GL_FRAGMENT_SHADER, GL_HIGH_FLOAT, range, &precision);
        gles.hasHighpFragment = range[0] != 0 || range[1] != 0 || precision != 0;
    }
    caps.isOpenGLES = esLevel;
    gles.hasShaderTextureLod = es2 ? ext.Has("GL_EXT_shader_texture_lod") : true;
    gles.useFenceSync = l >= 2;
    gles.noImmutableStorageForDXT = gles.isVivante;
    gles.hasTextureMaxLevel = es2 ? ext.Has("GL_APPLE_texture_max_level") : true;
    gles.hasGeometryShaders =
        gl ||
        ((!clamped || aep) && ext.Any({"GL_ARB_geometry_shader4", "GL_OES_geometry_shader", "GL_EXT_geometry_shader"}));
    gles.hasTessellationShaders =
        gl40 || ((!clamped || aep) &&
                 ext.Any({"GL_ARB_tessellation_shader", "GL_OES_tessellation_shader", "GL_EXT_tessellation_shader"}));
    gles.enablePointSizeForPoints = l >= 2;
}

// Program types, most capable first, and the skinning and vertex-uniform limits.
void CapsDetection::DetectProgramTypes() const
{
    gles.programTypeCount = 0;
    const auto addProgramType = [this](uint32_t type) { gles.programTypes[gles.programTypeCount++] = type; };
    if (gl)
    {
        addProgramType(6);
        if (gl41)
            addProgramType(7);
        if (gl43)
            addProgramType(8);
    }
    if (es2)
        addProgramType(5);
    if (es3)
    {
        addProgramType(4);
        if (es31)
            addProgramType(3);
        if (aep)
            addProgramType(2);
    }
    caps.gpuProgramTypeMask = 0;
    for (int32_t i = 0; i < gles.programTypeCount; ++i)
        caps.gpuProgramTypeMask |= 1u << gles.programTypes[i];

    caps.hasGPUSkinning = false;
    gles.maxVertexUniformComponents =
        es2 ? Integer(wrapper, GL_MAX_VERTEX_UNIFORM_VECTORS) * 4 : Integer(wrapper, GL_MAX_VERTEX_UNIFORM_COMPONENTS);
}

// Uniform buffers and instancing, which needs them, and vertex attributes.
void CapsDetection::DetectUniformBuffersAndInstancing() const
{
    gles.hasUniformBuffers = gl || es3 || ext.Unclamped({"GL_ARB_uniform_buffer_object"});
    if (gles.hasUniformBuffers)
    {
        gles.maxUniformBlockSize = Integer(wrapper, GL_MAX_UNIFORM_BLOCK_SIZE);
        gles.maxUniformBufferBindings = std::min(Integer(wrapper, GL_MAX_UNIFORM_BUFFER_BINDINGS), 64);
    }

    caps.hasInstancing = gles.hasUniformBuffers;
    if (gl)
        caps.hasInstancing = caps.hasInstancing && gl41;
    if (es2)
        caps.hasInstancing = caps.hasInstancing && ext.Unclamped({"GL_NV_draw_instanced", "GL_EXT_draw_instanced",
                                                                  "GL_ARB_draw_instanced", "ANGLE_instanced_arrays"});
    gles.maxVertexAttributes = std::min(Integer(wrapper, GL_MAX_VERTEX_ATTRIBS), 15);
    gles.bindsBuffersToOwnTarget = gles.isMali;
}

// Blend modes and timer queries.
void CapsDetection::DetectBlendingAndTimers() const
{
    caps.hasSeparateAlphaBlend = true;
    caps.hasPerTargetBlend = gl40 || (gl && ext.Has("GL_ARB_draw_buffers_blend"));
    caps.hasBlendSubtract = true;
    caps.hasBlendMinMax = es2 ? ext.Has("GL_EXT_blend_minmax") : true;
    caps.hasAdvancedBlend =
        (!clamped || aep) && ext.Any({"GL_KHR_blend_equation_advanced", "GL_NV_blend_equation_advanced"});
    caps.hasAdvancedBlendCoherent =
        ext.Unclamped({"GL_KHR_blend_equation_advanced_coherent", "GL_NV_blend_equation_advanced_coherent"});
    gles.isDesktop = gl;

    if (gl33)
        caps.hasTimerQuery = true;
    else if (clamped)
        caps.hasTimerQuery = false;
    else
        caps.hasTimerQuery = ext.Any({"GL_ARB_timer_query", "GL_NV_timer_query"}) ||
                             HasDisjointTimerQueryGLES(wrapper, caps.rendererName.c_str(), clamped);
}

// The texture formats the device samples and the random-write formats compute can write.
void CapsDetection::DetectTextureFormats() const
{
    const bool s3tc = gl || ext.Unclamped({"GL_EXT_texture_compression_s3tc", "WEBGL_compressed_texture_s3tc",
                                           "WEBKIT_WEBGL_compressed_texture_s3tc"});
    const bool rgtc = gl || ext.Unclamped({"GL_ARB_texture_compression_rgtc", "GL_EXT_texture_compression_rgtc"});
    const bool bptc = gl42 || ext.Unclamped({"GL_ARB_texture_compression_bptc"});
    const bool pvrtc = ext.Unclamped({"GL_IMG_texture_compression_pvrtc", "WEBGL_compressed_texture_pvrtc"});
    const bool atc = ext.Unclamped(
        {"GL_AMD_compressed_ATC_texture", "GL_ATI_texture_compression_atitc", "WEBGL_compressed_texture_atc"});
    const bool astc =
        (!clamped || aep) && ext.Any({"GL_KHR_texture_compression_astc_ldr", "WEBGL_compressed_texture_astc_ldr"});
    const bool es3Formats =
        !gles.isAmd && (gl43 || es3 || ext.Unclamped({"GL_ARB_ES3_compatibility", "WEBGL_compressed_texture_es3"}));
    const bool etc1 =
        es3Formats || ext.Unclamped({"GL_OES_compressed_ETC1_RGB8_texture", "WEBGL_compressed_texture_etc1"});
    const bool rg = HasRGTexturesGLES(wrapper, l, clamped);
    const bool floatTextures = gl || es3 || ext.Unclamped({"GL_OES_texture_float", "GL_ARB_texture_float"});
    const bool halfTextures = gl || es3 || ext.Unclamped({"GL_OES_texture_half_float", "GL_ARB_texture_float"});
    const bool norm16 = !esLevel || ext.Has("GL_EXT_texture_norm16");
    bool* formats = caps.supportsTextureFormat;
    for (int code : {1, 3, 4, 7, 13, 21})
        formats[code] = true;
    for (int code : {10, 11, 12})
        formats[code] = s3tc;
    formats[26] = formats[27] = rgtc;
    formats[24] = formats[25] = bptc;
    for (int code = 30; code <= 33; ++code)
        formats[code] = pvrtc;
    formats[35] = formats[36] = atc;
    for (int code = 41; code <= 47; ++code)
        formats[code] = es3Formats;
    formats[34] = etc1;
    for (int code = 48; code <= 59; ++code)
        formats[code] = astc;
    formats[15] = formats[16] = rg && halfTextures;
    formats[17] = halfTextures;
    formats[18] = formats[19] = rg && floatTextures;
    formats[20] = floatTextures;
    formats[9] = norm16 && gles.textureSwizzleLevel == 2;
    formats[14] = gles.textureSwizzleLevel > 0;
    formats[8] = gl;
    formats[2] = formats[5] = formats[6] = false;

    for (bool& format : caps.supportsRandomWriteFormat)
        format = false;
    if (caps.hasComputeShaders)
    {
        for (int code : {0, 2, 11, 14, 17, 19})
            caps.supportsRandomWriteFormat[code] = true;
        if (gl)
        {
            for (int code : {8, 12, 13, 15, 16, 18})
                caps.supportsRandomWriteFormat[code] = true;
        }
    }
}
} // namespace

void DetectGraphicsCapsGLES(const GLWrapperGLES& wrapper, GraphicsCaps& caps, GraphicsCapsGLES& gles,
                            GfxDeviceLevelGL& level)
{
    const GLLevelFlags flags = DetectLevel(wrapper, gles, level);
    DetectShaderLevelAndStrings(wrapper, caps, gles, flags);
    const Extensions ext(wrapper, gles.isClamped);
    const CapsDetection detection{flags, wrapper, caps, gles, ext, gles.isClamped};
    detection.DetectVendors();
    detection.DetectComputeAndIndirectDraws();
    detection.PrintDriverDescription();
    detection.DetectMultisampling();
    detection.DetectTextureFeatures();
    detection.DetectLimits();
    detection.DetectDepthAndFramebuffers();
    detection.DetectShaderAndBufferFeatures();
    detection.DetectProgramTypes();
    detection.DetectUniformBuffersAndInstancing();
    detection.DetectBlendingAndTimers();
    detection.DetectTextureFormats();

    // The shell's present path resolves the frame and captures from there; the back-buffer pair the shell
    // rebuilds becomes this device's back buffer as the glue adopts it.
    caps.capturesScreenshotBeforePresent = true;
    caps.takesBackBufferAfterTargetSet = false;
}

bool HasRGTexturesGLES(const GLWrapperGLES& wrapper, int level, bool clamped)
{
    return level >= 5 || (level >= 2 && level <= 4) ||
           (!clamped && (wrapper.QueryExtension("GL_EXT_texture_rg") || wrapper.QueryExtension("GL_ARB_texture_rg")));
}

bool HasMultisampledRenderToTextureGLES(const GLWrapperGLES& wrapper, bool clamped)
{
    return !clamped && (wrapper.QueryExtension("GL_EXT_multisampled_render_to_texture") ||
                        wrapper.QueryExtension("GL_IMG_multisampled_render_to_texture"));
}

bool HasTextureStorageGLES(const GLWrapperGLES& wrapper, int level, bool clamped, int versionStringMajor)
{
    if (level >= 9 || (level >= 2 && level <= 4))
        return true;
    if (clamped)
        return false;
    if (wrapper.QueryExtension("GL_ARB_texture_storage"))
        return true;
    if (!wrapper.QueryExtension("GL_EXT_texture_storage"))
        return false;
    if (level == 1)
        return wrapper.QueryExtension("GL_APPLE_texture_max_level") || versionStringMajor > 2;
    return true;
}

bool HasDrawBuffersGLES(const GLWrapperGLES& wrapper, int level)
{
    if (level >= 2)
        return true;
    return wrapper.QueryExtension("WEBGL_draw_buffers") ||
           (wrapper.QueryExtension("GL_NV_draw_buffers") && wrapper.QueryExtension("GL_NV_fbo_color_attachments"));
}

bool HasDisjointTimerQueryGLES(const GLWrapperGLES& wrapper, const char* renderer, bool clamped)
{
    if (clamped || std::strstr(renderer, "Adreno") || std::strstr(renderer, "Tegra") || std::strstr(renderer, "NVIDIA"))
        return false;
    return wrapper.QueryExtension("GL_EXT_disjoint_timer_query");
}

bool TestRenderTextureFormatGLES(GLWrapperGLES& wrapper, const GraphicsCapsGLES& gles, int renderTextureFormat)
{
    const uint32_t row = wrapper.Tables().RenderTextureFormatRow(renderTextureFormat, false);
    if (row == kGLNoFormatRow)
        return false;
    const GLFormatDescGLES& desc = wrapper.Tables().FormatDesc(row);
    const auto& gl = wrapper.gl;
    GLuint texture = 0;
    gl.glGenTextures(1, &texture);
    wrapper.BindTextureOnUnit(0, texture, kTexDim2D);
    const bool es2 = gles.level == 1;
    gl.glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(es2 ? desc.externalFormat : desc.internalFormat), 16, 16, 0,
                    desc.externalFormat, desc.type, nullptr);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    GLuint framebuffer = 0;
    gl.glGenFramebuffers(1, &framebuffer);
    const GLenum target = gles.framebufferTarget;
    // The bindings go back as they were: the wrapper and the device's targets believe them bound.
    const bool separateRead = target == GL_FRAMEBUFFER && gles.level >= 2;
    GLint previousDraw = 0;
    GLint previousRead = 0;
    gl.glGetIntegerv(target == GL_READ_FRAMEBUFFER ? GL_READ_FRAMEBUFFER_BINDING : GL_DRAW_FRAMEBUFFER_BINDING,
                     &previousDraw);
    if (separateRead)
        gl.glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previousRead);
    gl.glBindFramebuffer(target, framebuffer);
    gl.glFramebufferTexture2D(target, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    const bool complete = gl.glCheckFramebufferStatus(target) == GL_FRAMEBUFFER_COMPLETE;
    gl.glBindFramebuffer(target, GLuint(previousDraw));
    if (separateRead)
        gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(previousRead));
    wrapper.BindTextureOnUnit(0, 0, kTexDim2D);
    gl.glDeleteTextures(1, &texture);
    gl.glDeleteFramebuffers(1, &framebuffer);
    // Unsupported formats leave an error behind; it belongs to this test, not to the next caller.
    while (gl.glGetError() != GL_NO_ERROR)
    {
    }
    return complete;
}

void DetectRenderTextureFormatsGLES(GLWrapperGLES& wrapper, GraphicsCaps& caps, const GraphicsCapsGLES& gles)
{
    const int l = gles.level;
    const bool clamped = gles.isClamped;
    const bool es2 = l == 1;
    const bool es3 = l >= 2 && l <= 4;
    const bool gl = l >= 5;
    const auto has = [&wrapper](const char* name) { return wrapper.QueryExtension(name); };
    const bool rg = HasRGTexturesGLES(wrapper, l, clamped);
    const bool floatTargets =
        gl || ((es3 || clamped) ? es3
                                : has("GL_EXT_color_buffer_float") || has("GL_ARB_texture_float") ||
                                      has("WEBGL_color_buffer_float"));
    const bool halfTargets =
        gl || ((es3 || clamped) ? es3 : has("GL_EXT_color_buffer_half_float") || has("GL_ARB_texture_float"));
    const bool packedFloatTargets =
        gl || ((es3 || clamped) ? es3
                                : (has("GL_APPLE_color_buffer_packed_float") && has("GL_APPLE_texture_packed_float")) ||
                                      has("GL_EXT_packed_float"));
    const bool rgb10a2Targets = es2 ? has("GL_EXT_texture_type_2_10_10_10_REV") : true;
    const auto test = [&](int code) { return TestRenderTextureFormatGLES(wrapper, gles, code); };
    bool* formats = caps.supportsRenderTextureFormat;
    formats[0] = true;
    formats[1] = caps.hasDepthRenderTexture;
    formats[2] = halfTargets && test(2);
    formats[3] = caps.hasShadowCompareSampling;
    for (int code : {4, 5, 6})
        formats[code] = test(code);
    formats[8] = rgb10a2Targets && test(8);
    formats[10] = false;
    formats[11] = floatTargets && test(11);
    formats[12] = rg && floatTargets && test(12);
    formats[14] = rg && floatTargets && test(14);
    formats[13] = rg && halfTargets && test(13);
    formats[15] = rg && halfTargets && test(15);
    formats[16] = rg;
    for (int code : {17, 18, 19})
        formats[code] = !es2 && test(code);
    formats[22] = packedFloatTargets && test(22);
    // Deferred shading writes four G-buffer targets at once; where the 10-bit or half-float formats are
    // missing its targets fall back to the default colour.
    caps.hasDeferredShading = !es2 && caps.maxColorAttachments >= 4;
}
