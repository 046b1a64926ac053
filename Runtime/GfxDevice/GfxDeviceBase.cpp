#include "Runtime/GfxDevice/GfxDeviceBase.h"

#include <atomic>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/EngineMutex.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/GfxDevice/AsyncUploadQueueAccess.h"
#include "Runtime/GfxDevice/DeviceDeclarationsRelease.h"
#include "Runtime/GfxDevice/GfxIdCounters.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/ImmediateMode.h"
#include "Runtime/GfxDevice/PluginRenderEvents.h"
#include "Runtime/GfxDevice/TextureIdMap.h"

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

GfxDeviceBase::~GfxDeviceBase() = default;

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
    return m_FrameStats.current;
}

uint32_t GfxDeviceBase::AllocateGeometryJobFence()
{
    return m_GeometryJobs.AllocateFence();
}

bool GfxDeviceBase::IsFrameTimingStarted() const
{
    return m_FrameStats.IsTimingStarted();
}

void GfxDeviceBase::CountGrab()
{
    m_FrameStats.CountGrab();
}

int32_t GfxDeviceBase::GetGrabCount() const
{
    return m_FrameStats.GetGrabCount();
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
    m_FrameStats.CountBatchedDraw();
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
    if (m_Matrices.SetProjectionFlipped(flipped, m_BuiltinParams))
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
        ->ComputeDeviceProjection(projection, GraphicsCapsInstance()->usesMinusOneToOneDepth,
                                  m_Matrices.IsProjectionFlipped());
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
    GfxMatrixState::ComputeDeviceProjection(m, usesMinusOneToOneDepth, GraphicsCapsInstance()->usesReversedDepth,
                                            flipped);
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

// Geometry jobs and dynamic batches ---------------------------------------------------------------------

void GfxDeviceBase::ScheduleGeometryJobs(JobFunction jobFunction, GeometryJob* jobs, int32_t count)
{
    m_GeometryJobs.Schedule(*this, jobFunction, jobs, count);
}

void GfxDeviceBase::ScheduleDynamicGeometryJobs(JobForEachFunction jobFunction, JobCompletionFunction cleanup,
                                                DynamicGeometryJobSet* set, int32_t count, GfxPrimitiveType topology,
                                                DynamicVBOChunkHandle* outChunk)
{
    m_GeometryJobs.ScheduleDynamic(*this, jobFunction, cleanup, set, count, topology, outChunk);
}

void GfxDeviceBase::EndGeometryJobSlot(uint32_t slot)
{
    m_GeometryJobs.EndSlot(*this, slot);
}

void GfxDeviceBase::EndGeometryJob(uint32_t fence)
{
    if (m_GeometryJobs.FreeFence(fence))
        EndGeometryJobSlot(fence);
}

void GfxDeviceBase::EndAllGeometryJobs()
{
    m_GeometryJobs.EndAll(*this);
}

void GfxDeviceBase::BeginDynamicBatch(const uint32_t* drawRecord, uint32_t channelMask, int32_t stride,
                                      VertexDeclaration* declaration, int32_t maxVertices, int32_t maxIndices,
                                      GfxPrimitiveType topology)
{
    m_DynamicBatch.Begin(*this, drawRecord, channelMask, stride, declaration, maxVertices, maxIndices, topology);
}

void GfxDeviceBase::AddDynamicBatchGeometry(const Matrix4x4f& matrix, const BatchVertexSource& source,
                                            int32_t firstVertex, int32_t vertexCount, const uint16_t* indices,
                                            int32_t indexCount)
{
    m_DynamicBatch.Add(matrix, source, firstVertex, vertexCount, indices, indexCount);
}

void GfxDeviceBase::EndDynamicBatch(uint32_t cullFlipValue)
{
    m_DynamicBatch.End(*this, m_FrameStats.current, cullFlipValue);
}

// Render surfaces ---------------------------------------------------------------------------------------

RenderSurfaceBase* GfxDeviceBase::CreateRenderColorSurface(TextureID textureId, int32_t width, int32_t height,
                                                           int32_t samples, int32_t depth, int32_t dimension,
                                                           int32_t format, uint32_t createFlags)
{
    RenderSurfaceBase* surface = AllocRenderSurface(true);
    GfxSurfaceRecords::DescribeColor(surface, textureId, width, height, samples, depth, dimension, createFlags);
    if (!CreateColorSurfaceStorage(surface, format))
        surface->flags |= kSurfaceCreateNoStorage;
    return surface;
}

RenderSurfaceBase* GfxDeviceBase::CreateRenderDepthSurface(TextureID textureId, int32_t width, int32_t height,
                                                           int32_t samples, int32_t dimension, int32_t depthFormat,
                                                           uint32_t createFlags)
{
    RenderSurfaceBase* surface = AllocRenderSurface(false);
    GfxSurfaceRecords::DescribeDepth(surface, textureId, width, height, samples, dimension, createFlags);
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

RenderSurfaceBase* GfxDeviceBase::GetBackBufferColorSurface() const
{
    return m_Surfaces.backBufferColor;
}

RenderSurfaceBase* GfxDeviceBase::GetBackBufferDepthSurface() const
{
    return m_Surfaces.backBufferDepth;
}

void GfxDeviceBase::SetBackBufferSurfaces(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    m_Surfaces.AdoptBackBuffers(*this, color, depth);
}

RenderSurfaceBase* GfxDeviceBase::AllocRenderSurface(bool isColor)
{
    return GfxSurfaceRecords::Allocate(RenderSurfaceRecordSize(isColor), isColor);
}

RenderSurfaceBase* GfxDeviceBase::AllocEmptyRenderSurface(bool isColor, const RenderSurfaceDesc& desc)
{
    RenderSurfaceBase* surface = AllocRenderSurface(isColor);
    GfxSurfaceRecords::DescribeEmpty(surface, desc);
    return surface;
}

void GfxDeviceBase::DeallocRenderSurface(RenderSurfaceBase* surface)
{
    GfxSurfaceRecords::Free(surface);
}

void GfxDeviceBase::CopyRenderSurfaceRecord(RenderSurfaceBase* destination, const RenderSurfaceBase* source)
{
    if (destination == nullptr || source == nullptr)
        return;
    GfxSurfaceRecords::Copy(destination, source, RenderSurfaceRecordSize(source->isColor != 0));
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

TextureID GfxDeviceBase::AllocateTextureId()
{
    return GfxIdCounters::NextTextureId();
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
    return GfxIdCounters::NextUniqueId();
}

// Buffers -----------------------------------------------------------------------------------------------

void GfxDeviceBase::DestroyCommonResources()
{
    EndAllGeometryJobs();
    // The dynamic buffer gives its device buffers back through this device's overrides.
    delete m_DynamicVBO.exchange(nullptr);
    m_DefaultChannelBuffers.Destroy(*this);
    if (const ReleaseDeviceDeclarationsFunction release = GetDeviceDeclarationsRelease())
        release();
}

// Plug-ins ----------------------------------------------------------------------------------------------

void GfxDeviceBase::IssuePluginEvent(int32_t eventId)
{
    const PluginRenderEventList list = RegisteredPluginRenderEventList();
    GfxDevice* executing = ExecutingGfxDeviceInstance();
    if (list == nullptr || !HasGfxDevice() || executing == nullptr)
        return;
    int count = 0;
    const PluginCallback* callbacks = list(&count);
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
    m_FrameStats.Reset();
}

void GfxDeviceBase::BeginFrameStats()
{
    m_FrameStats.Begin();
}

void GfxDeviceBase::EndFrameStats()
{
    m_FrameStats.End();
}

void GfxDeviceBase::SaveFrameStats()
{
    m_FrameStats.Save();
}

void GfxDeviceBase::RestoreFrameStats()
{
    m_FrameStats.Restore();
}

void GfxDeviceBase::RecordFrameTimingStart()
{
    m_FrameStats.RecordTimingStart();
}

void GfxDeviceBase::SetAsyncUploadSettings(int32_t timeSliceMs, int32_t bufferSizeMB, uint32_t awaitedTexture)
{
    const AsyncUploadQueueAccess* uploads = RegisteredAsyncUploadQueueAccess();
    if (uploads != nullptr && uploads->processUploads != nullptr)
        uploads->processUploads(*this, timeSliceMs, bufferSizeMB, awaitedTexture);
}

void GfxDeviceBase::AsyncUploadTexture(uint32_t texture, AsyncUploadRequest* request, int32_t counter,
                                       int32_t bufferSizeMB)
{
    const AsyncUploadQueueAccess* uploads = RegisteredAsyncUploadQueueAccess();
    if (uploads != nullptr && uploads->uploadUntilDone != nullptr)
        uploads->uploadUntilDone(*this, texture, request, counter, bufferSizeMB);
}
