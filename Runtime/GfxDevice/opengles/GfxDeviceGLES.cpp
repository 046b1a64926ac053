#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"

#include <algorithm>
#include <cstring>

#include "Platform/iOS/GLES/EAGLContext.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/GfxDevice/GfxDeviceEventSink.h"
#include "Runtime/GfxDevice/TextureIdMap.h"
#include "Runtime/GfxDevice/opengles/DataBufferPoolGLES.h"
#include "Runtime/GfxDevice/opengles/GLESSurfaceFunctions.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsDetectionGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"
#include "Runtime/GfxDevice/opengles/SurfaceStorageGLES.h"
#include "Runtime/GfxDevice/opengles/TextureBlitterGLES.h"
#include "Runtime/Image/ImageView.h"

namespace
{
// The handle SetActiveContext takes for the context current on the calling thread.
constexpr uintptr_t kThreadCurrentContext = 1;

uint64_t CurrentContextHandle()
{
    const std::shared_ptr<ios::EAGLContext> context = ios::EAGLContext::CurrentContext();
    return context ? context->Serial() : ContextRegistryGLES::kInvalidContext;
}
} // namespace

GfxDeviceGLES::GfxDeviceGLES(GfxDeviceRenderer renderer) : GfxThreadableDevice(renderer)
{
    m_Contexts.ServeDevice(*this, m_GL);
}

GfxDeviceGLES::~GfxDeviceGLES()
{
    if (m_Initialized)
    {
        // The GL objects go in the main context, whichever context the calling thread had.
        MakeMainContextCurrent();
        NotifyGfxDeviceEvent(nullptr, GetRenderer(), kGraphicsDeviceShutdown);
    }
    // The blocks' and the dynamic buffer's buffers go back to the pool before the pool goes.
    m_ConstantBuffers.Clear();
    ReleaseComputeResources();
    DestroyCommonResources();
    // The pool is process-wide: a device that never started leaves the running device's buffers alone.
    if (m_Initialized && ios::EAGLContext::CurrentContext())
    {
        // The blitter's program and buffers are made in the context that used it; another context's go
        // with that context.
        if (FramebufferManagerGLES* manager = Framebuffers())
            manager->DestroyBlitter();
        DeleteSharedSamplers(m_GL, m_TextureUnits);
        DestroySharedTextureBlitter(*this);
        DataBufferPoolGLES::Destroy();
    }
    else if (m_Initialized)
    {
        // Without the context the GL objects cannot be deleted; they go with it.
        ForgetSharedTextureBlitter();
        if (DataBufferPoolGLES* pool = DataBufferPoolGLES::Current())
        {
            pool->ForgetAllBuffers();
            DataBufferPoolGLES::Destroy();
        }
    }
    GfxDeviceBase::DeallocRenderSurface(m_Surfaces.backBufferColor);
    GfxDeviceBase::DeallocRenderSurface(m_Surfaces.backBufferDepth);
}

namespace
{
const char* const kLevelNames[kGLESLevelMax] = {" <OpenGL ES 2.0>",     " <OpenGL ES 3.0>", " <OpenGL ES 3.1>",
                                                " <OpenGL ES 3.1 AEP>", " <OpenGL 3.2>",    " <OpenGL 3.3>",
                                                " <OpenGL 4.0>",        " <OpenGL 4.1>",    " <OpenGL 4.2>",
                                                " <OpenGL 4.3>",        " <OpenGL 4.4>",    " <OpenGL 4.5>"};
const char* const kClampedLevelNames[kGLESLevelMax] = {
    " <OpenGL ES 2.0 (no extensions)>",     " <OpenGL ES 3.0 (no extensions)>", " <OpenGL ES 3.1 (no extensions)>",
    " <OpenGL ES 3.1 AEP (no extensions)>", " <OpenGL 3.2 (no extensions)>",    " <OpenGL 3.3 (no extensions)>",
    " <OpenGL 4.0 (no extensions)>",        " <OpenGL 4.1 (no extensions)>",    " <OpenGL 4.2 (no extensions)>",
    " <OpenGL 4.3 (no extensions)>",        " <OpenGL 4.4 (no extensions)>",    " <OpenGL 4.5 (no extensions)>"};
} // namespace

// The OpenGL ES 3 renderer's level from the shell's code: ES 2.0, 3.0 and 3.1 for the OpenGL ES 2, OpenGL
// ES 3 and Metal codes, ES 3.1 with the extension pack for any other.
GfxDeviceLevelGL LevelForShellAPI(TessalyRenderingAPI shellAPI)
{
    switch (shellAPI)
    {
    case kRenderingAPIOpenGLES2:
        return kGLESLevelES20;
    case kRenderingAPIOpenGLES3:
        return kGLESLevelES30;
    case kRenderingAPIMetal:
        return kGLESLevelES31;
    default:
        return kGLESLevelES31AEP;
    }
}

GfxDeviceLevelGL RequestedGLESLevel(GfxDeviceRenderer renderer, TessalyRenderingAPI shellAPI)
{
    switch (renderer)
    {
    case kGfxRendererOpenGLES20:
        return kGLESLevelES20;
    case kGfxRendererOpenGLES3x:
        return LevelForShellAPI(shellAPI);
    case kGfxRendererOpenGLCore:
        return kGLESLevelMax;
    default:
        return kGLESLevelNone;
    }
}

std::string GLESDeviceCreationLine(const GraphicsCapsGLES& gles, uint32_t contextHandle)
{
    const int level = gles.level;
    const char* name = " <OpenGL>";
    if (level >= kGLESLevelES20 && level <= kGLESLevelMax)
        name = (gles.isClamped ? kClampedLevelNames : kLevelNames)[level - 1];
    const bool es = level >= kGLESLevelES20 && level <= kGLESLevelES31AEP;
    return FormatToString("OPENGL LOG: Creating OpenGL%s%d.%d graphics device ; Context level %s ; Context handle %d\n",
                          es ? " ES " : " ", gles.majorVersion, gles.minorVersion, name, int32_t(contextHandle));
}

bool GfxDeviceGLES::Initialize(GfxDeviceLevelGL level)
{
    const GLESPlatformTable* platform = GetGLESPlatformTable();
    if (!platform || !platform->initContext || !platform->initContext())
        return false;
    m_GL.Init(*GraphicsCapsInstance(), GetGraphicsCapsGLES(), level);
    SetActiveContext(reinterpret_cast<void*>(kThreadCurrentContext));
    PrintToConsole("%s", GLESDeviceCreationLine(GetGraphicsCapsGLES(), uint32_t(m_Contexts.CurrentKey())).c_str());
    m_RenderState.Init();
    ResetDeviceState(m_GL, CurrentContextRecord().defaults, m_TextureUnits, m_RenderState);
    m_MaxSamples = GetGraphicsCapsGLES().maxSamples;
    m_Surfaces.backBufferColor = AllocRenderSurface(true);
    m_Surfaces.backBufferDepth = AllocRenderSurface(false);
    m_Initialized = true;
    NotifyGfxDeviceEvent(nullptr, GetRenderer(), kGraphicsDeviceInitialize);
    return true;
}

bool GfxDeviceGLES::MakeMainContextCurrent()
{
    const GLESPlatformTable* platform = GetGLESPlatformTable();
    return platform && platform->makeMainContextCurrent && platform->makeMainContextCurrent();
}

void GfxDeviceGLES::BindDeviceToCallingThread()
{
    MakeMainContextCurrent();
}

void GfxDeviceGLES::UnbindDeviceFromCallingThread()
{
    // Commands sent on this thread reach GL before another thread takes the context.
    m_GL.Submit(kGLSubmitFlush);
    ios::EAGLContext::SetCurrentContext(nullptr);
}

ContextRecordGLES& GfxDeviceGLES::CurrentContextRecord()
{
    const uint64_t key = CurrentContextHandle();
    ContextRecordGLES& record = m_Contexts.Activate(key);
    if (key != ContextRegistryGLES::kInvalidContext && m_GL.GetCurrentContext() != uintptr_t(key))
    {
        // Framebuffers are per context: what the wrapper had bound belongs to the other one.
        m_GL.SetCurrentContext(uintptr_t(key));
        m_GL.ForgetFramebufferBindings();
        if (record.framebuffers)
            record.framebuffers->ResetCachedBinding();
    }
    return record;
}

void GfxDeviceGLES::SetActiveContext(void* nativeContext)
{
    const uintptr_t handle = reinterpret_cast<uintptr_t>(nativeContext);
    const uint64_t key = handle == kThreadCurrentContext ? CurrentContextHandle() : uint64_t(handle);
    ContextRecordGLES& record = m_Contexts.Activate(key);
    if (key == ContextRegistryGLES::kInvalidContext)
        return;
    m_GL.ResetStateCache(record.defaults);
    record.framebufferKnown[0] = record.framebufferKnown[1] = false;
    m_State = DeviceStateGLES{};
    ForgetBuiltinMatrices();
    // Surfaces rendered before the switch get their mip maps now; textures are shared between contexts.
    m_PendingMipmaps.Generate(*this);
    if (record.framebuffers)
    {
        // Framebuffers of surfaces destroyed while another context was current go now, in their own one.
        record.framebuffers->ResetCachedBinding();
        record.framebuffers->ProcessDeferredDeletions();
    }
}

void GfxDeviceGLES::FinishRendering()
{
    // The wait is for the driver's threads, and nothing is kicked until it ends: job workers watching for
    // the next kick would only hold processors they want.
    SendIdleWorkersToSleep();
    m_GL.Submit(kGLSubmitFinish);
}

void GfxDeviceGLES::EndFrame()
{
    m_InsideFrame = false;
    if (FramebufferManagerGLES* manager = Framebuffers())
        manager->InvalidateDefaultDepthStencil();
    if (DataBufferPoolGLES* pool = DataBufferPoolGLES::Current())
        pool->AdvanceFrame();
}

void GfxDeviceGLES::UpdateConstantBuffer(int32_t id, int32_t size, const void* data)
{
    m_ConstantBuffers.SetBuffer(id, size, data);
}

void GfxDeviceGLES::ResetCachedState()
{
    GfxDeviceBase::ResetCachedState();
    m_Contexts.ForgetBindings();
    m_GL.ForgetFramebufferBindings();
    if (FramebufferManagerGLES* manager = Framebuffers())
        manager->ResetCachedBinding();
    // The next draw applies its program and uploads every built-in matrix again.
    m_State = DeviceStateGLES{};
    ForgetBuiltinMatrices();
    // GL state may have changed behind the wrapper; without a context there is nothing to re-establish.
    if (m_GL.Level() != 0 && ios::EAGLContext::CurrentContext())
    {
        ResetDeviceState(m_GL, CurrentContextRecord().defaults, m_TextureUnits, m_RenderState);
        m_RenderState.SendFrontFace(m_InvertedCulling);
    }
}

void GfxDeviceGLES::SetInvertedCulling(bool inverted)
{
    if (inverted == m_InvertedCulling)
        return;
    m_InvertedCulling = inverted;
    m_RenderState.SendFrontFace(inverted);
}

void GfxDeviceGLES::SetForceCullMode(int32_t cullMode)
{
    if (cullMode == m_ForcedCullMode)
        return;
    m_ForcedCullMode = cullMode;
    SetRasterState(nullptr);
}

void GfxDeviceGLES::BindFramebuffer(int target, GLuint framebuffer)
{
    const int index = target == 0 ? 0 : 1;
    ContextRecordGLES& cache = CurrentContextRecord();
    // Always sent: the framebuffer manager binds through the wrapper, so what the record last saw may not
    // be bound any more. The bind goes behind the wrapper and the manager: both bind afresh next time.
    m_GL.ForgetFramebufferBindings();
    if (cache.framebuffers)
        cache.framebuffers->ResetCachedBinding();
    if (HasES3API())
    {
        glBindFramebuffer(index == 0 ? GL_DRAW_FRAMEBUFFER : GL_READ_FRAMEBUFFER, framebuffer);
        cache.framebuffer[index] = framebuffer;
        cache.framebufferKnown[index] = true;
    }
    else
    {
        // GL ES 2 has one framebuffer binding for both.
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        cache.framebuffer[0] = cache.framebuffer[1] = framebuffer;
        cache.framebufferKnown[0] = cache.framebufferKnown[1] = true;
    }
}

GLuint GfxDeviceGLES::BoundFramebuffer(int target)
{
    return CurrentContextRecord().framebuffer[target == 0 ? 0 : 1];
}

void GfxDeviceGLES::CreateRenderSurface(RenderSurfaceBase* color, RenderSurfaceBase* depth, int /*samples*/)
{
    ContextRecordGLES& record = CurrentContextRecord();
    FramebufferManagerGLES* manager = record.framebuffers.get();
    if (!manager)
        return;
    manager->Cache().RegisterFramebuffer(MakeRenderTargetSetup(color, depth),
                                         {record.framebuffer[0], uintptr_t(record.key)});
    // The pair may be the current target over its old framebuffer: it is looked up again.
    const RenderTargetSetup active = manager->ActiveBinding();
    if (active.color[0] == color && active.depth == depth)
        manager->ActivateBinding(active);
}

GLuint GfxDeviceGLES::FramebufferForSurfaces(RenderSurfaceBase* color, RenderSurfaceBase* depth) const
{
    const ContextRecordGLES* record = m_Contexts.Current();
    return record && record->framebuffers ? record->framebuffers->Cache().Find(MakeRenderTargetSetup(color, depth)).name
                                          : 0;
}

const RenderTargetSetup& GfxDeviceGLES::ActiveTargets() const
{
    // The context the device last worked on: reading the targets does not follow the thread's context.
    static const RenderTargetSetup kNone{};
    const ContextRecordGLES* record = m_Contexts.Current();
    return record && record->framebuffers ? record->framebuffers->ActiveBinding() : kNone;
}

void GfxDeviceGLES::ActivateTargets(const RenderTargetSetup& setup)
{
    if (FramebufferManagerGLES* manager = Framebuffers())
    {
        manager->ActivateBinding(setup);
        m_TargetClearsPending = true;
    }
}

void GfxDeviceGLES::BeginTargetPass(bool keepsHeldDepthClear)
{
    FramebufferManagerGLES* manager = Framebuffers();
    if (!manager)
        return;
    manager->BeginPass();
    // A clear settles a held depth clear itself, unless the target's load actions clear it first.
    if (!keepsHeldDepthClear || m_TargetClearsPending)
        manager->PerformHeldDepthClear();
    if (!m_TargetClearsPending)
        return;
    m_TargetClearsPending = false;
    const RenderTargetSetup& setup = manager->BoundBinding();
    bool color = false;
    for (int i = 0; i < setup.colorCount && i < kMaxColorRenderTargets; ++i)
        color = color || setup.colorLoadAction[i] == kLoadActionClear;
    const bool depth = setup.depth && setup.depthLoadAction == kLoadActionClear;
    if (!color && !depth)
        return;
    const float black[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    // A load action covers the whole target; the engine's scissor stays as it set it for what follows.
    const bool scissored = m_RenderState.IsScissorEnabled();
    if (scissored)
        m_GL.Disable(kGLCapScissorTest);
    m_RenderState.ClearWithWriteMasks(color, depth, depth, black, 0, 1.0f);
    if (scissored)
        m_GL.Enable(kGLCapScissorTest);
}

void GfxDeviceGLES::SetLineSmoothing(bool enable)
{
    if (!GetGraphicsCapsGLES().isDesktop)
        return;
    if (enable)
        m_GL.Enable(kGLCapLineSmooth);
    else
        m_GL.Disable(kGLCapLineSmooth);
}

void GfxDeviceGLES::SetStereoTarget(StereoscopicEye eye)
{
    constexpr GLenum kBackLeft = 0x0402;
    constexpr GLenum kBackRight = 0x0403;
    if (!GetGraphicsCapsGLES().isDesktop || !m_GL.gl.glDrawBuffer)
        return;
    // The selection is the current target's: its framebuffer is bound first.
    BeginTargetPass();
    if (m_GL.GetFramebufferBinding(kGLFramebufferDraw).name != 0)
        return;
    m_GL.gl.glDrawBuffer(eye == kStereoscopicEyeLeft ? kBackLeft : kBackRight);
}

void GfxDeviceGLES::SetViewport(const RectInt& rect)
{
    if (FramebufferManagerGLES* manager = Framebuffers())
        m_RenderState.SetViewport(rect, *manager);
}

void GfxDeviceGLES::SetScissorRect(const RectInt& rect)
{
    if (FramebufferManagerGLES* manager = Framebuffers())
        m_RenderState.SetScissorRect(rect, *manager);
}

TextureRecordGLES* GfxDeviceGLES::FindTextureRecord(TextureID texture) const
{
    if (texture == 0 || !HasTextureIdMap())
        return nullptr;
    return static_cast<TextureRecordGLES*>(TextureIdMap::Find(static_cast<int32_t>(texture)));
}

TextureRecordGLES* GfxDeviceGLES::EnsureTextureRecord(TextureID texture)
{
    TextureRecordGLES& record = m_Textures[texture];
    if (HasTextureIdMap())
        TextureIdMap::Update(static_cast<int32_t>(texture), &record);
    return &record;
}

void GfxDeviceGLES::RemoveTextureRecord(TextureID texture)
{
    if (HasTextureIdMap())
        TextureIdMap::Remove(static_cast<int32_t>(texture));
    m_Textures.erase(texture);
}

void GfxDeviceGLES::ClearTarget(uint32_t clearFlags, const float color[4], float depth, int stencil)
{
    FramebufferManagerGLES* manager = Framebuffers();
    if (!manager || (clearFlags & (kClearColor | kClearDepth | kClearStencil)) == 0)
        return;
    // The clear is scissored as a draw is: a camera clears only its own rectangle this way.
    BeginTargetPass(true);
    manager->Clear(clearFlags, color, stencil, depth);
    ++m_FrameStats.current.clears;
}

size_t GfxDeviceGLES::RenderSurfaceRecordSize(bool /*isColor*/) const
{
    return sizeof(RenderSurfaceGLES);
}

void GfxDeviceGLES::DeallocRenderSurface(RenderSurfaceBase* surface)
{
    // No context's bindings keep the freed record.
    if (FramebufferManagerGLES* manager = Framebuffers())
        manager->ForgetSurface(*surface);
    for (FramebufferManagerGLES* manager : m_Contexts.OtherFramebufferManagers())
        manager->ForgetSurface(*surface);
    GfxDeviceBase::DeallocRenderSurface(surface);
}

RenderSurfaceBase* GfxDeviceGLES::GetActiveColorSurface(int32_t index) const
{
    return index >= 0 && index < kMaxColorRenderTargets ? ActiveTargets().color[index] : nullptr;
}

bool GfxDeviceGLES::CreateColorSurfaceStorage(RenderSurfaceBase* surface, int32_t format)
{
    if (format < 0 || format >= kRenderTextureFormatCount || surface->width <= 0 || surface->height <= 0)
        return false;
    const uint32_t row = m_GL.Tables().RenderTextureFormatRow(format, false);
    if (row == kGLNoFormatRow || row == 0)
        return false;
    CreateColorSurfaceStorageGLES(*this, *static_cast<RenderSurfaceGLES*>(surface), static_cast<int32_t>(row));
    return true;
}

bool GfxDeviceGLES::CreateDepthSurfaceStorage(RenderSurfaceBase* surface, int32_t depthFormat)
{
    if (depthFormat <= 0 || depthFormat >= kDepthBufferFormatCount || surface->width <= 0 || surface->height <= 0)
        return false;
    const uint32_t row = m_GL.Tables().DepthFormatRow(depthFormat);
    CreateDepthSurfaceStorageGLES(*this, *static_cast<RenderSurfaceGLES*>(surface), static_cast<int32_t>(row));
    return true;
}

void GfxDeviceGLES::DestroySurfaceStorage(RenderSurfaceBase* surface)
{
    auto* record = static_cast<RenderSurfaceGLES*>(surface);
    if (FramebufferManagerGLES* manager = Framebuffers())
        manager->DestroySurface(*record, m_Contexts.OtherFramebufferManagers());
    else
        ReleaseSurfaceStorageGLES(*this, *record);
}

void GfxDeviceGLES::AliasSurfaceTexture(RenderSurfaceBase* surface, TextureID source)
{
    AliasSurfaceTextureGLES(*this, *static_cast<RenderSurfaceGLES*>(surface), source);
}

void GfxDeviceGLES::DeleteTexture(TextureID texture)
{
    // Only textures the device made for uploads are its own: any other GL object in the table belongs to
    // whoever registered it (the shell's surfaces), and dropping the id must not delete a name that its
    // owner may already have deleted and GL handed out again.
    m_SparseTextures.erase(texture);
    if (TextureRecordGLES* record = FindTextureRecord(texture); record && record->ownedByDevice)
        m_GL.DeleteTexture(record->name);
    RemoveTextureRecord(texture);
}

// Through the image read-back, which also resolves a multisampled target first: reading the draw
// framebuffer directly fails there (a screenshot of a multisampled frame did). Only the part of the
// rectangle on the target is written, each pixel at its place in the caller's rectangle.
bool GfxDeviceGLES::ReadbackPixels(int x, int y, int width, int height, uint8_t* rgba)
{
    if (width <= 0 || height <= 0 || !rgba)
        return false;
    ImageView image;
    image.Init(kTexFormatRGBA32, width, height, width * 4, rgba);
    return ReadbackImage(image, x, y, width, height, 0, 0);
}

void GfxDeviceGLES::SetRenderTargets(const RenderTargetSetup& setup)
{
    // The shell's own binds between frames (resolve, discard) make the manager bind an unchanged set-up
    // again at its next pass.
    FramebufferManagerGLES* manager = Framebuffers();
    if (!manager || setup == manager->ActiveBinding())
        return;
    ++m_FrameStats.current.renderTargetChanges;
    ActivateTargets(setup);
    if (GraphicsCapsInstance()->srgbWriteFollowsTargets)
        m_RenderState.SetRenderTargetsLinearity(setup);
}

void GfxDeviceGLES::PresentFrame()
{
    const GLESPlatformTable* platform = GetGLESPlatformTable();
    if (platform && platform->presentFrame)
        platform->presentFrame();
}

namespace
{
const char* const kPluginErrorFile = "Runtime/GfxDevice/opengles/GfxDeviceGLES";
constexpr int kBeforePluginLine = 299;
constexpr int kAfterPluginLine = 304;
} // namespace

void GfxDeviceGLES::BeforeNativePluginEvent()
{
    // The plug-in draws into the current targets, so their pending clears come first.
    BeginTargetPass();
    m_GL.CheckGLError("OPENGL NATIVE PLUG-IN ERROR", kPluginErrorFile, kBeforePluginLine);
}

void GfxDeviceGLES::AfterNativePluginEvent()
{
    m_GL.CheckGLError("OPENGL NATIVE PLUG-IN ERROR", kPluginErrorFile, kAfterPluginLine);
    ResetCachedState();
}

void GfxDeviceGLES::BlendBarrier()
{
    const GraphicsCaps& caps = *GraphicsCapsInstance();
    if (caps.hasAdvancedBlend && !caps.hasAdvancedBlendCoherent && m_GL.gl.glBlendBarrier)
        m_GL.gl.glBlendBarrier();
}

int32_t GfxDeviceGLES::ResolveDefaultHDRFormat() const
{
    constexpr int32_t kHalfFloatFormat = 2;
    const GraphicsCaps& caps = *GraphicsCapsInstance();
    const GraphicsCapsGLES& gles = GetGraphicsCapsGLES();
    return caps.supportsRenderTextureFormat[kHalfFloatFormat] ? kHalfFloatFormat : gles.defaultColorFormat;
}

GfxDevice* CreateGLESDevice(GfxDeviceRenderer renderer)
{
    auto* device = new GfxDeviceGLES(renderer);
    if (!device->Initialize(RequestedGLESLevel(renderer, SelectedRenderingAPI())))
    {
        delete device;
        return nullptr;
    }
    return device;
}

GfxDeviceGLES* GetGLESDevice()
{
    GfxDevice* device = GfxDeviceInstance();
    if (!device || (device->GetRenderer() != kGfxRendererOpenGLES20 && device->GetRenderer() != kGfxRendererOpenGLES3x))
        return nullptr;
    return static_cast<GfxDeviceGLES*>(device);
}
