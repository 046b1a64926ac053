#include "Runtime/GfxDevice/metal/GfxDeviceMetal.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Platform/Metal/CommandBuffer.h"
#include "Platform/Metal/CommandEncoders.h"
#include "Platform/Metal/CommandQueue.h"
#include "Platform/Metal/Device.h"

namespace
{
const MetalPlatformTable* s_Platform = nullptr;
MetalDeviceProvider s_DeviceProvider = nullptr;
} // namespace

void RegisterMetalPlatformTable(const MetalPlatformTable* table)
{
    s_Platform = table;
}

GfxDeviceMetal::GfxDeviceMetal(std::shared_ptr<mtl::Device> device)
    : GfxThreadableDevice(kGfxRendererMetal), m_Device(std::move(device)), m_Queue(m_Device->NewCommandQueue())
{
    m_Targets.cubeFace = -1;
}

GfxDeviceMetal::~GfxDeviceMetal()
{
    DestroyCommonResources();
    CommitAndWait();
}

RenderSurfaceBase* GfxDeviceMetal::GetActiveColorSurface(int32_t index) const
{
    return index >= 0 && index < kMaxColorRenderTargets ? m_Targets.color[index] : nullptr;
}

void GfxDeviceMetal::FillGraphicsCaps(GraphicsCaps& caps, const mtl::Device& device)
{
    caps.rendererName = EngineString(device.Name().c_str());
    caps.vendorName = "Apple";
    caps.apiVersionString = "Metal";
    caps.deviceVersionString = "Metal";
    caps.driverVersionString = "Metal";
    caps.deviceId = 0;
    caps.shaderLevel = 40;
    caps.graphicsTier = 1;
    caps.defaultedVertexChannels = 0x86;
    caps.usesMinusOneToOneDepth = false;
    caps.usesReversedDepth = true;
    caps.maxAnisotropy = 16;
    caps.maxTextureUnits = 16;
    caps.maxTextureSize = 4096;
    caps.maxCubemapSize = 4096;
    caps.maxRenderTextureSize = 4096;
    caps.maxTextureArraySlices = 2048;
    caps.maxColorAttachments = 4;
    caps.hdrWithDepthNormals = false;
    caps.maxRandomWriteTargets = 8;

    caps.hasAnisotropicFiltering = true;
    caps.hasMipLevelBias = true;
    caps.hasMipMaxLevel = true;
    caps.hasMultisampling = true;
    caps.hasMultisampleAutoResolve = false;
    caps.needsExplicitMSAAResolve = true;
    caps.hasSeparateAlphaBlend = true;
    caps.hasPerTargetBlend = true;
    caps.hasBlendSubtract = true;
    caps.hasBlendMinMax = true;
    caps.hasAdvancedBlend = false;
    caps.hasAdvancedBlendCoherent = false;
    caps.hasTimerQuery = false;
    caps.hasRenderTextureMipmaps = true;

    for (int format :
         {1, 2, 3, 4, 5, 6, 7, 8, 13, 14, 15, 16, 17, 18, 19, 20, 21, 30, 31, 32, 33, 41, 42, 43, 44, 45, 46, 47})
        caps.supportsTextureFormat[format] = true;
    // The software GPU decodes no ASTC block; the twelve sizes stand or fall together.
    for (int format = 48; format <= 59; ++format)
        caps.supportsTextureFormat[format] = false;
    for (int format = 0; format < kRenderTextureFormatCount; ++format)
        caps.supportsRenderTextureFormat[format] = format != 10 && format != 20 && format != 21;
    uint32_t sampleMask = 0;
    for (uint32_t count : {2u, 4u, 8u})
    {
        if (device.SupportsTextureSampleCount(count))
            sampleMask |= 1u << count;
    }
    std::fill(std::begin(caps.supportsRandomWriteFormat), std::end(caps.supportsRandomWriteFormat), true);
    std::fill(std::begin(caps.sampleCountMaskLinear), std::end(caps.sampleCountMaskLinear), sampleMask);
    std::fill(std::begin(caps.sampleCountMaskSRGB), std::end(caps.sampleCountMaskSRGB), sampleMask);
    std::fill(std::begin(caps.sampleCountMaskDepth), std::end(caps.sampleCountMaskDepth), sampleMask);

    caps.isOpenGLES = false;
    caps.has3DTextures = true;
    caps.has2DArrayTextures = true;
    caps.hasCubemapArrays = false;
    caps.npotTextureLevel = 2;
    caps.npotRenderTextureLevel = 2;
    caps.hasSRGBReadWrite = true;
    caps.hasComputeShaders = false;
    caps.hasInstancing = true;
    caps.clearHonoursViewport = false;
    caps.grabResolveQuirk = false;
    caps.hasRenderTo3DTexture = true;
    caps.hasDepthRenderTexture = true;
    caps.hasSampledDepthBuffer = true;
    caps.prefersClearOrDiscardOnLoad = true;
    caps.skipsOpaqueDepthSort = true;
    caps.isDesktopGpu = false;
    caps.hasGPUSkinning = false;
    caps.hasHalfVertexFormat = true;
    caps.uses32BitIndices = false;
    caps.sparseTextureLevel = 0;
    caps.isGLES2 = false;
}

size_t GfxDeviceMetal::RenderSurfaceRecordSize(bool /*isColor*/) const
{
    return sizeof(RenderSurfaceMetal);
}

void GfxDeviceMetal::DeallocRenderSurface(RenderSurfaceBase* surface)
{
    {
        std::lock_guard<std::mutex> lock(m_TableMutex);
        m_SurfaceTextures.erase(surface);
    }
    if (m_BackBufferColorSurface == surface)
        m_BackBufferColorSurface = nullptr;
    if (m_BackBufferDepthSurface == surface)
        m_BackBufferDepthSurface = nullptr;
    for (int i = 0; i < kMaxColorRenderTargets; ++i)
    {
        if (m_Targets.color[i] == surface)
            m_Targets.color[i] = nullptr;
    }
    if (m_Targets.depth == surface)
        m_Targets.depth = nullptr;
    GfxDevice::DeallocRenderSurface(surface);
}

void GfxDeviceMetal::SetBackBufferSurfaces(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    m_BackBufferColorSurface = color;
    m_BackBufferDepthSurface = depth;
}

void GfxDeviceMetal::BindTexture(TextureID id, std::shared_ptr<mtl::Texture> texture)
{
    if (id == 0)
        return;
    std::lock_guard<std::mutex> lock(m_TableMutex);
    if (texture)
        m_Textures[id] = std::move(texture);
    else
        m_Textures.erase(id);
}

std::shared_ptr<mtl::Texture> GfxDeviceMetal::TextureForId(TextureID id) const
{
    std::lock_guard<std::mutex> lock(m_TableMutex);
    auto it = m_Textures.find(id);
    return it == m_Textures.end() ? nullptr : it->second;
}

void GfxDeviceMetal::DeleteTexture(TextureID texture)
{
    if (texture == 0)
        return;
    std::lock_guard<std::mutex> lock(m_TableMutex);
    m_Textures.erase(texture);
    // Records over the texture let go of it too: an emptied surface must not render into it.
    for (auto it = m_SurfaceTextures.begin(); it != m_SurfaceTextures.end();)
        it = it->first->textureId == texture ? m_SurfaceTextures.erase(it) : std::next(it);
}

void GfxDeviceMetal::SetSurfaceTextures(RenderSurfaceMetal* surface, std::shared_ptr<mtl::Texture> texture,
                                        std::shared_ptr<mtl::Texture> second)
{
    surface->texture = texture.get();
    surface->secondTexture = second.get();
    std::lock_guard<std::mutex> lock(m_TableMutex);
    m_SurfaceTextures[surface] = {std::move(texture), std::move(second)};
}

GfxDeviceMetal::PassTextures GfxDeviceMetal::TexturesOfLocked(const RenderSurfaceBase* surface) const
{
    PassTextures textures;
    // A surface without a texture id has no storage.
    if (!surface || surface->textureId == 0)
        return textures;
    auto held = m_SurfaceTextures.find(surface);
    if (held != m_SurfaceTextures.end())
        textures = {held->second.texture, held->second.second};
    if (!textures.texture)
    {
        auto bound = m_Textures.find(surface->textureId);
        if (bound != m_Textures.end())
            textures.texture = bound->second;
    }
    return textures;
}

std::shared_ptr<mtl::Texture> GfxDeviceMetal::TextureOf(const RenderSurfaceBase* surface) const
{
    std::lock_guard<std::mutex> lock(m_TableMutex);
    return TexturesOfLocked(surface).texture;
}

std::shared_ptr<mtl::Texture> GfxDeviceMetal::SecondTextureOf(const RenderSurfaceBase* surface) const
{
    std::lock_guard<std::mutex> lock(m_TableMutex);
    return TexturesOfLocked(surface).second;
}

void GfxDeviceMetal::SetRenderTargets(const RenderTargetSetup& setup)
{
    if (setup == m_Targets)
        return;
    ++m_Stats.renderTargetChanges;
    SetRenderTargetsDirect(setup);
}

void GfxDeviceMetal::SetRenderTargetsDirect(const RenderTargetSetup& setup)
{
    m_Targets = setup;
    const RenderSurfaceBase* color = setup.colorCount > 0 ? setup.color[0] : nullptr;
    const int shift = std::clamp(setup.mipLevel, 0, 30);
    const int width = color ? std::max(1, color->width >> shift) : 0;
    const int height = color ? std::max(1, color->height >> shift) : 0;
    m_Viewport[0] = 0;
    m_Viewport[1] = 0;
    m_Viewport[2] = width;
    m_Viewport[3] = height;
}

mtl::CommandBuffer* GfxDeviceMetal::CurrentCommandBuffer()
{
    if (!m_CurrentBuffer)
        m_CurrentBuffer = m_Queue->NewCommandBuffer();
    return m_CurrentBuffer.get();
}

std::unique_ptr<mtl::RenderCommandEncoder> GfxDeviceMetal::BeginPass(bool clearColor, const float color[4],
                                                                     bool clearDepth, float depth, bool clearStencil,
                                                                     int stencil)
{
    mtl::RenderPassDescriptor pass;
    bool hasTarget = false;
    std::lock_guard<std::mutex> lock(m_TableMutex);
    const int colorCount = std::clamp(m_Targets.colorCount, 0, mtl::kMaxColorAttachments);
    for (int i = 0; i < colorCount; ++i)
    {
        const PassTextures target = TexturesOfLocked(m_Targets.color[i]);
        if (!target.texture)
            continue;
        mtl::ColorAttachment& attachment = pass.colorAttachments[i];
        attachment.texture = target.texture;
        attachment.level = std::min<uint32_t>(std::max(0, m_Targets.mipLevel), target.texture->MipmapLevelCount() - 1);
        attachment.loadAction = clearColor ? mtl::LoadAction::kClear : mtl::LoadAction::kLoad;
        attachment.clearColor = {color[0], color[1], color[2], color[3]};
        if (target.texture->SampleCount() > 1 && target.second)
        {
            attachment.resolveTexture = target.second;
            attachment.storeAction = mtl::StoreAction::kStoreAndMultisampleResolve;
        }
        hasTarget = true;
    }
    if (m_Targets.depth)
    {
        const PassTextures target = TexturesOfLocked(m_Targets.depth);
        if (target.texture)
        {
            pass.depthAttachment.texture = target.texture;
            pass.depthAttachment.loadAction = clearDepth ? mtl::LoadAction::kClear : mtl::LoadAction::kLoad;
            pass.depthAttachment.storeAction = mtl::StoreAction::kStore;
            pass.depthAttachment.clearDepth = depth;
            hasTarget = true;
        }
        if (target.second)
        {
            pass.stencilAttachment.texture = target.second;
            pass.stencilAttachment.loadAction = clearStencil ? mtl::LoadAction::kClear : mtl::LoadAction::kLoad;
            pass.stencilAttachment.storeAction = mtl::StoreAction::kStore;
            pass.stencilAttachment.clearStencil = static_cast<uint32_t>(stencil);
        }
    }
    if (!hasTarget)
        return nullptr;
    auto encoder = CurrentCommandBuffer()->RenderCommandEncoderWithDescriptor(pass);
    if (encoder)
    {
        mtl::Viewport viewport;
        viewport.width = m_Viewport[2];
        viewport.height = m_Viewport[3];
        encoder->SetViewport(viewport);
    }
    return encoder;
}

void GfxDeviceMetal::ClearTarget(uint32_t clearFlags, const float color[4], float depth, int stencil)
{
    static const float kNoColor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    auto encoder = BeginPass((clearFlags & kClearColor) != 0, color ? color : kNoColor, (clearFlags & kClearDepth) != 0,
                             depth, (clearFlags & kClearStencil) != 0, stencil);
    if (!encoder)
        return;
    encoder->EndEncoding();
    ++m_Stats.clears;
}

void GfxDeviceMetal::Commit()
{
    if (!m_CurrentBuffer)
        return;
    m_CurrentBuffer->Commit();
    m_LastCommitted = std::move(m_CurrentBuffer);
}

void GfxDeviceMetal::CommitAndWait()
{
    Commit();
    if (m_LastCommitted)
        m_LastCommitted->WaitUntilCompleted();
}

void GfxDeviceMetal::FinishRendering()
{
    CommitAndWait();
}

bool GfxDeviceMetal::ReadbackPixels(int x, int y, int width, int height, uint8_t* rgba)
{
    const RenderSurfaceBase* color = m_Targets.colorCount > 0 ? m_Targets.color[0] : nullptr;
    if (!color || width <= 0 || height <= 0 || x < 0 || y < 0)
        return false;
    // Multisample content is read where it resolved to.
    std::shared_ptr<mtl::Texture> texture = TextureOf(color);
    if (texture && texture->SampleCount() > 1)
        texture = SecondTextureOf(color);
    if (!texture || texture->SampleCount() != 1 || uint64_t(x) + width > texture->Width() ||
        uint64_t(y) + height > texture->Height())
        return false;
    CommitAndWait();
    const std::vector<uint8_t> pixels = mtl::CopyPixelsAsRGBA8(*texture);
    if (pixels.empty())
        return false;
    // Textures store the top row first; read-back answers rows from the bottom up.
    const size_t rowBytes = size_t(width) * 4;
    for (int row = 0; row < height; ++row)
    {
        const size_t sourceRow = texture->Height() - 1 - size_t(y + row);
        std::memcpy(rgba + row * rowBytes, pixels.data() + (sourceRow * texture->Width() + x) * 4, rowBytes);
    }
    return true;
}

void GfxDeviceMetal::BeginFrame()
{
    m_InsideFrame = true;
    if (!s_Platform)
        return;
    if (s_Platform->startFrameRendering)
        s_Platform->startFrameRendering();
    if (s_Platform->mainDisplaySurfaces)
    {
        RenderSurfaceBase* color = nullptr;
        RenderSurfaceBase* depth = nullptr;
        s_Platform->mainDisplaySurfaces(&color, &depth);
        SetBackBufferSurfaces(color, depth);
        // The frame renders into the back buffer until something else is set.
        RenderTargetSetup setup{};
        setup.color[0] = color;
        setup.colorCount = color ? 1 : 0;
        setup.depth = depth;
        setup.cubeFace = -1;
        SetRenderTargetsDirect(setup);
    }
}

void GfxDeviceMetal::PresentFrame()
{
    if (s_Platform && s_Platform->presentFrame)
        s_Platform->presentFrame();
    Commit();
    if (s_Platform && s_Platform->endFrameRendering)
        s_Platform->endFrameRendering();
}

GfxDevice* CreateMetalGfxDevice(GfxDeviceRenderer renderer)
{
    std::shared_ptr<mtl::Device> device = s_DeviceProvider ? s_DeviceProvider() : nullptr;
    if (renderer != kGfxRendererMetal || !device)
        return nullptr;
    GfxDeviceMetal::FillGraphicsCaps(*GraphicsCapsInstance(), *device);
    return new GfxDeviceMetal(std::move(device));
}

void SetMetalDeviceProvider(MetalDeviceProvider provider)
{
    s_DeviceProvider = provider;
}

GfxDeviceMetal* GetMetalDevice()
{
    GfxDevice* device = GfxDeviceInstance();
    return device && device->GetRenderer() == kGfxRendererMetal ? static_cast<GfxDeviceMetal*>(device) : nullptr;
}

GfxDeviceMetal* GetExecutingMetalDevice()
{
    GfxDevice* device = ExecutingGfxDeviceInstance();
    return device && device->GetRenderer() == kGfxRendererMetal ? static_cast<GfxDeviceMetal*>(device) : nullptr;
}
