#include "Runtime/Graphics/RenderTexture.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Services/ColorSpaceService.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/RenderSurfaceMap.h"
#include "Runtime/GfxDevice/ShaderPropertySheet.h"
#include "Runtime/Graphics/CurrentCameraService.h"
#include "Runtime/Graphics/RenderTextureTransfer.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Image/TextureFormatUtilities.h"

ClassTypeRecord RenderTexture::s_TypeRecord;

namespace rendertexturedetail
{
constexpr int32_t kRenderTextureFormatBytes[kRenderTextureFormatCount] = {4, 4, 8, 4, 2, 2,  2, 4, 4, 8, 8, 16,
                                                                          8, 4, 4, 2, 1, 16, 8, 4, 4, 4, 4};
constexpr int32_t kDepthFormatBytes[kDepthBufferFormatCount] = {0, 2, 4};
constexpr int32_t kDefaultColorFormat = 7;
constexpr int32_t kDefaultHDRFormat = 9;
constexpr int32_t kShadowMapFormat = 3;
constexpr int32_t kDepthFormat = 1;
constexpr int32_t kLinearColorSpace = 1;
constexpr int32_t kSmallestHalvedSize = 4;

// Surface creation flags.
constexpr uint32_t kSurfaceMipMapped = 0x02;
constexpr uint32_t kSurfaceSRGB = 0x04;
constexpr uint32_t kSurfaceDepthCompare = 0x08;
constexpr uint32_t kSurfaceRandomWrite = 0x10;
constexpr uint32_t kSurfaceDepthSurfaceFlag = 0x20;
constexpr uint32_t kSurfaceDepthOnly = 0x40;
constexpr uint32_t kSurfaceGenerateMips = 0x80;
constexpr uint32_t kSurfaceVRUsage = 0x400;
constexpr uint32_t kSurfaceNoDepthFormat = 0x1000;
constexpr uint32_t kSurfaceDiscardable = 2;
constexpr uint32_t kSurfaceDiscardableKeepMask = ~3u;

// Active-target flags and the bits of the device record they become.
constexpr uint32_t kKeepViewport = 0x1;
constexpr uint32_t kResolveStayingTargets = 0x2;
constexpr uint32_t kDontLoadColor = 0x4;
constexpr uint32_t kDontLoadDepth = 0x8;
constexpr uint32_t kKeptRecordBits = 0x30;
constexpr uint32_t kRecordResolveStaying = 0x08;
constexpr uint32_t kRecordSkipResolve = 0x20;

RenderTexture* s_ListHead = nullptr;

bool IsPowerOfTwo(int32_t value)
{
    return value > 0 && (value & (value - 1)) == 0;
}

const GraphicsCaps* Caps()
{
    return HasGfxDevice() ? GraphicsCapsInstance() : nullptr;
}

int32_t ResolveFormat(int32_t format)
{
    if (!HasGfxDevice())
        return format;
    if (format == kDefaultColorFormat)
        return GfxDeviceInstance()->ResolveDefaultColorFormat();
    if (format == kDefaultHDRFormat)
        return GfxDeviceInstance()->ResolveDefaultHDRFormat();
    return format;
}

bool CapsSayNoProjectionFlip()
{
    const GraphicsCaps* caps = Caps();
    return caps != nullptr && caps->noProjectionFlip;
}

RenderTexture* OwnerOf(const RenderSurfaceBase* surface)
{
    RenderSurfaceMap* owners = RenderSurfaceMap::Instance();
    if (surface == nullptr || owners == nullptr)
        return nullptr;
    const auto found = owners->find(surface);
    return found != owners->end() ? found->second : nullptr;
}

void ForgetSurface(RenderSurfaceBase*& surface, RenderTexture& owner)
{
    if (surface == nullptr)
        return;
    if (CurrentCameraService* cameras = GetCurrentCameraService())
        cameras->ForgetRenderSurface(surface, owner);
    GfxDeviceInstance()->DestroyRenderSurface(surface);
    surface = nullptr;
}

// The surface's one-shot actions go into the record and are reset.
void TakeActions(RenderSurfaceBase& surface, bool dontLoad, uint8_t& load, uint8_t& store)
{
    load = dontLoad ? uint8_t(kLoadActionDontCare) : surface.loadAction;
    store = surface.storeAction;
    surface.loadAction = 0;
    surface.storeAction = 0;
}
} // namespace rendertexturedetail

namespace rtd = rendertexturedetail;

void RenderTexture::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(
        MakeClassRegistration<RenderTexture>(&Texture::s_TypeRecord, kClassID, "RenderTexture", "", false));
}

RenderTexture::RenderTexture(MemLabel label, ObjectCreationMode creationMode) : Texture(label, creationMode)
{
    // Render targets clamp unless told otherwise.
    m_TextureSettings.m_WrapMode = 1;
    if (HasGfxDevice())
        m_DepthTexID = GfxDeviceInstance()->AllocateTextureId();
}

RenderTexture::~RenderTexture()
{
    Release();
    UnlinkFromList();
    // Clean-up frees the depth id already; an object deleted without it still gives its id back.
    if (m_DepthTexID != 0 && HasGfxDevice())
        GfxDeviceInstance()->FreeTextureId(m_DepthTexID);
}

void RenderTexture::CleanupBeforeDestroy()
{
    Release();
    if (CurrentCameraService* cameras = GetCurrentCameraService())
        cameras->ForgetRenderTexture(*this);
    UnlinkFromList();
    if (m_DepthTexID != 0 && HasGfxDevice())
        GfxDeviceInstance()->FreeTextureId(m_DepthTexID);
    m_DepthTexID = 0;
    Texture::CleanupBeforeDestroy();
}

void RenderTexture::AwakeAfterLoad(AwakeMode awakeMode)
{
    Texture::AwakeAfterLoad(awakeMode);
    Sanitize();
}

bool RenderTexture::ReportIfCreated(const char* message) const
{
    if (!IsCreated())
        return false;
    ErrorStringObject(message, GetInstanceID());
    return true;
}

bool RenderTexture::IsMipMapAllowed(bool requested) const
{
    const GraphicsCaps* caps = rtd::Caps();
    return requested && caps != nullptr && caps->hasRenderTextureMipmaps &&
           (m_Dimension != kTexDim3D || !caps->noMipmapsOn3DRenderTextures);
}

void RenderTexture::SetWidth(int32_t width)
{
    if (ReportIfCreated("Setting width of already created render texture is not supported!"))
        return;
    m_Width = width;
    UpdateTexelSizeAndMips(m_MipMap);
}

void RenderTexture::SetHeight(int32_t height)
{
    if (ReportIfCreated("Setting height of already created render texture is not supported!"))
        return;
    m_Height = height;
    UpdateTexelSizeAndMips(m_MipMap);
}

void RenderTexture::SetColorFormat(int32_t format)
{
    if (format == rtd::kDefaultColorFormat)
        format = rtd::ResolveFormat(format);
    // A negative code would index the format tables as surely as one above the last.
    if (format < 0 || format >= kRenderTextureFormatCount)
    {
        ErrorStringObject("Invalid RenderTextureFormat!", GetInstanceID());
        return;
    }
    if (ReportIfCreated("Setting color format of already created render texture is not supported!"))
        return;
    m_ColorFormat = format;
    if (IsDepthColorFormat(format))
        m_TextureSettings.m_Aniso = 0;
}

void RenderTexture::SetDepthFormat(int32_t format)
{
    if (format < 0 || format >= kDepthBufferFormatCount)
    {
        ErrorStringObject("Invalid DepthBufferFormat!", GetInstanceID());
        return;
    }
    if (format == m_DepthFormat ||
        ReportIfCreated("Setting depth format of already created render texture is not supported!"))
        return;
    m_DepthFormat = format;
}

void RenderTexture::SetDimension(int32_t dimension)
{
    if (dimension < kTexDim2D || dimension > kTexDimCubeArray)
    {
        ErrorStringObject(FormatToString("Setting unsupported RenderTexture dimension %d (only 2D, Cube, 3D, 2DArray, "
                                         "CubeArray are supported)",
                                         dimension)
                              .c_str(),
                          GetInstanceID());
        return;
    }
    if (dimension == m_Dimension ||
        ReportIfCreated("Setting dimension of already created render texture is not supported!"))
        return;
    m_Dimension = dimension;
}

void RenderTexture::SetSRGB(bool sRGB)
{
    const bool effective = sRGB && ActiveColorSpaceSetting() == rtd::kLinearColorSpace &&
                           m_ColorFormat != rtd::ResolveFormat(rtd::kDefaultHDRFormat);
    if (effective == m_SRGB || ReportIfCreated("Setting sRGB mode of already created render texture is not supported!"))
        return;
    m_SRGB = effective;
}

void RenderTexture::SetVRUsage(int32_t usage)
{
    if (usage == m_VRUsage || ReportIfCreated("Setting VR usage of already created render texture is not supported!"))
        return;
    m_VRUsage = usage;
}

void RenderTexture::SetAntiAliasing(int32_t samples)
{
    if (samples != 1 && samples != 2 && samples != 4 && samples != 8)
    {
        ErrorStringObject("Invalid antiAliasing value (must be 1, 2, 4 or 8)", GetInstanceID());
        return;
    }
    if (samples == m_AntiAliasing ||
        ReportIfCreated("Setting anti-aliasing of already created render texture is not supported!"))
        return;
    m_AntiAliasing = samples;
}

void RenderTexture::SetGenerateMips(bool generate)
{
    if (generate == m_GenerateMips ||
        ReportIfCreated("Setting mipmap generation of already created render texture is not supported!"))
        return;
    m_GenerateMips = generate;
}

void RenderTexture::SetUseMipMap(bool useMipMap)
{
    if (ReportIfCreated("Setting mipmap mode of already created render texture is not supported!"))
        return;
    m_MipMap = IsMipMapAllowed(useMipMap);
    UpdateTexelSizeAndMips(m_MipMap);
}

void RenderTexture::SetFullSizeViewport(bool fullSize)
{
    m_FullSizeViewport = fullSize;
    if (fullSize)
        m_TextureSettings.m_Aniso = 0;
}

void RenderTexture::SetShadowSamplingMode(int32_t mode)
{
    if (m_ColorFormat != rtd::kShadowMapFormat || mode == m_ShadowSamplingMode)
        return;
    m_ShadowSamplingMode = mode;
    ApplySettings();
}

void RenderTexture::UpdateTexelSizeAndMips(bool mipmapped)
{
    m_MipCount = 1;
    if (m_Width == 0 || m_Height == 0)
        return;
    m_TexelSizeX = 1.0f / float(m_Width);
    m_TexelSizeY = 1.0f / float(m_Height);
    if (mipmapped)
        m_MipCount = ComputeMipCount(m_Width, m_Height, 1);
}

void RenderTexture::Sanitize()
{
    m_Width = std::max(m_Width, 1);
    m_Height = std::max(m_Height, 1);
    m_VolumeDepth = std::max(m_VolumeDepth, 1);
    m_AntiAliasing = std::clamp(m_AntiAliasing, 1, 8);
    // Loaded codes outside the tables would index past them.
    if (m_ColorFormat < 0 || m_ColorFormat >= kRenderTextureFormatCount)
        m_ColorFormat = 0;
    m_DepthFormat = std::clamp(m_DepthFormat, 0, kDepthBufferFormatCount - 1);
    if (IsDepthColorFormat(m_ColorFormat))
        m_MipMap = false;
    if (m_Dimension == kTexDimCube)
        m_Height = m_Width;
    const bool powerOfTwo = rtd::IsPowerOfTwo(m_Width) && rtd::IsPowerOfTwo(m_Height);
    if ((!powerOfTwo && m_TextureSettings.m_WrapMode == 0) || IsDepthColorFormat(m_ColorFormat))
        m_TextureSettings.m_WrapMode = 1;
    UnlinkFromList();
    LinkIntoList();
    UpdateTexelSizeAndMips(m_MipMap);
}

void RenderTexture::LinkIntoList()
{
    m_Previous = nullptr;
    m_Next = rtd::s_ListHead;
    if (rtd::s_ListHead != nullptr)
        rtd::s_ListHead->m_Previous = this;
    rtd::s_ListHead = this;
    m_Linked = true;
}

void RenderTexture::UnlinkFromList()
{
    if (!m_Linked)
        return;
    if (m_Previous != nullptr)
        m_Previous->m_Next = m_Next;
    else
        rtd::s_ListHead = m_Next;
    if (m_Next != nullptr)
        m_Next->m_Previous = m_Previous;
    m_Previous = m_Next = nullptr;
    m_Linked = false;
}

int64_t RenderTexture::ComputeMemorySize() const
{
    const GraphicsCaps* caps = rtd::Caps();
    const int64_t pixels = int64_t(m_Width) * int64_t(m_Height);
    const bool nativeDepth =
        caps != nullptr && ((m_ColorFormat == rtd::kDepthFormat && caps->hasDepthRenderTexture) ||
                            (m_ColorFormat == rtd::kShadowMapFormat && caps->hasShadowCompareSampling));
    const bool knownFormat = m_ColorFormat >= 0 && m_ColorFormat < kRenderTextureFormatCount;
    int64_t color = nativeDepth || !knownFormat ? 0 : rtd::kRenderTextureFormatBytes[m_ColorFormat] * pixels;
    if (m_Dimension == kTexDim3D || m_Dimension == kTexDim2DArray || m_Dimension == kTexDimCubeArray)
        color *= m_VolumeDepth;
    else if (m_Dimension == kTexDimCube)
        color *= 6;
    if (m_MipMap && caps != nullptr && caps->hasRenderTextureMipmaps)
        color += color / 3;
    const bool knownDepth = m_DepthFormat >= 0 && m_DepthFormat < kDepthBufferFormatCount;
    const int64_t depth = knownDepth ? pixels * rtd::kDepthFormatBytes[m_DepthFormat] : 0;
    return int64_t(m_AntiAliasing) * (color + depth);
}

bool RenderTexture::CreateIfNeeded(RenderSurfaceBase* adoptColor, RenderSurfaceBase* adoptDepth)
{
    if (IsCreated())
        return true;
    ReleaseSurfaces();
    const int32_t id = GetInstanceID();
    if (!HasGfxDevice())
    {
        ErrorStringObject("RenderTexture.Create failed", id);
        return false;
    }
    GfxDevice& device = *GfxDeviceInstance();
    const GraphicsCaps& caps = *GraphicsCapsInstance();
    if (!FitSizeToDevice(device, caps) || !IsSupportedDescription(caps))
        return false;
    const bool powerOfTwo = rtd::IsPowerOfTwo(m_Width) && rtd::IsPowerOfTwo(m_Height);

    const bool depthOnly = (m_ColorFormat == rtd::kDepthFormat && caps.hasDepthRenderTexture) ||
                           (m_ColorFormat == rtd::kShadowMapFormat && caps.hasShadowCompareSampling);
    if (depthOnly && m_DepthFormat == 0)
    {
        ReportMessage("RenderTexture.Create: Depth|ShadowMap RenderTexture requested without a depth buffer. Changing "
                      "to a 16 bit depth buffer.",
                      0, __FILE__, __LINE__, kLogScriptingWarning, id);
        m_DepthFormat = 1;
    }
    const int32_t format = rtd::ResolveFormat(m_ColorFormat);
    const int32_t samples = ChooseSampleCount(caps, format);
    const bool mipmapped = IsMipMapAllowed(m_MipMap) && powerOfTwo && samples == 1;

    TextureID colorId = 0;
    TextureID resolveId = 0;
    TextureID depthId = 0;
    m_DepthTextureEnabled = false;
    if (depthOnly)
        depthId = samples == 1 ? m_TexID : 0;
    else
    {
        if (samples == 1 || caps.hasMultisampleAutoResolve)
            colorId = m_TexID;
        else
            resolveId = m_TexID;
        if (samples == 1 && m_Dimension == kTexDim2D && m_DepthFormat != 0 && caps.hasSampledDepthBuffer)
        {
            depthId = m_DepthTexID;
            m_DepthTextureEnabled = true;
        }
    }

    const uint32_t flags = ColorSurfaceFlags(mipmapped, depthOnly);
    if (adoptColor != nullptr)
        m_ColorSurface = device.DuplicateRenderSurface(colorId, adoptColor);
    else
        m_ColorSurface = device.CreateRenderColorSurface(colorId, m_Width, m_Height, samples, m_VolumeDepth,
                                                         m_Dimension, format, flags);
    if (samples > 1 && !caps.hasMultisampleAutoResolve)
        m_ResolveSurface =
            device.CreateRenderColorSurface(resolveId, m_Width, m_Height, 1, m_VolumeDepth, m_Dimension, format, flags);

    const uint32_t depthFlags = DepthSurfaceFlags(depthId);
    if (adoptDepth != nullptr)
        m_DepthSurface = device.DuplicateRenderSurface(depthId, adoptDepth);
    else
        m_DepthSurface = device.CreateRenderDepthSurface(depthId, m_Width, m_Height, samples, m_Dimension,
                                                         m_DepthFormat, depthFlags);

    if (m_ColorSurface == nullptr || m_DepthSurface == nullptr)
    {
        ErrorStringObject("RenderTexture.Create failed", id);
        ReleaseSurfaces();
        return false;
    }
    FinishCreation(device, mipmapped);
    return true;
}

bool RenderTexture::FitSizeToDevice(GfxDevice& device, const GraphicsCaps& caps)
{
    const int32_t id = GetInstanceID();
    if (m_Width <= 0 || m_Height <= 0)
    {
        ErrorStringObject("RenderTexture.Create failed: width & height must be larger than 0", id);
        return false;
    }
    if (m_Dimension == kTexDimCube && (m_Width != m_Height || !rtd::IsPowerOfTwo(m_Width)))
    {
        ErrorStringObject("RenderTexture.Create failed: cube maps must be power of two and width must match height",
                          id);
        return false;
    }
    if (device.IsRenderTextureSizeSupported(m_Width, m_Height, m_ColorFormat, m_DepthFormat))
        return true;
    if (!rtd::IsPowerOfTwo(m_Width) || !rtd::IsPowerOfTwo(m_Height))
    {
        ErrorStringObject("RenderTexture.Create failed: requested size is too large.", id);
        return false;
    }
    if (caps.maxRenderTextureSize < rtd::kSmallestHalvedSize)
    {
        ErrorStringObject(FormatToString("RenderTexture.Create failed: maxRenderTextureSize(%d) is too small",
                                         caps.maxRenderTextureSize)
                              .c_str(),
                          id);
        return false;
    }
    int32_t width = m_Width;
    int32_t height = m_Height;
    do
    {
        // Halving stops at 4 on both sides; a device that refuses even that size fails here
        // rather than looping on it.
        if (width <= rtd::kSmallestHalvedSize && height <= rtd::kSmallestHalvedSize)
        {
            ErrorStringObject("RenderTexture.Create failed: requested size is too large.", id);
            return false;
        }
        width = std::max(width / 2, rtd::kSmallestHalvedSize);
        height = std::max(height / 2, rtd::kSmallestHalvedSize);
    } while (!device.IsRenderTextureSizeSupported(width, height, m_ColorFormat, m_DepthFormat));
    m_Width = width;
    m_Height = height;
    return true;
}

bool RenderTexture::IsSupportedDescription(const GraphicsCaps& caps) const
{
    const int32_t id = GetInstanceID();
    if (!caps.supportsRenderTextureFormat[m_ColorFormat])
    {
        ErrorStringObject(
            FormatToString("RenderTexture.Create failed: format unsupported - %d.", m_ColorFormat).c_str(), id);
        return false;
    }
    if (m_RandomWrite && !caps.supportsRandomWriteFormat[m_ColorFormat])
    {
        ErrorStringObject(
            FormatToString("RenderTexture.Create failed: format unsupported for random writes - %d.", m_ColorFormat)
                .c_str(),
            id);
        return false;
    }
    const bool powerOfTwo = rtd::IsPowerOfTwo(m_Width) && rtd::IsPowerOfTwo(m_Height);
    if (!powerOfTwo && caps.npotRenderTextureLevel == 0)
    {
        ErrorStringObject("RenderTexture.Create failed: non-power-of-two sizes not supported.", id);
        return false;
    }
    if (m_Dimension == kTexDimCube && (!caps.hasRenderToCubemap || IsDepthColorFormat(m_ColorFormat)))
    {
        ErrorStringObject("RenderTexture.Create failed: cubemap not supported.", id);
        return false;
    }
    if (m_Dimension == kTexDim3D && (!caps.has3DTextures || (!caps.hasRenderTo3DTexture && !m_RandomWrite)))
    {
        ErrorStringObject("RenderTexture.Create failed: volume texture not supported.", id);
        return false;
    }
    if (m_Dimension == kTexDim2DArray && !caps.has2DArrayTextures)
    {
        ErrorStringObject("RenderTexture.Create failed: 2DArray textures are not supported.", id);
        return false;
    }
    if (m_Dimension == kTexDimCubeArray && !caps.hasCubemapArrays)
    {
        ErrorStringObject("RenderTexture.Create failed: CubeArray textures are not supported.", id);
        return false;
    }
    return true;
}

int32_t RenderTexture::ChooseSampleCount(const GraphicsCaps& caps, int32_t format) const
{
    if (!caps.hasMultisampling)
        return 1;
    int32_t samples = std::clamp(m_AntiAliasing, 1, 8);
    const uint32_t colorMask = m_SRGB ? caps.sampleCountMaskSRGB[format] : caps.sampleCountMaskLinear[format];
    const uint32_t depthMask = caps.sampleCountMaskDepth[m_DepthFormat];
    while (samples > 1 && ((colorMask & depthMask) & (1u << samples)) == 0)
    {
        if (samples == 2 || samples == 3)
            samples = 1;
        else
            samples /= 2;
    }
    return m_Dimension != kTexDim2D ? 1 : samples;
}

uint32_t RenderTexture::ColorSurfaceFlags(bool mipmapped, bool depthOnly) const
{
    uint32_t flags = 0;
    if (m_GenerateMips)
        flags |= rtd::kSurfaceGenerateMips;
    if (mipmapped)
        flags |= rtd::kSurfaceMipMapped;
    if (m_SRGB)
        flags |= rtd::kSurfaceSRGB;
    if (m_RandomWrite)
        flags |= rtd::kSurfaceRandomWrite;
    if (depthOnly)
        flags |= rtd::kSurfaceDepthOnly;
    if (m_VRUsage != 0)
        flags |= rtd::kSurfaceVRUsage;
    return flags;
}

uint32_t RenderTexture::DepthSurfaceFlags(TextureID depthId)
{
    uint32_t depthFlags = 0;
    if (m_ColorFormat == rtd::kShadowMapFormat)
    {
        m_ShadowSamplingMode = 0;
        depthFlags |= rtd::kSurfaceDepthCompare;
    }
    if (m_DepthSurfaceFlag)
        depthFlags |= rtd::kSurfaceDepthSurfaceFlag;
    if (depthId == 0 && m_DepthFormat == 0)
        depthFlags |= rtd::kSurfaceDepthOnly;
    if (m_DepthFormat == 0)
        depthFlags |= rtd::kSurfaceNoDepthFormat;
    return depthFlags;
}

void RenderTexture::FinishCreation(GfxDevice& device, bool mipmapped)
{
    m_MemoryBytes = ComputeMemorySize();
    device.GetFrameStats().renderTextureBytes += m_MemoryBytes;
    if (m_Discardable)
    {
        device.SetRenderSurfaceFlags(m_ColorSurface, rtd::kSurfaceDiscardable, rtd::kSurfaceDiscardableKeepMask);
        device.SetRenderSurfaceFlags(m_DepthSurface, rtd::kSurfaceDiscardable, rtd::kSurfaceDiscardableKeepMask);
    }
    device.SetSurfaceDebugLabel(m_ColorSurface, GetName());
    device.SetSurfaceDebugLabel(m_DepthSurface, GetName());
    if (RenderSurfaceMap* owners = RenderSurfaceMap::Instance())
    {
        (*owners)[m_ColorSurface] = this;
        (*owners)[m_DepthSurface] = this;
    }
    SetStoredColorSpace(m_SRGB ? 1 : 0);
    UpdateTexelSizeAndMips(mipmapped);
    ApplySettings();
}

void RenderTexture::Release()
{
    if (IsCreated() && HasGfxDevice() && GetActiveTarget(0) == this)
    {
        ReportMessage("Releasing render texture that is set to be RenderTexture.active!", 0, __FILE__, __LINE__,
                      kLogScriptingWarning, GetInstanceID());
        SetActiveTarget(nullptr, 0, -1, 0, 0);
    }
    ReleaseSurfaces();
}

void RenderTexture::ReleaseSurfaces()
{
    if (!HasGfxDevice())
        return;
    if (IsCreated())
    {
        if (RenderSurfaceMap* owners = RenderSurfaceMap::Instance())
        {
            owners->erase(m_ColorSurface);
            owners->erase(m_DepthSurface);
        }
        GfxDeviceInstance()->GetFrameStats().renderTextureBytes -= m_MemoryBytes;
        m_MemoryBytes = 0;
    }
    rtd::ForgetSurface(m_ColorSurface, *this);
    rtd::ForgetSurface(m_ResolveSurface, *this);
    rtd::ForgetSurface(m_DepthSurface, *this);
}

void RenderTexture::ReleaseAll()
{
    if (!HasGfxDevice())
        return;
    SetActiveTarget(nullptr, 0, -1, 0, 0);
    for (RenderTexture* texture = rtd::s_ListHead; texture != nullptr; texture = texture->m_Next)
        texture->Release();
}

void RenderTexture::DiscardContents(bool color, bool depth)
{
    if (!HasGfxDevice())
        return;
    GfxDevice& device = *GfxDeviceInstance();
    if (color && m_ColorSurface != nullptr)
        device.DiscardSurfaceContents(m_ColorSurface);
    if (color && m_ResolveSurface != nullptr)
        device.DiscardSurfaceContents(m_ResolveSurface);
    if (depth && m_DepthSurface != nullptr)
        device.DiscardSurfaceContents(m_DepthSurface);
}

void RenderTexture::DiscardContents(RenderTexture* texture, bool color, bool depth)
{
    if (texture != nullptr)
    {
        texture->DiscardContents(color, depth);
        return;
    }
    if (!HasGfxDevice())
        return;
    GfxDevice& device = *GfxDeviceInstance();
    RenderSurfaceBase* backColor = device.GetBackBufferColorSurface();
    RenderSurfaceBase* backDepth = device.GetBackBufferDepthSurface();
    if (color && backColor != nullptr)
        device.DiscardSurfaceContents(backColor);
    if (depth && backDepth != nullptr)
        device.DiscardSurfaceContents(backDepth);
}

void RenderTexture::DiscardContentsIfCreated(bool color, bool depth)
{
    if (IsCreated())
        DiscardContents(color, depth);
}

int32_t RenderTexture::GetImageCount() const
{
    if (m_Dimension == kTexDim3D || m_Dimension == kTexDim2DArray || m_Dimension == kTexDimCubeArray)
        return m_VolumeDepth;
    return m_Dimension == kTexDimCube ? 6 : 1;
}

void RenderTexture::GrabInto(int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (!CreateIfNeeded())
        return;
    ClipRect(x, y, width, height);
    GrabRect(x, y, width, height);
}

void RenderTexture::GrabRect(int32_t x, int32_t y, int32_t width, int32_t height)
{
    // A multisampled texture is sampled from its resolve surface, where the device made one; with an
    // in-place resolve (or samples the formats refused) the colour surface holds the texture.
    RenderSurfaceBase* destination =
        m_AntiAliasing >= 2 && m_ResolveSurface != nullptr ? m_ResolveSurface : m_ColorSurface;
    if (destination == nullptr || !HasGfxDevice())
        return;
    GfxDevice& device = *GfxDeviceInstance();
    device.GrabIntoRenderTexture(destination, m_DepthSurface, x, y, width, height);
    device.CountGrab();
}

void RenderTexture::ClipRect(int32_t& x, int32_t& y, int32_t& width, int32_t& height) const
{
    if (x < 0)
    {
        width += x;
        x = 0;
    }
    if (y < 0)
    {
        height += y;
        y = 0;
    }
    width = std::min(width, m_Width);
    height = std::min(height, m_Height);
}

void RenderTexture::SetGlobalTexture(ShaderPropertySheet& sheet, int32_t name) const
{
    const float scale[2] = {1.0f, 1.0f};
    const float offset[2] = {0.0f, 0.0f};
    sheet.SetTextureValueScaleOffset(name, this, scale, offset);
}

void RenderTexture::ApplySettings()
{
    if (!HasGfxDevice())
        return;
    if (IsDepthColorFormat(m_ColorFormat) || m_DepthTextureEnabled || m_FullSizeViewport)
        m_TextureSettings.m_Aniso = 0;
    m_TextureSettings.ApplyRenderTextureFilterLimits(m_ColorFormat);
    Texture::ApplySettings();
    if (m_DepthTextureEnabled)
    {
        const bool nonPowerOfTwo = !rtd::IsPowerOfTwo(m_Width) || !rtd::IsPowerOfTwo(m_Height);
        m_TextureSettings.Apply(m_DepthTexID, GetTextureDimension(), HasMipMap(), GetDepthCompareMode(), nonPowerOfTwo);
    }
}

void RenderTexture::SetTexelHeightSign(bool upright)
{
    if (rtd::CapsSayNoProjectionFlip())
        return;
    m_TexelSizeY = upright ? std::abs(m_TexelSizeY) : -std::abs(m_TexelSizeY);
}

bool RenderTexture::NeedsProjectionFlip() const
{
    return m_FlipProjection && !rtd::CapsSayNoProjectionFlip();
}

void RenderTexture::SetActiveTarget(RenderTexture* texture, int32_t mipLevel, int32_t cubeFace, int32_t depthSlice,
                                    uint32_t flags)
{
    if (!HasGfxDevice())
        return;
    GfxDevice& device = *GfxDeviceInstance();
    RenderSurfaceBase* color = nullptr;
    RenderSurfaceBase* depth = nullptr;
    if (texture != nullptr && texture->CreateIfNeeded())
    {
        color = texture->m_ColorSurface;
        depth = texture->m_DepthSurface;
        if (!texture->HasMipMap())
            mipLevel = 0;
    }
    else
    {
        texture = nullptr;
        color = device.GetBackBufferColorSurface();
        depth = device.GetBackBufferDepthSurface();
        mipLevel = 0;
    }
    SetActiveTargets(1, &color, depth, &texture, mipLevel, cubeFace, depthSlice, flags);
}

void RenderTexture::SetActiveTargets(int32_t colorCount, RenderSurfaceBase* const* colors, RenderSurfaceBase* depth,
                                     RenderTexture* const* textures, int32_t mipLevel, int32_t cubeFace,
                                     int32_t depthSlice, uint32_t flags)
{
    if (!HasGfxDevice())
        return;
    GfxDevice& device = *GfxDeviceInstance();
    RenderTargetSetup setup{};
    setup.colorCount = std::clamp(colorCount, 1, kMaxColorRenderTargets);
    for (int32_t i = 0; i < setup.colorCount; ++i)
    {
        RenderSurfaceBase* surface = colors[i] != nullptr ? colors[i] : device.GetBackBufferColorSurface();
        setup.color[i] = surface;
        if (surface != nullptr)
            rtd::TakeActions(*surface, (flags & rtd::kDontLoadColor) != 0, setup.colorLoadAction[i],
                             setup.colorStoreAction[i]);
    }
    setup.depth = depth != nullptr ? depth : device.GetBackBufferDepthSurface();
    if (setup.depth != nullptr)
        rtd::TakeActions(*setup.depth, (flags & rtd::kDontLoadDepth) != 0, setup.depthLoadAction,
                         setup.depthStoreAction);

    const RenderSurfaceBase* first = setup.color[0];
    const bool backBuffer = first == nullptr || first->isBackBuffer != 0;
    setup.mipLevel = backBuffer ? 0 : std::clamp(mipLevel, 0, ComputeMipCount(first->width, first->height, 1) - 1);
    setup.cubeFace = cubeFace;
    setup.depthSlice = depthSlice;
    const uint32_t recordFlags =
        (flags & rtd::kKeptRecordBits) | ((flags >> 2) & 0x3) | ((flags & rtd::kResolveStayingTargets) << 2);
    setup.flags = int32_t(recordFlags);

    if ((recordFlags & rtd::kRecordSkipResolve) == 0)
    {
        const int32_t bound = device.GetActiveColorSurfaceCount();
        for (int32_t i = 0; i < bound; ++i)
        {
            RenderSurfaceBase* current = device.GetActiveColorSurface(i);
            const bool stays =
                std::find(setup.color, setup.color + setup.colorCount, current) != setup.color + setup.colorCount;
            if (stays && (recordFlags & rtd::kRecordResolveStaying) == 0)
                continue;
            RenderTexture* owner = rtd::OwnerOf(current);
            if (owner != nullptr && owner->m_AntiAliasing > 1 && owner->m_ResolveSurface != nullptr)
                device.ResolveColorSurface(current, owner->m_ResolveSurface);
        }
    }

    device.SetRenderTargetsWithSelectors(setup);

    const RenderTexture* texture = textures != nullptr ? textures[0] : nullptr;
    if ((flags & rtd::kKeepViewport) == 0)
    {
        if (backBuffer || (texture != nullptr && texture->m_FullSizeViewport))
        {
            CurrentCameraService* cameras = GetCurrentCameraService();
            if (cameras != nullptr && cameras->HasCurrentCamera() && cameras->CurrentCameraUsesPixelRectViewport())
                device.SetViewport(cameras->ComputeCurrentCameraPixelRect());
            else if (texture != nullptr && texture->m_FullSizeViewport)
                device.SetViewport(RectInt{0, 0, texture->m_Width, texture->m_Height});
            else if (const ScreenManager* screen = ScreenManagerInstancePtr())
                device.SetViewport(RectInt{0, 0, screen->GetWidth(), screen->GetHeight()});
        }
        else
            device.SetViewport(RectInt{0, 0, std::max(1, first->width >> setup.mipLevel),
                                       std::max(1, first->height >> setup.mipLevel)});
    }
    device.SetProjectionFlipped(!backBuffer && texture != nullptr && texture->m_FlipProjection &&
                                !rtd::CapsSayNoProjectionFlip());
}

RenderTexture* RenderTexture::GetActiveTarget(int32_t index)
{
    if (!HasGfxDevice())
        return nullptr;
    const GfxDevice& device = *GfxDeviceInstance();
    if (RenderTexture* owner = rtd::OwnerOf(device.GetActiveColorSurface(index)))
        return owner;
    return rtd::OwnerOf(device.GetActiveDepthSurface());
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(RenderTexture)
