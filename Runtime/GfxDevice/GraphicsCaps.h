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
    int32_t versionStringMajor = 0;
    int32_t majorVersion = 0;
    int32_t minorVersion = 0;
    bool isMali = false;
    bool isAdreno = false;
    bool isTegra = false;
    bool isIntel = false;
    bool isNvidia = false;
    bool isAmd = false;
    bool isVivante = false;
    bool isPowerVR = false;
    bool isES = false;
    bool isAboveES2 = false;
    bool hasPackedDepthStencil = false;
    bool hasDepth24 = false;
    // The program types the device runs, most capable first.
    uint32_t programTypes[kMaxGpuProgramTypes] = {};
    int32_t programTypeCount = 0;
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
