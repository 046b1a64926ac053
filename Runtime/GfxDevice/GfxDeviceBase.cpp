#include "Runtime/GfxDevice/GfxDeviceBase.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/Clock.h"
#include "Runtime/Core/Threads/EngineMutex.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/ImmediateMode.h"
#include "Runtime/GfxDevice/TextureIdMap.h"

bool operator==(const RenderTargetSetup& a, const RenderTargetSetup& b)
{
    // Field by field: the record has padding, so its bytes do not compare.
    if (a.colorCount != b.colorCount || a.depth != b.depth || a.mipLevel != b.mipLevel || a.cubeFace != b.cubeFace ||
        a.depthSlice != b.depthSlice || a.flags != b.flags || a.depthLoadAction != b.depthLoadAction ||
        a.depthStoreAction != b.depthStoreAction)
        return false;
    for (int i = 0; i < kMaxColorRenderTargets; ++i)
    {
        if (a.color[i] != b.color[i] || a.colorLoadAction[i] != b.colorLoadAction[i] ||
            a.colorStoreAction[i] != b.colorStoreAction[i])
            return false;
    }
    return true;
}

RenderTargetSetup SingleTargetSetup(RenderSurfaceBase* color, RenderSurfaceBase* depth,
                                    RenderBufferLoadAction loadAction)
{
    RenderTargetSetup setup{};
    setup.color[0] = color;
    setup.colorCount = color ? 1 : 0;
    setup.depth = depth;
    setup.cubeFace = -1;
    setup.colorLoadAction[0] = loadAction;
    setup.depthLoadAction = loadAction;
    return setup;
}

namespace
{
const char* GfxDeviceRendererName(GfxDeviceRenderer renderer)
{
    switch (renderer)
    {
    case kGfxRendererMetal:
        return "Metal";
    case kGfxRendererOpenGLES20:
    case kGfxRendererOpenGLES3x:
    case kGfxRendererOpenGLCore:
        return "OpenGL ES";
    default:
        return "null";
    }
}
} // namespace

GfxDeviceBase::GfxDeviceBase(GfxDeviceRenderer renderer) : m_Renderer(renderer)
{
    m_Immediate = std::make_unique<ImmediateModeData>(*this);
}

GfxDeviceBase::~GfxDeviceBase()
{
    // The buffers belong to their users: they only leave the lists.
    for (GfxBuffer* head : m_BufferLists)
    {
        while (head != nullptr)
        {
            GfxBuffer* next = head->m_Next;
            head->m_Next = nullptr;
            head->m_Prev = nullptr;
            head->m_Linked = false;
            head = next;
        }
    }
}

void GfxDeviceBase::ReportUnsupportedOperation(GfxDeviceOperation operation, const char* name) const
{
    const auto index = static_cast<size_t>(operation);
    if (m_ReportedUnsupported.test(index))
        return;
    m_ReportedUnsupported.set(index);
    WarningString(FormatToString("GfxDevice operation %s is not supported by the %s device", name,
                                 GfxDeviceRendererName(m_Renderer))
                      .c_str());
}

GfxDeviceRenderer GfxDeviceBase::GetRenderer() const
{
    return m_Renderer;
}

bool GfxDeviceBase::IsThreadable() const
{
    return m_IsThreadable;
}

bool GfxDeviceBase::IsInsideFrame() const
{
    return m_InsideFrame;
}

int32_t GfxDeviceBase::GetMaxBufferedFrames() const
{
    return m_MaxBufferedFrames;
}

void GfxDeviceBase::SetMaxBufferedFrames(int32_t count)
{
    m_MaxBufferedFrames = count;
}

void GfxDeviceBase::SetStencilReferenceBits(int32_t bits)
{
    m_RasterOffsets.stencilReferenceBits = bits;
}

const BuiltinShaderParamValues& GfxDeviceBase::GetBuiltinParamValues() const
{
    return m_BuiltinParams;
}

GfxDeviceStats& GfxDeviceBase::GetFrameStats()
{
    return m_Stats;
}

uint32_t GfxDeviceBase::AllocateGeometryJobFence()
{
    return m_JobFenceIds.Allocate();
}

bool GfxDeviceBase::IsFrameTimingStarted() const
{
    return m_FrameTimingStarted;
}

void GfxDeviceBase::BeforeNativePluginEvent()
{
    ResetCachedState();
}

void GfxDeviceBase::AfterNativePluginEvent()
{
    ResetCachedState();
}

void GfxDeviceBase::ApplyShaderPropertiesShared(const ShaderPropertySheet* properties)
{
    ApplyShaderPropertiesCopy(*properties);
}

void GfxDeviceBase::CountBatchedDraw()
{
    ++m_Stats.batchedDrawCalls;
}

void GfxDeviceBase::PresentFrameOnWorker(int32_t* /*frameInfo*/)
{
    PresentFrame();
}

const Matrix4x4f& GfxDeviceBase::GetWorldMatrix() const
{
    return m_Matrices.GetWorld();
}

const Matrix4x4f& GfxDeviceBase::GetProjectionMatrix() const
{
    return m_Matrices.GetProjectionAsPassed();
}

RenderSurfaceBase* GfxDeviceBase::GetBackBufferColorSurface() const
{
    return m_BackBufferColorSurface;
}

RenderSurfaceBase* GfxDeviceBase::GetBackBufferDepthSurface() const
{
    return m_BackBufferDepthSurface;
}

void GfxDeviceBase::ResetCachedState()
{
    m_InvertedCulling = false;
    m_ForcedCullMode = -1;
    m_Immediate->ResetCurrentVertex();
}

void GfxDeviceBase::ImmediateVertex(float x, float y, float z)
{
    m_Immediate->Vertex(x, y, z);
}

void GfxDeviceBase::ImmediateBegin(GfxPrimitiveType topology, const uint32_t* channels)
{
    m_Immediate->Begin(topology, channels);
}

void GfxDeviceBase::ImmediateEnd()
{
    m_Immediate->End();
}

void GfxDeviceBase::ImmediateNormal(float x, float y, float z)
{
    float* normal = m_Immediate->CurrentVertex().normal;
    normal[0] = x;
    normal[1] = y;
    normal[2] = z;
}

void GfxDeviceBase::ImmediateColor(float r, float g, float b, float a)
{
    float* color = m_Immediate->CurrentVertex().color;
    color[0] = r;
    color[1] = g;
    color[2] = b;
    color[3] = a;
}

void GfxDeviceBase::ImmediateTexCoordAll(float x, float y, float z)
{
    for (int unit = 0; unit < 4; ++unit)
        ImmediateTexCoord(unit, x, y, z);
}

void GfxDeviceBase::ImmediateTexCoord(int32_t unit, float x, float y, float z)
{
    if (uint32_t(unit) >= 4)
        return;
    float* texCoord = m_Immediate->CurrentVertex().texCoords[unit];
    texCoord[0] = x;
    texCoord[1] = y;
    texCoord[2] = z;
}

void GfxDeviceBase::AdvanceDynamicBufferFrame(int32_t frame)
{
    if (DynamicVBO* buffer = AcquireDynamicVertexBuffer(*this))
        buffer->AdvanceFrame(frame);
}

DynamicVBO* AcquireDynamicVertexBuffer(GfxDevice& device)
{
    return device.GetDynamicVertexBuffer();
}

DynamicVBO* GfxDeviceBase::GetDynamicVertexBuffer()
{
    DynamicVBO* buffer = m_DynamicVBO.load(std::memory_order_acquire);
    if (buffer != nullptr)
        return buffer;
    static EngineMutex s_DynamicBufferMutex;
    ScopedMutexLock lock(s_DynamicBufferMutex);
    buffer = m_DynamicVBO.load(std::memory_order_relaxed);
    if (buffer == nullptr)
    {
        buffer = CreateDynamicVertexBuffer();
        m_DynamicVBO.store(buffer, std::memory_order_release);
    }
    return buffer;
}

GpuProgram* GfxDeviceBase::CreateGpuProgram(GpuProgramType type, const GpuProgramSource& source,
                                            GpuProgramCreateOutput& output)
{
    return ::CreateGpuProgram(type, source, output);
}

void GfxDeviceBase::DestroyGpuProgram(GpuProgram* program)
{
    delete program;
}

void GfxDeviceBase::SetShadersMainThread(const ShaderStagePrograms& /*stages*/, const ShaderPropertySheet* /*local*/,
                                         const ShaderPropertySheet* /*global*/)
{
    ErrorString("Don't call SetShadersMainThread on threadable device! Use GraphicsHelper instead");
}

void GfxDeviceBase::SetActiveGraphicsTier(int32_t tier)
{
    GraphicsCapsInstance()->graphicsTier = tier;
}

// Transforms --------------------------------------------------------------------------------------------

void GfxDeviceBase::SetProjectionFlipped(bool flipped)
{
    if (m_ProjectionFlipped == flipped)
        return;
    m_ProjectionFlipped = flipped;
    m_BuiltinParams.vectors[kShaderVecProjectionParams].x = flipped ? -1.0f : 1.0f;
    Matrix4x4f& projection = m_BuiltinParams.matrices[kShaderMatDeviceProjection];
    projection.Get(1, 1) = -projection.Get(1, 1);
    projection.Get(1, 3) = -projection.Get(1, 3);
    UpdateViewProjection();
}

void GfxDeviceBase::SetWorldMatrixWithCullFlip(const Matrix4x4f& matrix, uint32_t flags)
{
    RecordWorldMatrix(matrix);
    SetUserCullFlip((flags & 4) != 0);
}

void GfxDeviceBase::RecordWorldMatrix(const Matrix4x4f& matrix)
{
    m_Matrices.SetWorld(matrix);
}

void GfxDeviceBase::RecordViewMatrix(const Matrix4x4f& matrix)
{
    m_Matrices.SetView(matrix, m_BuiltinParams);
    UpdateViewProjection();
}

void GfxDeviceBase::RecordProjectionMatrix(const Matrix4x4f& matrix)
{
    Matrix4x4f projection = matrix;
    // The client and the concrete device must come to the same device projection.
    const GfxDevice* executing = ExecutingGfxDeviceInstance();
    (executing != nullptr ? executing : this)
        ->ComputeDeviceProjection(projection, GraphicsCapsInstance()->usesMinusOneToOneDepth, m_ProjectionFlipped);
    m_Matrices.SetProjection(matrix, projection, m_BuiltinParams);
}

void GfxDeviceBase::UpdateViewProjection()
{
    GfxMatrixState::UpdateViewProjection(m_BuiltinParams);
}

const Matrix4x4f& GfxDeviceBase::GetWorldViewMatrix()
{
    return m_Matrices.GetWorldView(m_BuiltinParams);
}

const Matrix4x4f& GfxDeviceBase::GetViewMatrix() const
{
    return m_BuiltinParams.matrices[kShaderMatView];
}

const Matrix4x4f& GfxDeviceBase::GetDeviceProjectionMatrix() const
{
    return m_BuiltinParams.matrices[kShaderMatDeviceProjection];
}

void GfxDeviceBase::ComputeDeviceProjection(Matrix4x4f& m, bool usesMinusOneToOneDepth, bool flipped) const
{
    if (usesMinusOneToOneDepth)
        return;
    if (flipped)
    {
        for (int c = 0; c < 4; ++c)
            m.Get(1, c) = -m.Get(1, c);
    }
    const float scale = GraphicsCapsInstance()->usesReversedDepth ? -0.5f : 0.5f;
    for (int c = 0; c < 4; ++c)
        m.Get(2, c) = scale * m.Get(2, c) + 0.5f * m.Get(3, c);
}

void GfxDeviceBase::CopyStateFrom(const GfxDevice& device)
{
    // Every device derives from the shared implementation, whose state is what is copied.
    const auto* source = dynamic_cast<const GfxDeviceBase*>(&device);
    if (source == nullptr)
        return;
    const GfxDeviceBase& other = *source;
    m_Matrices = other.m_Matrices;
    m_BuiltinParams = other.m_BuiltinParams;
    m_InsideFrame = other.m_InsideFrame;
    // The mip level is the device's own.
    m_Selectors.cubeFace = other.m_Selectors.cubeFace;
    m_Selectors.depthSlice = other.m_Selectors.depthSlice;
    m_StereoEye = other.m_StereoEye;
    m_SinglePassStereoMode = other.m_SinglePassStereoMode;
    m_ProjectionFlipped = other.m_ProjectionFlipped;
    m_InvertedCulling = other.m_InvertedCulling;
    m_ForcedCullMode = other.m_ForcedCullMode;
    m_RasterOffsets.depthBiasUnits = other.m_RasterOffsets.depthBiasUnits;
    m_RasterOffsets.depthBiasFactor = other.m_RasterOffsets.depthBiasFactor;
}

void GfxDeviceBase::ExecuteAsyncCommand(int32_t count, GfxDeviceAsyncCommand::JobFunction job,
                                        GfxDeviceAsyncCommand::ArgScratch* const* scratches,
                                        const GfxDeviceAsyncCommand::Arg* argument, JobGroupHandle& fence)
{
    if (!fence.IsEmpty())
        WaitForJobGroup(fence);
    for (int32_t i = 0; i < count; ++i)
    {
        scratches[i]->device = this;
        job(scratches[i], argument);
        scratches[i]->AfterJobRan();
    }
}

void GfxDeviceBase::SetDepthBiasOffsets(float unitsOffset, float factorOffset)
{
    m_RasterOffsets.depthBiasUnits = unitsOffset;
    m_RasterOffsets.depthBiasFactor = factorOffset;
}

// Asynchronous work and shared objects ------------------------------------------------------------------

void GfxDeviceBase::SyncAsyncWork()
{
    for (JobGroupHandle& fence : m_PendingAsyncFences)
    {
        if (!fence.IsEmpty())
            WaitForJobGroup(fence);
    }
    std::vector<JobGroupHandle>().swap(m_PendingAsyncFences);
    if (GraphicsJobsEnabled())
        CommitPendingVertexDeclarations();
}

void GfxDeviceBase::ReleaseThreadShared(ThreadSharedObject* object)
{
    object->DropReference(kMemVertexData);
}

void GfxDeviceBase::ReleaseSharedTextureData(ThreadSharedObject* object)
{
    object->DropReference(kMemTexture);
}

void GfxDeviceBase::ReleaseAsyncCommandArg(ThreadSharedObject* object)
{
    object->DropReference(kMemTempJobAlloc);
}

// Render surfaces ---------------------------------------------------------------------------------------

RenderSurfaceBase* GfxDeviceBase::CreateRenderColorSurface(TextureID textureId, int32_t width, int32_t height,
                                                           int32_t samples, int32_t depth, int32_t dimension,
                                                           int32_t format, uint32_t createFlags)
{
    RenderSurfaceBase* surface = AllocRenderSurface(true);
    surface->textureId = textureId;
    surface->width = width;
    surface->height = height;
    surface->depth = depth;
    surface->samples = samples;
    surface->flags = createFlags;
    surface->dimension = dimension;
    surface->isBackBuffer = 0;
    if (!CreateColorSurfaceStorage(surface, format))
        surface->flags |= kSurfaceCreateNoStorage;
    return surface;
}

RenderSurfaceBase* GfxDeviceBase::CreateRenderDepthSurface(TextureID textureId, int32_t width, int32_t height,
                                                           int32_t samples, int32_t dimension, int32_t depthFormat,
                                                           uint32_t createFlags)
{
    RenderSurfaceBase* surface = AllocRenderSurface(false);
    surface->textureId = textureId;
    surface->width = width;
    surface->height = height;
    surface->depth = dimension == kTexDim2DArray ? 2 : 1;
    surface->samples = samples;
    surface->flags = createFlags;
    surface->dimension = dimension;
    surface->isBackBuffer = 0;
    if (!CreateDepthSurfaceStorage(surface, depthFormat))
        surface->flags |= kSurfaceCreateNoStorage;
    return surface;
}

void GfxDeviceBase::DestroyRenderSurface(RenderSurfaceBase*& surface)
{
    if (surface == nullptr || surface->isBackBuffer != 0)
        return;
    // No render job may still use the storage.
    SyncMainDeviceAsyncWork();
    DestroySurfaceStorage(surface);
    DeallocRenderSurface(surface);
    surface = nullptr;
}

int32_t GfxDeviceBase::GetActiveTargetWidth() const
{
    const RenderSurfaceBase* surface = GetActiveColorSurface(0);
    return surface != nullptr ? surface->width : 0;
}

int32_t GfxDeviceBase::GetActiveTargetHeight() const
{
    const RenderSurfaceBase* surface = GetActiveColorSurface(0);
    return surface != nullptr ? surface->height : 0;
}

void GfxDeviceBase::SetBackBufferSurfaces(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    if (color == nullptr || depth == nullptr || m_BackBufferColorSurface == nullptr ||
        m_BackBufferDepthSurface == nullptr)
        return;
    CopyRenderSurfaceRecord(m_BackBufferColorSurface, color);
    CopyRenderSurfaceRecord(m_BackBufferDepthSurface, depth);
    m_BackBufferColorSurface->isBackBuffer = 1;
    m_BackBufferDepthSurface->isBackBuffer = 1;
}

RenderSurfaceBase* GfxDeviceBase::AllocRenderSurface(bool isColor)
{
    const size_t size = RenderSurfaceRecordSize(isColor);
    auto* surface = static_cast<RenderSurfaceBase*>(TESSALY_MALLOC_ALIGNED(kMemGfxDevice, size, 16));
    std::memset(static_cast<void*>(surface), 0, size);
    surface->samples = 1;
    surface->isColor = isColor ? 1 : 0;
    return surface;
}

RenderSurfaceBase* GfxDeviceBase::AllocEmptyRenderSurface(bool isColor, const RenderSurfaceDesc& desc)
{
    RenderSurfaceBase* surface = AllocRenderSurface(isColor);
    surface->width = desc.width;
    surface->height = desc.height;
    surface->samples = 1;
    surface->flags = kSurfaceCreateNoStorage;
    surface->dimension = kTexDim2D;
    surface->isBackBuffer = desc.backBuffer != 0 ? 1 : 0;
    return surface;
}

void GfxDeviceBase::DeallocRenderSurface(RenderSurfaceBase* surface)
{
    TESSALY_FREE(kMemGfxDevice, surface);
}

void GfxDeviceBase::CopyRenderSurfaceRecord(RenderSurfaceBase* destination, const RenderSurfaceBase* source)
{
    std::memcpy(static_cast<void*>(destination), source, RenderSurfaceRecordSize(source->isColor != 0));
}

RenderSurfaceBase* GfxDeviceBase::DuplicateRenderSurface(TextureID newId, const RenderSurfaceBase* source)
{
    RenderSurfaceBase* copy = AllocRenderSurface(source->isColor != 0);
    CopyRenderSurfaceRecord(copy, source);
    const TextureID oldId = copy->textureId;
    copy->textureId = newId;
    AliasSurfaceTexture(copy, oldId);
    return copy;
}

bool GfxDeviceBase::IsRenderTextureSizeSupported(int32_t width, int32_t height, int32_t /*format*/,
                                                 int32_t /*depthFormat*/) const
{
    const int32_t maxSize = GraphicsCapsInstance()->maxRenderTextureSize;
    return width <= maxSize && height <= maxSize;
}

void GfxDeviceBase::SetRenderTargetsWithSelectors(const RenderTargetSetup& setup)
{
    m_Selectors.Record(setup);
    SetRenderTargets(setup);
}

// Textures ----------------------------------------------------------------------------------------------

namespace
{
std::atomic<TextureID> s_TextureIdCounter{10};
std::atomic<uint32_t> s_UniqueIdCounter{0};
} // namespace

TextureID GfxDeviceBase::AllocateTextureId()
{
    return s_TextureIdCounter.fetch_add(1, std::memory_order_acq_rel) + 1;
}

void GfxDeviceBase::RegisterNativeTexture(TextureID texture, void* nativeTexture, int32_t /*dimension*/)
{
    TextureIdMap::Update(static_cast<int32_t>(texture), nativeTexture);
}

void GfxDeviceBase::UnregisterNativeTexture(TextureID texture)
{
    TextureIdMap::Remove(static_cast<int32_t>(texture));
}

uint32_t GfxDeviceBase::NextUniqueId()
{
    return s_UniqueIdCounter.fetch_add(1, std::memory_order_acq_rel) + 1;
}

// Buffers -----------------------------------------------------------------------------------------------

void GfxDeviceBase::LinkBuffer(GfxBuffer* buffer)
{
    UnlinkBuffer(buffer);
    GfxBuffer*& head = m_BufferLists[buffer->target == kGfxBufferTargetIndex ? 1 : 0];
    buffer->m_Next = head;
    buffer->m_Prev = nullptr;
    if (head != nullptr)
        head->m_Prev = buffer;
    head = buffer;
    buffer->m_Linked = true;
}

void GfxDeviceBase::UnlinkBuffer(GfxBuffer* buffer)
{
    if (!buffer->m_Linked)
        return;
    // The list it sits in, not the one its target names now: a caller may have changed the target.
    GfxBuffer** head = &m_BufferLists[0];
    if (buffer->m_Prev == nullptr && m_BufferLists[1] == buffer)
        head = &m_BufferLists[1];
    if (buffer->m_Prev != nullptr)
        buffer->m_Prev->m_Next = buffer->m_Next;
    else
        *head = buffer->m_Next;
    if (buffer->m_Next != nullptr)
        buffer->m_Next->m_Prev = buffer->m_Prev;
    buffer->m_Next = nullptr;
    buffer->m_Prev = nullptr;
    buffer->m_Linked = false;
}

std::vector<GfxBuffer*> GfxDeviceBase::LinkedBuffers(GfxBufferTarget target) const
{
    std::vector<GfxBuffer*> buffers;
    for (GfxBuffer* buffer = m_BufferLists[target == kGfxBufferTargetIndex ? 1 : 0]; buffer != nullptr;
         buffer = buffer->m_Next)
        buffers.push_back(buffer);
    return buffers;
}

GfxBuffer* GfxDeviceBase::GetDefaultVertexChannelBuffer(int32_t kind, int32_t vertexCount)
{
    static const uint8_t kPatterns[2][8] = {{0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00},
                                            {0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00}};
    const int index = kind == 1 ? 1 : 0;
    GfxBuffer*& buffer = m_DefaultVertexChannelBuffers[index];
    if (buffer == nullptr)
        buffer = CreateVertexBuffer();
    if (buffer == nullptr)
        return nullptr;
    const int64_t needed = std::max(vertexCount, 1);
    if (buffer->size < needed * 8)
    {
        int64_t count = 1;
        while (count < needed)
            count *= 2;
        auto* data = static_cast<uint8_t*>(TESSALY_MALLOC(kMemTempAlloc, static_cast<size_t>(count * 8)));
        for (int64_t i = 0; i < count; ++i)
            std::memcpy(data + i * 8, kPatterns[index], 8);
        UpdateBufferData(buffer, 0, 1, count * 8, data, 0);
        TESSALY_FREE(kMemTempAlloc, data);
    }
    return buffer;
}

void GfxDeviceBase::DestroyCommonResources()
{
    EndAllGeometryJobs();
    // The dynamic buffer gives its device buffers back through this device's overrides.
    delete m_DynamicVBO.exchange(nullptr);
    for (GfxBuffer*& buffer : m_DefaultVertexChannelBuffers)
    {
        if (buffer != nullptr)
        {
            DeleteBuffer(buffer);
            buffer = nullptr;
        }
    }
}

// Plug-ins ----------------------------------------------------------------------------------------------

namespace
{
PluginRenderEventList s_PluginRenderEvents = nullptr;
GfxDeviceEventSink s_DeviceEventSink = nullptr;
} // namespace

void RegisterPluginRenderEventList(PluginRenderEventList list)
{
    s_PluginRenderEvents = list;
}

void RegisterGfxDeviceEventSink(GfxDeviceEventSink sink)
{
    s_DeviceEventSink = sink;
}

void NotifyGfxDeviceEvent(void* nativeDevice, GfxDeviceRenderer renderer, GraphicsDeviceEventType event)
{
    if (s_DeviceEventSink != nullptr)
        s_DeviceEventSink(nativeDevice, static_cast<int32_t>(renderer), event);
}

void GfxDeviceBase::IssuePluginEvent(int32_t eventId)
{
    GfxDevice* executing = ExecutingGfxDeviceInstance();
    if (s_PluginRenderEvents == nullptr || !HasGfxDevice() || executing == nullptr)
        return;
    int count = 0;
    const PluginCallback* callbacks = s_PluginRenderEvents(&count);
    for (int i = 0; i < count; ++i)
    {
        if (callbacks[i] == nullptr)
            continue;
        executing->BeforeNativePluginEvent();
        callbacks[i](eventId);
        executing->AfterNativePluginEvent();
    }
}

void GfxDeviceBase::InvokePluginCallback(PluginCallback callback, int32_t eventId)
{
    BeforeNativePluginEvent();
    callback(eventId);
    AfterNativePluginEvent();
}

// Statistics --------------------------------------------------------------------------------------------

void GfxDeviceBase::ResetFrameStats()
{
    ResetStatsCounters(m_Stats);
}

void GfxDeviceBase::BeginFrameStats()
{
    BeginStatsTiming(m_Stats);
}

void GfxDeviceBase::EndFrameStats()
{
    EndStatsTiming(m_Stats);
}

void GfxDeviceBase::SaveFrameStats()
{
    CopyStatsCounters(m_SavedStats, m_Stats);
    CopyStatsTiming(m_SavedStats, m_Stats);
}

void GfxDeviceBase::RestoreFrameStats()
{
    CopyStatsCounters(m_Stats, m_SavedStats);
    CopyStatsTiming(m_Stats, m_SavedStats);
}

void GfxDeviceBase::RecordFrameTimingStart()
{
    m_FrameTimingStart = MonotonicTimeSeconds();
    m_FrameTimingStarted = true;
}

void FlipRectVertically(int32_t rect[4], int32_t targetHeight)
{
    const int32_t y = rect[1];
    const int32_t height = rect[3];
    const int32_t bottom = targetHeight - y - height;
    const int32_t top = targetHeight - y;
    const int32_t flippedY = std::max(0, std::min(bottom, top));
    rect[3] = std::max(0, std::max(bottom, top) - flippedY);
    rect[1] = flippedY;
}

namespace
{
const AsyncUploadQueueAccess* s_AsyncUploads = nullptr;
}

void RegisterAsyncUploadQueueAccess(const AsyncUploadQueueAccess* access)
{
    s_AsyncUploads = access;
}

void GfxDeviceBase::SetAsyncUploadSettings(int32_t timeSliceMs, int32_t bufferSizeMB, uint32_t awaitedTexture)
{
    if (s_AsyncUploads != nullptr && s_AsyncUploads->processUploads != nullptr)
        s_AsyncUploads->processUploads(*this, timeSliceMs, bufferSizeMB, awaitedTexture);
}

void GfxDeviceBase::AsyncUploadTexture(uint32_t texture, AsyncUploadRequest* request, int32_t counter,
                                       int32_t bufferSizeMB)
{
    if (s_AsyncUploads != nullptr && s_AsyncUploads->uploadUntilDone != nullptr)
        s_AsyncUploads->uploadUntilDone(*this, texture, request, counter, bufferSizeMB);
}
