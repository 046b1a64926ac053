#include "Runtime/GfxDevice/metal/GfxDeviceMetal.h"

#include <algorithm>
#include <cstring>

#include "Platform/Metal/CommandBuffer.h"
#include "Platform/Metal/CommandEncoders.h"
#include "Platform/Metal/CommandQueue.h"
#include "Platform/Metal/Device.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/FlipRectVertically.h"
#include "Runtime/GfxDevice/GfxDeviceEventSink.h"
#include "Runtime/GfxDevice/metal/GpuProgramMetal.h"
#include "Runtime/GfxDevice/metal/MetalPluginInterface.h"

namespace
{
MetalDeviceProvider s_DeviceProvider = nullptr;
MetalScreenSizeQuery s_ScreenSize = nullptr;
std::atomic<int32_t> s_FrameCounter{1};
std::atomic<int32_t> s_LastCompletedFrame{0};

const ConstantBufferRing::FrameClock kRingClock = {&MetalCurrentFrame, &MetalLastCompletedFrame};
} // namespace

int32_t MetalCurrentFrame()
{
    return s_FrameCounter.load(std::memory_order_relaxed);
}

int32_t MetalLastCompletedFrame()
{
    return s_LastCompletedFrame.load(std::memory_order_relaxed);
}

void SetMetalDeviceProvider(MetalDeviceProvider provider)
{
    s_DeviceProvider = provider;
}

void SetMetalScreenSizeQuery(MetalScreenSizeQuery query)
{
    s_ScreenSize = query;
}

GfxDeviceMetal::GfxDeviceMetal(std::shared_ptr<mtl::Device> device)
    : GfxThreadableDevice(kGfxRendererMetal), m_Device(std::move(device)), m_Queue(m_Device->NewCommandQueue()),
      m_Ring(*m_Device, kRingClock)
{
    SetMaxBufferedFrames(kMaxFramesInFlight);
    for (int i = 0; i < kMaxFramesInFlight; ++i)
        m_FramesInFlight.Signal();
    // The frames in flight, the one recording, and one whose handler has let the next frame go while
    // the GPU thread still holds it: a steady frame then never makes a buffer.
    m_Queue->KeepCommandBuffers(kMaxFramesInFlight + 2);
    m_Targets.cubeFace = -1;
    std::fill(&m_TextureBindings[0][0], &m_TextureBindings[0][0] + kShaderStages * kTextureUnits, -1);
    m_Surfaces.backBufferColor = AllocRenderSurface(true);
    m_Surfaces.backBufferColor->isBackBuffer = 1;
    m_Surfaces.backBufferColor->dimension = kTexDim2D;
    m_Surfaces.backBufferDepth = AllocRenderSurface(false);
    m_Surfaces.backBufferDepth->isBackBuffer = 1;
    m_Surfaces.backBufferDepth->dimension = kTexDim2D;
    m_Ring.BeginFrame();
    ResetCachedState();
    ResetFrameStats();
    const float ones[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    m_DefaultAttributeBuffer = m_Device->NewBufferWithBytes(ones, sizeof ones);
    NotifyGfxDeviceEvent(m_Device.get(), kGfxRendererMetal, kGraphicsDeviceInitialize);
}

GfxDeviceMetal::~GfxDeviceMetal()
{
    NotifyGfxDeviceEvent(nullptr, kGfxRendererMetal, kGraphicsDeviceShutdown);
    EndPass();
    DestroyCommonResources();
    m_VertexDeclarations.ReleaseAllDeclarations();
    DestroyClearPrograms();
    CommitCommandBuffer(true);
    // The GPU's thread drops its references to the buffers last; the engine's heap may end right after.
    if (m_Device)
        m_Device->WaitUntilIdle();
    DeallocRenderSurface(m_Surfaces.backBufferColor);
    DeallocRenderSurface(m_Surfaces.backBufferDepth);
    m_Surfaces.backBufferColor = m_Surfaces.backBufferDepth = nullptr;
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
    caps.skipsLightVolumeMarks = true;
    caps.isDesktopGpu = false;
    caps.hasGPUSkinning = false;
    caps.hasHalfVertexFormat = true;
    caps.uses32BitIndices = false;
    caps.sparseTextureLevel = 0;
    caps.isGLES2 = false;

    caps.gpuProgramTypeMask = (1u << kGpuProgramTypeMetalVertex) | (1u << kGpuProgramTypeMetalFragment);
    caps.capturesScreenshotBeforePresent = false;
    caps.takesBackBufferAfterTargetSet = true;
}

mtl::CommandBuffer* GfxDeviceMetal::CurrentCommandBuffer()
{
    if (!m_CommandBuffer)
        m_CommandBuffer = m_Queue->NewCommandBuffer();
    return m_CommandBuffer.get();
}

void GfxDeviceMetal::CommitCommandBuffer(bool wait)
{
    // The next draw begins a new pass over the same targets.
    EndRenderEncoder();
    m_PassActive = false;
    if (!m_CommandBuffer)
        return;
    m_CommandBuffer->Commit();
    if (wait)
        m_CommandBuffer->WaitUntilCompleted();
    m_LastCommitted = std::move(m_CommandBuffer);
}

void GfxDeviceMetal::FinishRendering()
{
    // Buffers run in commit order: the last one done means all are. Workers watching for a kick would
    // only hold processors the buffers' execution wants.
    if (!m_LastCommitted)
        return;
    SendIdleWorkersToSleep();
    m_LastCommitted->WaitUntilCompleted();
}

void GfxDeviceMetal::EndRenderEncoder()
{
    if (!m_RenderEncoder)
        return;
    m_RenderEncoder->EndEncoding();
    m_RenderEncoder.reset();
}

void GfxDeviceMetal::ResetCachedState()
{
    GfxDeviceBase::ResetCachedState();
    m_RasterDirty = true;
    m_DepthStencilDirty = true;
    m_TextureBindingsDirty = true;
    for (int stage = 1; stage < kBufferBindStages; ++stage)
        for (auto& entry : m_BufferBindings[stage])
            entry = BufferBindingEntry{};
    m_LastPipeline = nullptr;
    // The stencil reference stays: it is the caller's value, re-sent because depth-stencil is dirty.
}

void GfxDeviceMetal::SetProjectionFlipped(bool flipped)
{
    if (flipped == IsProjectionFlipped())
        return;
    GfxDeviceBase::SetProjectionFlipped(flipped);
    m_RasterDirty = true;
    m_DepthStencilDirty = true;
}

void GfxDeviceMetal::SetInvertedCulling(bool inverted)
{
    if (inverted != m_InvertedCulling)
        m_RasterDirty = true;
    m_InvertedCulling = inverted;
}

void GfxDeviceMetal::SetForceCullMode(int32_t cullMode)
{
    if (cullMode != m_ForcedCullMode)
        m_RasterDirty = true;
    m_ForcedCullMode = cullMode;
}

void GfxDeviceMetal::SetUserCullFlip(bool flip)
{
    if (uint8_t(flip) != m_UserCullFlip)
        m_RasterDirty = true;
    m_UserCullFlip = flip;
}

void GfxDeviceMetal::SetWireframe(bool wireframe)
{
    if (uint8_t(wireframe) != m_FillMode)
        m_RasterDirty = true;
    m_FillMode = wireframe ? 1 : 0;
}

void GfxDeviceMetal::SetDepthBiasOffsets(float unitsOffset, float factorOffset)
{
    GfxDeviceBase::SetDepthBiasOffsets(unitsOffset, factorOffset);
    m_RasterDirty = true;
}

namespace
{
template <typename Set, typename T> const T* Intern(Set& set, const T& state)
{
    // Every record is zeroed before it is filled, so bytewise equality is value equality.
    return &*set.insert(state).first;
}
} // namespace

const DeviceBlendState* GfxDeviceMetal::CreateBlendState(const BlendStateDesc& desc)
{
    BlendStateMetal state;
    std::memset(&state, 0, sizeof state);
    for (int i = 0; i < kBlendTargetCount; ++i)
    {
        const BlendTargetDesc& t = desc.targets[i];
        state.targets[i] = {t.writeMask,        t.sourceColor,    t.destinationColor, t.sourceAlpha,
                            t.destinationAlpha, t.colorOperation, t.alphaOperation};
    }
    state.flags = desc.flags;
    return Intern(m_BlendStates, state);
}

const DeviceDepthState* GfxDeviceMetal::CreateDepthState(const DepthStateDesc& desc)
{
    DepthStateMetal state;
    std::memset(&state, 0, sizeof state);
    state.depthWrite = desc.write;
    state.compare = desc.function;
    return Intern(m_DepthStates, state);
}

const DeviceStencilState* GfxDeviceMetal::CreateStencilState(const StencilStateDesc& desc)
{
    StencilStateMetal state;
    std::memset(&state, 0, sizeof state);
    state.enabled = desc.enabled;
    state.readMask = desc.readMask;
    state.writeMask = desc.writeMask;
    state.front = {desc.front.function, desc.front.pass, desc.front.fail, desc.front.depthFail};
    state.back = {desc.back.function, desc.back.pass, desc.back.fail, desc.back.depthFail};
    return Intern(m_StencilStates, state);
}

const DeviceRasterState* GfxDeviceMetal::CreateRasterState(const RasterStateDesc& desc)
{
    RasterStateMetal state;
    std::memset(&state, 0, sizeof state);
    state.cullMode = desc.cullMode;
    state.depthBias = desc.depthBias;
    state.slopeScaledDepthBias = desc.slopeScaledDepthBias;
    return Intern(m_RasterStates, state);
}

void GfxDeviceMetal::SetRasterState(const DeviceRasterState* state)
{
    const auto* own = static_cast<const RasterStateMetal*>(state);
    if (own != m_RasterState)
        m_RasterDirty = true;
    m_RasterState = own;
}

void GfxDeviceMetal::SetDepthState(const DeviceDepthState* state)
{
    const auto* own = static_cast<const DepthStateMetal*>(state);
    if (own != m_DepthState)
        m_DepthStencilDirty = true;
    m_DepthState = own;
}

void GfxDeviceMetal::SetStencilState(const DeviceStencilState* state, int32_t stencilRef)
{
    const auto* own = static_cast<const StencilStateMetal*>(state);
    if (own != m_StencilState || stencilRef != m_StencilReference)
        m_DepthStencilDirty = true;
    m_StencilState = own;
    m_StencilReference = stencilRef;
}

// Render passes.

RenderSurfaceBase* GfxDeviceMetal::GetActiveColorSurface(int32_t index) const
{
    return index >= 0 && index < kMaxColorRenderTargets ? m_Targets.color[index] : nullptr;
}

void GfxDeviceMetal::SetRenderTargets(const RenderTargetSetup& setup)
{
    bool same = setup.colorCount == m_Targets.colorCount && setup.depth == m_Targets.depth &&
                setup.mipLevel == m_Targets.mipLevel && setup.cubeFace == m_Targets.cubeFace &&
                setup.depthSlice == m_Targets.depthSlice;
    for (int i = 0; same && i < kMaxColorRenderTargets; ++i)
        same = setup.color[i] == m_Targets.color[i];
    if (same)
        return;
    ++m_FrameStats.current.renderTargetChanges;
    ResetCachedState();
    // Multisampled targets left behind resolve again when they are rendered next.
    for (int i = 0; i < m_Targets.colorCount && i < kMaxColorRenderTargets; ++i)
    {
        RenderSurfaceBase* old = m_Targets.color[i];
        if (old && old->samples > 1 && old != setup.color[i])
            AsMetalSurface(old)->metalFlags &= ~kMetalSurfaceRenderIntoResolve;
    }
    if (m_Targets.depth && m_Targets.depth->samples > 1 && m_Targets.depth != setup.depth)
        AsMetalSurface(m_Targets.depth)->metalFlags &= ~kMetalSurfaceRenderIntoResolve;
    EndPass();
    m_Targets = setup;
    m_PassActive = false;
    const RenderSurfaceBase* color = setup.colorCount > 0 ? setup.color[0] : nullptr;
    const int shift = std::clamp(setup.mipLevel, 0, 30);
    const int width = color ? color->width >> shift : 0;
    const int height = color ? color->height >> shift : 0;
    const int whole[4] = {0, 0, width, height};
    std::copy(whole, whole + 4, m_PixelViewport);
    std::copy(whole, whole + 4, m_PixelScissor);
    m_ScissorEnabled = false;
}

namespace
{
struct AttachmentPlace
{
    uint32_t level = 0;
    uint32_t slice = 0;
    uint32_t depthPlane = 0;
};

// The binding's mip level clamped to the texture's levels, and the face, slice or plane for its kind.
AttachmentPlace PlaceOf(const RenderSurfaceBase* surface, const mtl::Texture* texture, const RenderTargetSetup& setup)
{
    AttachmentPlace place;
    if (texture)
        place.level = uint32_t(std::clamp<int>(setup.mipLevel, 0, int(texture->MipmapLevelCount()) - 1));
    if (surface->dimension == kTexDim3D)
        place.depthPlane = uint32_t(std::max(0, setup.depthSlice));
    else if (surface->dimension == kTexDim2DArray)
        place.slice = uint32_t(std::max(0, setup.depthSlice));
    else if (surface->dimension == kTexDimCube)
        place.slice = uint32_t(std::clamp(setup.cubeFace, 0, 5));
    return place;
}

template <typename Attachment>
void Place(Attachment& attachment, const RenderSurfaceBase* surface, const RenderTargetSetup& setup)
{
    const AttachmentPlace place = PlaceOf(surface, attachment.texture.get(), setup);
    attachment.level = place.level;
    attachment.slice = place.slice;
    attachment.depthPlane = place.depthPlane;
}
} // namespace

void GfxDeviceMetal::BeginPassIfNeeded()
{
    if (m_PassActive)
        return;
    const float none[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    BeginPass(0, none, 1.0f, 0);
}

void GfxDeviceMetal::BeginPass(uint32_t clearFlags, const float color[4], float depth, int stencil)
{
    mtl::RenderPassDescriptor pass;
    const int colorCount = std::clamp(m_Targets.colorCount, 0, mtl::kMaxColorAttachments);
    for (int i = 0; i < colorCount; ++i)
    {
        RenderSurfaceBase* base = m_Targets.color[i];
        RenderSurfaceMetal* surface = base ? AsMetalSurface(base) : nullptr;
        if (!surface || !surface->texture || (surface->flags & kSurfaceCreateNoStorage))
            continue;
        mtl::ColorAttachment& attachment = pass.colorAttachments[i];
        std::shared_ptr<mtl::Texture> resolveTarget;
        attachment.texture = surface->texture;
        if (surface->samples > 1 && surface->resolveTexture)
        {
            if (surface->metalFlags & kMetalSurfaceRenderIntoResolve)
                attachment.texture = surface->resolveTexture;
            else
                resolveTarget = surface->resolveTexture;
        }
        Place(attachment, surface, m_Targets);
        attachment.clearColor = {color[0], color[1], color[2], color[3]};
        const uint8_t load = m_Targets.colorLoadAction[i];
        attachment.loadAction = (clearFlags & kClearColor) || load == kLoadActionClear ? mtl::LoadAction::kClear
                                : load == kLoadActionDontCare                          ? mtl::LoadAction::kDontCare
                                                                                       : mtl::LoadAction::kLoad;
        if (resolveTarget)
        {
            attachment.resolveTexture = resolveTarget;
            attachment.storeAction = m_Targets.colorStoreAction[i] == 1 ? mtl::StoreAction::kMultisampleResolve
                                                                        : mtl::StoreAction::kStoreAndMultisampleResolve;
        }
        else
            attachment.storeAction =
                m_Targets.colorStoreAction[i] == 1 ? mtl::StoreAction::kDontCare : mtl::StoreAction::kStore;
    }
    if (RenderSurfaceBase* base = m_Targets.depth; base && !(base->flags & kSurfaceCreateNoStorage))
    {
        RenderSurfaceMetal* surface = AsMetalSurface(base);
        const bool intoResolve = (surface->metalFlags & kMetalSurfaceRenderIntoResolve) != 0;
        if (surface->samples > 1)
        {
            if (intoResolve && !surface->resolveDepthTexture)
                CreateRenderIntoResolveTextures(surface, surface->depthFormat);
            m_Targets.depthStoreAction = 1;
        }
        const bool dontStore = m_Targets.depthStoreAction == 1;
        const uint8_t load = m_Targets.depthLoadAction;
        if (surface->texture)
        {
            pass.depthAttachment.texture =
                intoResolve && surface->resolveDepthTexture ? surface->resolveDepthTexture : surface->texture;
            Place(pass.depthAttachment, surface, m_Targets);
            pass.depthAttachment.clearDepth = depth;
            pass.depthAttachment.loadAction = (clearFlags & kClearDepth) || load == kLoadActionClear
                                                  ? mtl::LoadAction::kClear
                                              : load == kLoadActionDontCare ? mtl::LoadAction::kDontCare
                                                                            : mtl::LoadAction::kLoad;
            pass.depthAttachment.storeAction = dontStore ? mtl::StoreAction::kDontCare : mtl::StoreAction::kStore;
        }
        if (surface->stencilTexture)
        {
            pass.stencilAttachment.texture = intoResolve && surface->resolveStencilTexture
                                                 ? surface->resolveStencilTexture
                                                 : surface->stencilTexture;
            Place(pass.stencilAttachment, surface, m_Targets);
            pass.stencilAttachment.clearStencil = uint32_t(stencil);
            pass.stencilAttachment.loadAction = (clearFlags & kClearStencil) || load == kLoadActionClear
                                                    ? mtl::LoadAction::kClear
                                                : load == kLoadActionDontCare ? mtl::LoadAction::kDontCare
                                                                              : mtl::LoadAction::kLoad;
            pass.stencilAttachment.storeAction = dontStore ? mtl::StoreAction::kDontCare : mtl::StoreAction::kStore;
        }
    }
    m_RenderEncoder = CurrentCommandBuffer()->RenderCommandEncoderWithDescriptor(pass);
    ResetCachedState();
    m_PassActive = true;
    if (!m_RenderEncoder)
        return;
    m_RenderEncoder->SetViewport({double(m_PixelViewport[0]), double(m_PixelViewport[1]), double(m_PixelViewport[2]),
                                  double(m_PixelViewport[3]), 0.0, 1.0});
    m_RenderEncoder->SetScissorRect({uint32_t(std::max(0, m_PixelScissor[0])), uint32_t(std::max(0, m_PixelScissor[1])),
                                     uint32_t(std::max(0, m_PixelScissor[2])),
                                     uint32_t(std::max(0, m_PixelScissor[3]))});
}

void GfxDeviceMetal::EndPass()
{
    if (!m_PassActive)
        return;
    EndRenderEncoder();
    for (int i = 0; i < std::min(m_Targets.colorCount, int(kMaxColorRenderTargets)); ++i)
    {
        const RenderSurfaceBase* surface = m_Targets.color[i];
        const uint32_t wanted = kSurfaceFlagMipmaps | kSurfaceFlagGenerateMips;
        if (surface && AsMetalSurface(surface)->texture && (surface->flags & wanted) == wanted)
        {
            if (auto blit = CurrentCommandBuffer()->NewBlitCommandEncoder())
                blit->GenerateMipmaps(AsMetalSurface(surface)->texture);
        }
    }
    m_Targets.color[0] = m_Surfaces.backBufferColor;
    m_Targets.depth = m_Surfaces.backBufferDepth;
    m_Targets.mipLevel = 0;
    const int width = m_Surfaces.backBufferColor ? m_Surfaces.backBufferColor->width : 0;
    const int height = m_Surfaces.backBufferColor ? m_Surfaces.backBufferColor->height : 0;
    const int whole[4] = {0, 0, width, height};
    std::copy(whole, whole + 4, m_PixelViewport);
    std::copy(whole, whole + 4, m_PixelScissor);
    m_ScissorEnabled = false;
    m_PassActive = false;
}

void GfxDeviceMetal::ClearTarget(uint32_t clearFlags, const float color[4], float depth, int stencil)
{
    static const float kNoColor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    const float* c = color ? color : kNoColor;
    ++m_FrameStats.current.clears;
    // Depth is stored reversed.
    if (m_PassActive)
        ClearWithQuad(clearFlags, c);
    else
        BeginPass(clearFlags, c, 1.0f - depth, stencil);
}

void GfxDeviceMetal::SetPixelRect(int* pixel, const RectInt& rect)
{
    int r[4] = {rect.x, rect.y, rect.width, rect.height};
    const RenderSurfaceBase* color = GetActiveColorSurface(0);
    if (color && color->isBackBuffer)
        FlipRectVertically(r, color->height);
    std::copy(r, r + 4, pixel);
}

void GfxDeviceMetal::SetViewport(const RectInt& rect)
{
    m_Viewport = rect;
    SetPixelRect(m_PixelViewport, rect);
    if (m_PassActive && m_RenderEncoder)
        m_RenderEncoder->SetViewport({double(m_PixelViewport[0]), double(m_PixelViewport[1]),
                                      double(m_PixelViewport[2]), double(m_PixelViewport[3]), 0.0, 1.0});
}

void GfxDeviceMetal::SetScissorRect(const RectInt& rect)
{
    m_Scissor = rect;
    m_ScissorEnabled = true;
    SetPixelRect(m_PixelScissor, rect);
    if (m_PassActive && m_RenderEncoder)
        m_RenderEncoder->SetScissorRect(
            {uint32_t(std::max(0, m_PixelScissor[0])), uint32_t(std::max(0, m_PixelScissor[1])),
             uint32_t(std::max(0, m_PixelScissor[2])), uint32_t(std::max(0, m_PixelScissor[3]))});
}

void GfxDeviceMetal::DisableScissor()
{
    const RenderSurfaceBase* color = m_Targets.colorCount > 0 ? m_Targets.color[0] : nullptr;
    const int whole[4] = {0, 0, color ? color->width : 0, color ? color->height : 0};
    std::copy(whole, whole + 4, m_PixelScissor);
    m_ScissorEnabled = false;
    if (m_PassActive && m_RenderEncoder)
        m_RenderEncoder->SetScissorRect({0, 0, uint32_t(whole[2]), uint32_t(whole[3])});
}

// Frames.

void GfxDeviceMetal::BeginFrame()
{
    if (MetalCurrentFrame() != m_FrameAtBeginFrame)
    {
        const MetalPlatformTable* platform = GetMetalPlatformTable();
        if (platform && platform->startFrameRendering)
            platform->startFrameRendering();
        if (platform && platform->mainDisplaySurfaces)
        {
            RenderSurfaceBase* color = nullptr;
            RenderSurfaceBase* depth = nullptr;
            platform->mainDisplaySurfaces(&color, &depth);
            // The shell's records belong to the main device; their Metal fields live in the concrete records.
            GfxDevice* main = GfxDeviceInstance();
            if (color)
                CopyRenderSurfaceRecord(m_Surfaces.backBufferColor, main ? main->GetRealRenderSurface(color) : color);
            if (depth)
                CopyRenderSurfaceRecord(m_Surfaces.backBufferDepth, main ? main->GetRealRenderSurface(depth) : depth);
            m_Surfaces.backBufferColor->isBackBuffer = 1;
            m_Surfaces.backBufferDepth->isBackBuffer = 1;
            // The first frame has no targets yet: it renders into the back buffer.
            if (m_Targets.colorCount == 0 && !m_Targets.depth)
                SetRenderTargetsWithSelectors(
                    SingleTargetSetup(m_Surfaces.backBufferColor, m_Surfaces.backBufferDepth, kLoadActionLoad));
        }
        m_FrameAtBeginFrame = MetalCurrentFrame();
    }
    m_InsideFrame = true;
    CurrentCommandBuffer();
}

void GfxDeviceMetal::FrameEnd()
{
    m_Ring.Trim();
    m_FramesInFlight.Wait();
    if (m_CommandBuffer)
    {
        const int32_t frame = MetalCurrentFrame();
        MaxCountSemaphore* semaphore = &m_FramesInFlight;
        m_CommandBuffer->AddCompletedHandler(
            [frame, semaphore](mtl::CommandBuffer&)
            {
                s_LastCompletedFrame.store(frame, std::memory_order_relaxed);
                semaphore->Signal();
            });
    }
    else
        m_FramesInFlight.Signal();
    CommitCommandBuffer(false);
}

void GfxDeviceMetal::FrameStart()
{
    s_FrameCounter.fetch_add(1, std::memory_order_seq_cst);
    CurrentCommandBuffer();
    m_Surfaces.backBufferColor->loadAction = kLoadActionClear;
    m_Surfaces.backBufferDepth->loadAction = kLoadActionClear;
    if (GraphicsCapsInstance()->hasMSAADepthResolve)
    {
        AsMetalSurface(m_Surfaces.backBufferColor)->metalFlags &= ~kMetalSurfaceRenderIntoResolve;
        AsMetalSurface(m_Surfaces.backBufferDepth)->metalFlags &= ~kMetalSurfaceRenderIntoResolve;
    }
    SetRenderTargetsWithSelectors(
        SingleTargetSetup(m_Surfaces.backBufferColor, m_Surfaces.backBufferDepth, kLoadActionLoad));
    m_Ring.BeginFrame();
}

void GfxDeviceMetal::PresentFrame()
{
    EndPass();
    const MetalPlatformTable* platform = GetMetalPlatformTable();
    if (platform && platform->presentFrame)
        platform->presentFrame();
    ResetCachedState();
    FrameEnd();
    // The committed buffer holds the drawables it presents: the shell may let go of its own.
    if (platform && platform->endFrameRendering)
        platform->endFrameRendering();
    FrameStart();
}

GfxDevice* CreateMetalGfxDevice(GfxDeviceRenderer renderer)
{
    if (renderer != kGfxRendererMetal)
        return nullptr;
    if (s_ScreenSize)
    {
        unsigned width = 0, height = 0;
        s_ScreenSize(&width, &height);
        PrintToConsole("Init: screen size %ux%u\n", width, height);
    }
    std::shared_ptr<mtl::Device> device = s_DeviceProvider ? s_DeviceProvider() : nullptr;
    if (!device)
        return nullptr;
    PrintToConsole("Initializing Metal device caps: %s\n", device->Name().c_str());
    GfxDeviceMetal::FillGraphicsCaps(*GraphicsCapsInstance(), *device);
    auto* created = new GfxDeviceMetal(std::move(device));
    RegisterMetalPluginInterface();
    return created;
}

GfxDeviceMetal* GetMetalDevice()
{
    return dynamic_cast<GfxDeviceMetal*>(GfxDeviceInstance());
}

GfxDeviceMetal* GetExecutingMetalDevice()
{
    return dynamic_cast<GfxDeviceMetal*>(ExecutingGfxDeviceInstance());
}
