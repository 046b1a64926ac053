#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/TextureFormatTable.h"
constexpr int kRenderTextureFormatCount = 23;
constexpr int kDepthBufferFormatCount = 3;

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
    // Render textures are drawn upright without flipping the projection; no device here sets it yet.
    bool noProjectionFlip = false;
    int32_t maxAnisotropy = 1;
    int32_t maxTextureUnits = 8;
    int32_t maxTextureSize = 256;
    int32_t maxCubemapSize = 64;
    int32_t maxRenderTextureSize = 128;
    int32_t maxTextureArraySlices = 1;
    int32_t maxColorAttachments = 1;
    bool hdrWithDepthNormals = false;
    // The two deferred rendering paths; a camera asking for one the device lacks renders forward.
    bool hasDeferredLighting = false;
    bool hasDeferredShading = false;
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
    // Draws whose arguments come from a GPU buffer; no device here has them.
    bool hasIndirectArguments = false;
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
    // Deferred point and spot lights shade their volume's front faces without first marking, in the
    // stencil, the surfaces inside it: the mark is a second draw of the volume with both faces, which a
    // tiled GPU bins in full before it shades a pixel, to spare only surfaces beyond the volume, where
    // the light's attenuation has faded to nothing.
    bool skipsLightVolumeMarks = false;
    bool isDesktopGpu = true;
    bool hasGPUSkinning = false;
    // On the OpenGL ES devices, skinned output buffers take usage mode 2; their capability set-up leaves
    // it clear.
    bool skinnedOutputUsesStreamMode = false;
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

    // Bit n: the device runs GPU programs of type n.
    uint32_t gpuProgramTypeMask = 0;
    // The display's present path captures a pending screenshot from the surface it resolved into, so the
    // player loop's screenshot step leaves it.
    bool capturesScreenshotBeforePresent = false;
    // After the shell rebuilds its surfaces the device takes them as its back buffer only once they are
    // the active render target, and then makes them the target again.
    bool takesBackBufferAfterTargetSet = false;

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

// A backend's own rules of the requirement check: empty when its device can run the project, else the
// message, naming the renderer. The backend registers it for each renderer it serves.
using GraphicsRequirementCheck = EngineString (*)(GfxDeviceRenderer renderer);
void RegisterGraphicsRequirementCheck(GfxDeviceRenderer renderer, GraphicsRequirementCheck check);
// Empty when the device can run the project; else the one message that says why, naming the renderer:
// linear rendering first, then the renderer's backend rules.
EngineString CheckGraphicsRequirements(GfxDeviceRenderer renderer, bool linearColorSpace);

// "TessalyEngine.SystemInfo::get_supportsImageEffects".
bool SupportsImageEffects();
