#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

constexpr int kMaxGpuProgramTypes = 10;

// The OpenGL ES device's own part of the capabilities, beside the generic record; zero until that device
// fills it, and like it filled once on the device's thread before any rendering.
struct GraphicsCapsGLES
{
    int32_t level = 0; // 1 ES 2.0, 2 ES 3.0, 3 ES 3.1, 4 ES 3.1 with the extension pack, 5-12 desktop
    bool isClamped = false;
    int32_t maxVertexAttributes = 0;
    int32_t maxSamples = 0;
    int32_t hasVertexTextureUnits = 0;
    int32_t maxUniformBufferBindings = 0;
    int32_t maxShaderStorageBufferBindings = 0;
    int32_t maxAtomicCounterBufferBindings = 0;
    int32_t maxUniformBlockSize = 0;
    int32_t maxVertexUniformComponents = 0;
    int32_t versionStringMajor = 0;
    uint32_t programTypes[kMaxGpuProgramTypes] = {}; // most capable first
    int32_t programTypeCount = 0;
    int32_t defaultColorFormat = 0;
    int32_t bufferUpdateTarget = 0;
    bool isPowerVR = false;
    bool isMali = false;
    bool isAdreno = false;
    bool isTegra = false;
    bool isIntel = false;
    bool isNvidia = false;
    bool isAmd = false;
    bool isVivante = false;
    bool adrenoPassEndWorkaround = false;
    bool isPowerVROrMali = false;
    bool hasSRGBDecode = false;
    bool hasFramebufferSRGBControl = false;
    bool retrieveProgramBinaries = false;
    bool hasGeometryShaders = false;
    bool hasTessellationShaders = false;
    bool hasUniformBuffers = false;
    bool hasKhrDebug = false;
    bool hasDebugLabel = false;
    bool hasFramebufferBlit = false;
    bool hasMultisampleResolve = false;
    uint32_t framebufferTarget = 0;
    bool hasMultisampleBlitScaled = false;
    bool hasInvalidateFramebuffer = false;
    bool hasDrawBuffers = false;
    bool needsDrawBuffersNone = false;
    bool hasDepth24 = false;
    int32_t textureSwizzleLevel = 0; // 0 none, 1 BGRA upload order only, 2 texture swizzle
    bool hasTextureStorage = false;
    bool isES = false;
    bool isAboveES2 = false;
    bool hasCopyImage = false;
    bool enableSeamlessCubemaps = false;
    bool hasSamplerObjects = false;
    bool hasMapBufferRange = false;
    bool hasCopyBuffer = false;
    bool useChunkedDynamicBuffers = false;
    bool useVertexArrayObjects = false;
    bool hasDrawIndirect = false;
    bool hasDrawBaseVertex = false;
    bool hasPackedDepthStencil = false;
    bool useFenceSync = false;
    bool enablePointSizeForPoints = false;
    bool hasHighpFragment = false;
    bool hasShaderTextureLod = false;
    bool rebindProgramOnReuse = false;
    bool refreshBufferBindingAfterUpload = false;
    bool finishOncePerFrame = false;
    bool altDefaultBlendState = false;
    bool noImmutableStorageForETC = false;
    bool noImmutableStorageForDXT = false;
    bool wrapBindBuffer = false;
    bool hasTextureMaxLevel = false;
    bool noDepthCubemap = false;
    bool bindsBuffersToOwnTarget = false;
    bool clearBeforePresent = false;
    bool isDesktop = false;
    bool hasES2Compatibility = false;
    bool canQueryReadFormat = false;
    bool hasDepthNonlinear = false;
    bool hasCoverageSample = false;
    bool hasRenderToMipLevels = false;
    int32_t majorVersion = 0;
    int32_t minorVersion = 0;
};

// The process's record, read by the whole backend.
GraphicsCapsGLES& GetGraphicsCapsGLES();

// The OpenGL ES version rules of the start-up's requirement check, for the OpenGL ES renderers and
// OpenGL core: empty when the context's version serves the level, else the message naming the renderer.
EngineString CheckGLESRequirements(GfxDeviceRenderer renderer, const GraphicsCaps& caps, const GraphicsCapsGLES& gles);
