#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"

#include <algorithm>
#include <cstring>

#include "Platform/iOS/GLES/EAGLContext.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/GfxDevice/TextureIdMap.h"
#include "Runtime/GfxDevice/opengles/DataBufferPoolGLES.h"
#include "Runtime/GfxDevice/opengles/GLESSurfaceFunctions.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsDetectionGLES.h"
#include "Runtime/GfxDevice/opengles/SurfaceStorageGLES.h"

namespace
{
const GLESPlatformTable* s_Platform = nullptr;
}

void RegisterGLESPlatformTable(const GLESPlatformTable* table)
{
    s_Platform = table;
}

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

GfxDeviceGLES::GfxDeviceGLES(GfxDeviceRenderer renderer) : GfxThreadableDevice(renderer) {}

GfxDeviceGLES::~GfxDeviceGLES()
{
    // The blocks' buffers go back to the pool before the pool goes.
    m_ConstantBuffers.Clear();
    // The pool is process-wide: a device that never started leaves the running device's buffers alone.
    if (m_Initialized && ios::EAGLContext::CurrentContext())
    {
        DeleteSharedSamplers(m_GL, m_TextureUnits);
        ReleaseBackbufferBlitProgram(m_BackbufferBlit);
        DataBufferPoolGLES::Destroy();
    }
    else if (DataBufferPoolGLES* pool = m_Initialized ? DataBufferPoolGLES::Current() : nullptr)
    {
        // Without the context the GL objects cannot be deleted; they go with it.
        pool->ForgetAllBuffers();
        DataBufferPoolGLES::Destroy();
    }
    DestroyCommonResources();
    GfxDevice::DeallocRenderSurface(m_BackBufferColorSurface);
    GfxDevice::DeallocRenderSurface(m_BackBufferDepthSurface);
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

GfxDeviceLevelGL RequestedGLESLevel(GfxDeviceRenderer renderer, int shellAPI)
{
    switch (renderer)
    {
    case kGfxRendererOpenGLES20:
        return kGLESLevelES20;
    case kGfxRendererOpenGLES3x:
        return shellAPI >= 2 && shellAPI <= 5 ? GfxDeviceLevelGL(shellAPI - 1) : kGLESLevelES31AEP;
    case kGfxRendererOpenGLCore:
        return kGLESLevelMax;
    default:
        return kGLESLevelNone;
    }
}

std::string GLESDeviceCreationLine(const GraphicsCaps& caps, uint32_t contextHandle)
{
    const int level = caps.gles.level;
    const char* name = " <OpenGL>";
    if (level >= kGLESLevelES20 && level <= kGLESLevelMax)
        name = (caps.gles.isClamped ? kClampedLevelNames : kLevelNames)[level - 1];
    const bool es = level >= kGLESLevelES20 && level <= kGLESLevelES31AEP;
    return FormatToString("OPENGL LOG: Creating OpenGL%s%d.%d graphics device ; Context level %s ; Context handle %d\n",
                          es ? " ES " : " ", caps.gles.majorVersion, caps.gles.minorVersion, name,
                          int32_t(contextHandle));
}

bool GfxDeviceGLES::Initialize(GfxDeviceLevelGL level)
{
    if (!s_Platform || !s_Platform->initContext || !s_Platform->initContext())
        return false;
    m_GL.Init(*GraphicsCapsInstance(), level);
    SetActiveContext(reinterpret_cast<void*>(kThreadCurrentContext));
    PrintToConsole("%s", GLESDeviceCreationLine(*GraphicsCapsInstance(), uint32_t(m_Contexts.CurrentKey())).c_str());
    m_RenderState.Init();
    ResetDeviceState(m_GL, CurrentContextRecord().defaults, m_TextureUnits, m_RenderState);
    m_MaxSamples = GraphicsCapsInstance()->gles.maxSamples;
    m_BackBufferColorSurface = AllocRenderSurface(true);
    m_BackBufferDepthSurface = AllocRenderSurface(false);
    m_Initialized = true;
    return true;
}

ContextRecordGLES& GfxDeviceGLES::CurrentContextRecord() const
{
    return m_Contexts.Activate(CurrentContextHandle());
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
}

void GfxDeviceGLES::EndFrame()
{
    m_InsideFrame = false;
    if (DataBufferPoolGLES* pool = DataBufferPoolGLES::Current())
        pool->AdvanceFrame();
}

void GfxDeviceGLES::UpdateConstantBuffer(int32_t id, int32_t size, const void* data)
{
    m_ConstantBuffers.SetBuffer(id, size, data);
}

void GfxDeviceGLES::ResetCachedState()
{
    GfxDevice::ResetCachedState();
    m_Contexts.ForgetBindings();
    // The next draw applies its program and uploads every built-in matrix again.
    m_State = DeviceStateGLES{};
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
    if (cache.framebufferKnown[index] && cache.framebuffer[index] == framebuffer)
        return;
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

GLuint GfxDeviceGLES::BoundFramebuffer(int target) const
{
    return CurrentContextRecord().framebuffer[target == 0 ? 0 : 1];
}

void GfxDeviceGLES::CreateRenderSurface(RenderSurfaceBase* color, RenderSurfaceBase* depth, int /*samples*/)
{
    m_SurfaceFramebuffers[{color, depth}] = BoundFramebuffer(0);
    // The pair may be the current target over its old framebuffer: the next set-up must bind again.
    if (m_TargetState.setup.color[0] == color && m_TargetState.setup.depth == depth)
        m_TargetState.setup = RenderTargetSetup{};
}

GLuint GfxDeviceGLES::FramebufferForSurfaces(RenderSurfaceBase* color, RenderSurfaceBase* depth) const
{
    auto it = m_SurfaceFramebuffers.find({color, depth});
    return it == m_SurfaceFramebuffers.end() ? 0 : it->second;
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
    GLESFlushPendingTargetActions(m_TargetState);
    GLESClearTarget(*this, (clearFlags & kClearColor) != 0, (clearFlags & kClearDepth) != 0,
                    (clearFlags & kClearStencil) != 0, color, depth, stencil);
}

size_t GfxDeviceGLES::RenderSurfaceRecordSize(bool /*isColor*/) const
{
    return sizeof(RenderSurfaceGLES);
}

void GfxDeviceGLES::DeallocRenderSurface(RenderSurfaceBase* surface)
{
    for (auto it = m_SurfaceFramebuffers.begin(); it != m_SurfaceFramebuffers.end();)
    {
        if (it->first.first == surface || it->first.second == surface)
            it = m_SurfaceFramebuffers.erase(it);
        else
            ++it;
    }
    for (int i = 0; i < kMaxColorRenderTargets; ++i)
    {
        if (m_TargetState.setup.color[i] == surface)
            m_TargetState.setup.color[i] = nullptr;
    }
    if (m_TargetState.setup.depth == surface)
        m_TargetState.setup.depth = nullptr;
    GfxDevice::DeallocRenderSurface(surface);
}

RenderSurfaceBase* GfxDeviceGLES::GetActiveColorSurface(int32_t index) const
{
    return index >= 0 && index < kMaxColorRenderTargets ? m_TargetState.setup.color[index] : nullptr;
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
    ReleaseSurfaceStorageGLES(*this, *static_cast<RenderSurfaceGLES*>(surface));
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

bool GfxDeviceGLES::ReadbackPixels(int x, int y, int width, int height, uint8_t* rgba)
{
    if (width <= 0 || height <= 0 || !rgba)
        return false;
    GLESFlushPendingTargetActions(m_TargetState);
    // Only the part of the rectangle on the target is read, each pixel at its place in the caller's
    // rectangle: GL leaves pixels outside the framebuffer undefined.
    const RenderSurfaceBase* color = m_TargetState.setup.color[0];
    const int targetWidth = color ? color->width : 0;
    const int targetHeight = color ? color->height : 0;
    const int left = std::max(x, 0);
    const int bottom = std::max(y, 0);
    const int right = std::min<int64_t>(int64_t(x) + width, targetWidth);
    const int top = std::min<int64_t>(int64_t(y) + height, targetHeight);
    if (left >= right || bottom >= top)
        return false;
    const GLuint framebuffer = FramebufferForSurfaces(m_TargetState.setup.color[0], m_TargetState.setup.depth);
    BindFramebuffer(1, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, width);
    uint8_t* first = rgba + (size_t(bottom - y) * size_t(width) + size_t(left - x)) * 4;
    glReadPixels(left, bottom, right - left, top - bottom, GL_RGBA, GL_UNSIGNED_BYTE, first);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    return glGetError() == GL_NO_ERROR;
}

void GfxDeviceGLES::SetRenderTargets(const RenderTargetSetup& setup)
{
    const GLuint framebuffer = FramebufferForSurfaces(setup.color[0], setup.depth);
    // The shell binds framebuffers of its own between frames (resolve, discard): an unchanged set-up
    // still needs its framebuffer bound again then.
    if (!(setup == m_TargetState.setup))
    {
        ++m_Stats.renderTargetChanges;
        GLESSetRenderTargetsDirect(m_TargetState, setup);
        if (GraphicsCapsInstance()->srgbWriteFollowsTargets)
            m_RenderState.SetRenderTargetsLinearity(setup);
    }
    BindFramebuffer(0, framebuffer);
}

GLESBlitProgram& GfxDeviceGLES::BackbufferBlit()
{
    if (m_BackbufferBlit.program == 0 && s_Platform && s_Platform->createBackbufferBlit)
        s_Platform->createBackbufferBlit();
    return m_BackbufferBlit;
}

void GfxDeviceGLES::PresentFrame()
{
    if (s_Platform && s_Platform->presentFrame)
        s_Platform->presentFrame();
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
    GLESFlushPendingTargetActions(m_TargetState);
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
    return caps.supportsRenderTextureFormat[kHalfFloatFormat] ? kHalfFloatFormat : caps.gles.defaultColorFormat;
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
