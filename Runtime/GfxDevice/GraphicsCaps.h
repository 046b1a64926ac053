#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/EngineString.h"

constexpr int kTextureFormatCount = 62;
constexpr int kRenderTextureFormatCount = 23;
constexpr int kDepthBufferFormatCount = 3;
constexpr int kMaxGpuProgramTypes = 10;

// The OpenGL ES device's own part of the capabilities; zero until that device fills it.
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

// What the active device can do. Filled once by the device while it is created, on that thread,
// before any rendering; read everywhere afterwards without locks.
struct GraphicsCaps
{
    EngineString rendererName;
    EngineString vendorName;
    EngineString apiVersionString;
    EngineString deviceVersionString;
    EngineString driverVersionString;
    int32_t deviceId = 0;

    int32_t shaderLevel = 20;
    int32_t graphicsTier = 2;
    uint32_t defaultedVertexChannels = 0x04;
    float videoMemoryMB = 16.0f;
    bool usesMinusOneToOneDepth = false;
    bool usesReversedDepth = false;
    int32_t maxAnisotropy = 1;
    int32_t maxTextureUnits = 8;
    int32_t maxTextureSize = 256;
    int32_t maxCubemapSize = 64;
    int32_t maxRenderTextureSize = 128;
    int32_t maxTextureArraySlices = 1;
    int32_t maxColorAttachments = 1;
    bool hdrWithDepthNormals = false;
    int32_t maxRandomWriteTargets = 0;

    bool hasAnisotropicFiltering = false;
    bool hasMipLevelBias = false;
    bool hasMipMaxLevel = false;
    bool hasMultisampling = false;
    bool hasMultisampleAutoResolve = false;
    bool msaaDisabledForCameras = false;
    bool needsExplicitMSAAResolve = false;
    bool hasMSAADepthResolve = false;
    bool hasSeparateAlphaBlend = false;
    bool hasPerTargetBlend = false;
    bool hasBlendSubtract = false;
    bool hasBlendMinMax = false;
    bool hasAdvancedBlend = false;
    bool hasAdvancedBlendCoherent = false;
    bool deviceReportFlag = true;
    bool hasTimerQuery = false;
    bool hasRenderTextureMipmaps = false;

    bool supportsTextureFormat[kTextureFormatCount] = {};
    // The default (7) and default-HDR (9) codes stay supported: they resolve to concrete formats.
    bool supportsRenderTextureFormat[kRenderTextureFormatCount] = {false, false, false, false, false,
                                                                   false, false, true,  false, true};
    bool supportsRandomWriteFormat[kRenderTextureFormatCount];
    uint32_t sampleCountMaskLinear[kRenderTextureFormatCount];
    uint32_t sampleCountMaskSRGB[kRenderTextureFormatCount];
    uint32_t sampleCountMaskDepth[kDepthBufferFormatCount];

    bool hasHalfFloatFiltering = true;
    bool hasFloatFiltering = true;
    bool hasDepthTextureFiltering = true;
    bool isOpenGLES = false;
    bool hasNativeQuads = false;
    bool has3DTextures = false;
    bool has2DArrayTextures = false;
    bool hasCubemapArrays = false;
    int32_t npotTextureLevel = 0;
    int32_t npotRenderTextureLevel = 0;
    bool padsRestrictedNpotTextures = false;
    bool hasSRGBReadWrite = false;
    bool hasComputeShaders = false;
    bool hasInstancing = false;
    bool clearHonoursViewport = true;
    bool grabResolveQuirk = false;
    bool hasRenderToCubemap = true;
    bool hasRenderTo3DTexture = false;
    bool hasShadows = true;
    bool hasDepthRenderTexture = false;
    bool hasSampledDepthBuffer = false;
    bool hasShadowCompareSampling = true;
    bool prefersClearOrDiscardOnLoad = false;
    bool skipsOpaqueDepthSort = false;
    bool isDesktopGpu = true;
    bool hasGPUSkinning = false;
    bool hasHalfVertexFormat = false;
    bool hasByteVertexFormat = false;
    // Meshes keep 32-bit vertex colours flagged as in the device's byte order; the Metal device clears it.
    bool vertexColorsInDeviceOrder = true;
    bool uses32BitIndices = false;
    bool usesCpuTextureUpdates = false;
    bool forcesDepthClear = false;
    bool hasCameraDepthTexture = false;
    bool hasCameraDepthNormalsTexture = false;
    int32_t sparseTextureLevel = 0;
    bool isGLES2 = false;
    bool noMipmapsOn3DRenderTextures = false;
    bool disableFramebufferSRGBForBlits = false;
    bool srgbWriteFollowsTargets = false;
    bool clearsWithQuadOnly = false;
    bool appliesPassDepthBias = false;
    bool skipsShadowCascadeCheck = false;

    GraphicsCapsGLES gles;

    GraphicsCaps();
};

// The one record; null before the init and clean-up registry's initialise pass and after its clean-up.
GraphicsCaps* GraphicsCapsInstance();

// Physical memory in MB as the platform reports it, 0 when it cannot tell; the platform registers it.
void SetPhysicalMemoryMBProvider(int32_t (*provider)());
int32_t PhysicalMemoryMB();

// The device generation code of the machine (0 when unknown); the platform registers it.
void SetDeviceGenerationProvider(uint32_t (*provider)());
uint32_t DeviceGeneration();

// Right after the main device is installed: derives the camera depth flags and raises
// graphicsCapsReady.
void FinaliseGraphicsCaps();
// At device destruction: the five strings become empty; every other field keeps its value.
void TearDownGraphicsCaps();

// Empty when the device can run the project; else the one message that says why, naming the renderer.
EngineString CheckGraphicsRequirements(int32_t rendererId, bool linearColorSpace);

// "TessalyEngine.SystemInfo::get_supportsImageEffects".
bool SupportsImageEffects();
