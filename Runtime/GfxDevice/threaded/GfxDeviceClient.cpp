#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/threaded/ClientRenderSurface.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceWorker.h"
#include "Runtime/GfxDevice/threaded/ThreadedBuffer.h"
#include "Runtime/GfxDevice/threaded/ThreadedDisplayList.h"
#include "Runtime/GfxDevice/threaded/ThreadedDynamicVBO.h"

GfxDeviceClient::GfxDeviceClient(GfxDevice* concrete, uint32_t ringSize) : GfxDeviceBase(concrete->GetRenderer())
{
    m_Ring.Create(ThreadedRingBuffer::kModeThreaded, ringSize);
    m_CaptureStream.Create(ThreadedRingBuffer::kModeGrowable, 0);
    auto worker = std::make_unique<GfxDeviceWorker>(m_Ring);
    if (!worker->StartDevice(concrete, true))
        return;
    m_Worker = std::move(worker);
    m_Concrete = concrete;
    GfxDeviceBase::SetMaxBufferedFrames(concrete->GetMaxBufferedFrames());
    m_FrameToken = concrete->GetFrameToken();
    AttachBackBuffers();
    // The hand-over makes sure the render thread runs before the concrete device hears of the client.
    BindDeviceToCallingThread();
    if (m_Concrete->IsThreadable())
        static_cast<GfxThreadableDevice*>(m_Concrete)->OnRenderThreadChanged(false);
    UnbindDeviceFromCallingThread();
}

GfxDeviceClient::~GfxDeviceClient()
{
    if (m_Worker == nullptr)
        return;
    if (m_Capturing)
    {
        ThreadedDisplayList* list = nullptr;
        if (EndDisplayListCapture(list))
            list->Release();
    }
    DestroyCommonResources();
    WriteCommand(WorkerCommand::Quit);
    m_Writer.Publish();
    WaitForReply();
    if (RenderThreadStopped())
        m_Worker->ReleaseStoppedStream();
    m_Worker.reset();
    // Back-buffer records belong to the client alone; the worker never frees them.
    delete AsClientSurface(m_Surfaces.backBufferColor);
    delete AsClientSurface(m_Surfaces.backBufferDepth);
    m_Surfaces.backBufferColor = m_Surfaces.backBufferDepth = nullptr;
}

ClientRenderSurface* GfxDeviceClient::MakeBackBufferProxy(RenderSurfaceBase* real)
{
    auto* proxy = new ClientRenderSurface();
    if (real != nullptr)
        proxy->desc = *real;
    proxy->desc.isBackBuffer = 1;
    proxy->real = real;
    return proxy;
}

void GfxDeviceClient::AttachBackBuffers()
{
    m_Surfaces.backBufferColor = &MakeBackBufferProxy(m_Concrete->GetBackBufferColorSurface())->desc;
    m_Surfaces.backBufferDepth = &MakeBackBufferProxy(m_Concrete->GetBackBufferDepthSurface())->desc;
}

// A stopped worker signals every semaphore once, so a wait that starts after it stopped returns too.
void GfxDeviceClient::WaitForReply()
{
    if (!m_Worker->HasStopped())
        m_Worker->ReplySemaphore().WaitForSignal();
}

void ReportRefusedGfxOperation(const char* name, const char* refusal)
{
    ErrorString(FormatToString("%s: %s cannot be sent to the render thread", name, refusal).c_str());
}

GfxHandOverLedger* GfxDeviceClient::HandOvers() const
{
    return &m_Worker->HandOvers();
}

bool GfxDeviceClient::RenderThreadStopped() const
{
    if (!m_Worker->HasStopped())
        return false;
    m_Worker->HandOvers().ReleaseUnread();
    return true;
}

bool GfxDeviceClient::RefusedWhileCapturing(const char* call) const
{
    if (!m_Capturing)
        return false;
    ErrorString(
        FormatToString("%s waits for the render thread and cannot be captured into a display list", call).c_str());
    return true;
}

bool GfxDeviceClient::BeginDisplayListCapture()
{
    if (m_Capturing)
    {
        ErrorString("A display list is captured already: captures do not nest");
        return false;
    }
    m_Capturing = true;
    m_CaptureOneShot = false;
    m_CaptureNesting = 0;
    m_CaptureChildren.clear();
    // The capture starts from the stages the ring's commands left bound.
    StreamSlot& slot = m_Slots[1];
    slot = StreamSlot{};
    std::copy(std::begin(m_Slots[0].state.stageActive), std::end(m_Slots[0].state.stageActive),
              std::begin(slot.state.stageActive));
    m_CaptureStream.ResetPositions();
    m_Writer = GfxCommandWriter(m_CaptureStream, true);
    return true;
}

bool GfxDeviceClient::EndDisplayListCapture(ThreadedDisplayList*& list, const ShaderPropertySheet* properties)
{
    list = nullptr;
    if (!m_Capturing)
    {
        ErrorString("EndDisplayListCapture without BeginDisplayListCapture");
        return false;
    }
    WriteCommand(WorkerCommand::EndDisplayList);
    ThreadedDisplayList* captured =
        ThreadedDisplayList::Create(m_CaptureStream.GetBuffer(), m_CaptureStream.GetCurrentSize(), m_CaptureNesting + 1,
                                    std::move(m_CaptureChildren), m_Slots[1].patches, m_Slots[1].state);
    m_CaptureChildren.clear();
    m_Slots[1] = StreamSlot{};
    m_Capturing = false;
    m_Writer = GfxCommandWriter(m_Ring);
    captured->Replay(*this, properties);
    m_Writer.Publish();
    if (m_CaptureOneShot)
    {
        captured->Release();
        return false;
    }
    list = captured;
    return true;
}

void GfxDeviceClient::RecordDisplayListCall(ThreadedDisplayList* list, const ShaderPropertySheet* properties)
{
    if (list->Nesting() + (m_Capturing ? 1 : 0) > kMaxDisplayListDepth)
    {
        ErrorString(
            FormatToString("Display lists nest at most %d deep: the call is skipped", kMaxDisplayListDepth).c_str());
        return;
    }
    // Each group of values is reserved in one piece, which the ring holds only up to half its size.
    for (int kind = 0; kind < kPatchKindCount; ++kind)
    {
        if (!FitsOnePiece(list->PatchGroupBytes(ParameterPatchKind(kind))))
        {
            ErrorString("The display list's shader values do not fit the command ring: the call is skipped");
            return;
        }
    }
    // A call in the ring holds its reference until the worker has replayed it; a call inside a capture
    // is replayed with every replay of the new list, so the new list holds the reference instead and
    // the worker takes one per replay.
    list->AddReference();
    if (m_Capturing)
    {
        m_CaptureNesting = std::max(m_CaptureNesting, list->Nesting());
        m_CaptureChildren.push_back(list);
    }
    WriteCommand(WorkerCommand::CallDisplayList);
    m_Writer.Write(list);
    for (int kind = 0; kind < kPatchKindCount; ++kind)
    {
        const uint32_t bytes = list->PatchGroupBytes(ParameterPatchKind(kind));
        if (bytes == 0)
            continue;
        auto* values = static_cast<uint8_t*>(m_Writer.Stream().ReserveWrite(bytes, 4));
        list->ResolvePatchGroup(ParameterPatchKind(kind), properties, GetBuiltinParamValues(), values);
    }
    const DisplayListState& state = list->State();
    if (state.shadersSet)
        std::copy(std::begin(state.stageActive), std::end(state.stageActive),
                  std::begin(CurrentSlot().state.stageActive));
    SetStencilReferenceBits(state.stencilReferenceBits);
}

void GfxDeviceClient::ClearTarget(uint32_t clearFlags, const float color[4], float depth, int stencil)
{
    if (m_FrameStats.current.active)
        MarkActiveSurfaces(ClientRenderSurface::kCleared, (clearFlags & 1u) != 0, (clearFlags & 6u) != 0);
    EncodeClearTarget(clearFlags, color, depth, stencil);
}

void GfxDeviceClient::SetInvertedCulling(bool inverted)
{
    m_InvertedCulling = inverted;
    EncodeSetInvertedCulling(inverted);
}

void GfxDeviceClient::SetForceCullMode(int32_t cullMode)
{
    m_ForcedCullMode = cullMode;
    EncodeSetForceCullMode(cullMode);
}

void GfxDeviceClient::UpdateBufferData(GfxBuffer* buffer, int32_t usage, int32_t option, int64_t size, const void* data,
                                       uint32_t flags)
{
    if (buffer == nullptr || size < 0 || static_cast<uint64_t>(size) > UINT32_MAX)
    {
        ErrorString("UpdateBufferData: the data does not fit a device command");
        return;
    }
    buffer->usage = usage;
    buffer->option = option;
    buffer->size = size;
    const uint32_t hasData = data != nullptr ? 1u : 0u;
    WriteCommand(WorkerCommand::UpdateBufferData);
    m_Writer.Write(UpdateBufferDataArgs{static_cast<ThreadedBuffer*>(buffer), usage, option,
                                        static_cast<uint64_t>(size), flags, hasData});
    if (hasData != 0)
        m_Writer.WriteBlock(data, static_cast<uint32_t>(size), (flags & 1u) != 0);
    m_Writer.Publish();
}

void* GfxDeviceClient::BeginBufferWrite(GfxBuffer* /*buffer*/, int64_t offset, int64_t size)
{
    if (offset < 0 || size < 0 || static_cast<uint64_t>(size) > UINT32_MAX)
        return nullptr;
    m_WriteOffset = offset;
    m_WriteScratch.resize(static_cast<size_t>(size));
    return m_WriteScratch.data();
}

void GfxDeviceClient::EndBufferWrite(GfxBuffer* buffer, int64_t bytesWritten)
{
    const auto size =
        static_cast<uint32_t>(std::clamp<int64_t>(bytesWritten, 0, static_cast<int64_t>(m_WriteScratch.size())));
    WriteCommand(WorkerCommand::WriteBuffer);
    m_Writer.Write(WriteBufferArgs{static_cast<ThreadedBuffer*>(buffer), static_cast<uint64_t>(m_WriteOffset), size});
    m_Writer.WriteBlock(m_WriteScratch.data(), size);
    m_Writer.Publish();
}

void GfxDeviceClient::DeleteBuffer(GfxBuffer* buffer)
{
    if (buffer == nullptr)
        return;
    m_CaptureOneShot |= m_Capturing;
    EncodeDeleteBuffer(buffer);
}

VertexDeclaration* GfxDeviceClient::LookupVertexDeclaration(const VertexDeclarationKey& layout)
{
    return m_Declarations.GetVertexDeclaration(layout);
}

RenderSurfaceBase* GfxDeviceClient::GetActiveColorSurface(int32_t index) const
{
    return index >= 0 && index < m_ActiveColorCount ? m_ActiveColor[index] : nullptr;
}

RenderSurfaceBase* GfxDeviceClient::GetRealRenderSurface(RenderSurfaceBase* surface)
{
    return surface ? AsClientSurface(surface)->real : nullptr;
}

size_t GfxDeviceClient::RenderSurfaceRecordSize(bool /*isColor*/) const
{
    return sizeof(ClientRenderSurface);
}

void GfxDeviceClient::DeallocRenderSurface(RenderSurfaceBase* surface)
{
    if (surface == nullptr || m_Surfaces.IsBackBuffer(surface))
        return;
    m_CaptureOneShot |= m_Capturing;
    EncodeDeallocRenderSurface(surface);
}

bool GfxDeviceClient::CreateColorSurfaceStorage(RenderSurfaceBase* surface, int32_t format)
{
    m_CaptureOneShot |= m_Capturing;
    EncodeCreateColorSurfaceStorage(surface, format);
    return true;
}

bool GfxDeviceClient::CreateDepthSurfaceStorage(RenderSurfaceBase* surface, int32_t depthFormat)
{
    m_CaptureOneShot |= m_Capturing;
    EncodeCreateDepthSurfaceStorage(surface, depthFormat);
    return true;
}

void GfxDeviceClient::SetRenderTargets(const RenderTargetSetup& setup)
{
    const int32_t count = std::clamp(setup.colorCount, 0, static_cast<int32_t>(kMaxColorRenderTargets));
    if (m_FrameStats.current.active)
        MarkSwitchedAwaySurfaces(setup.color, count, setup.depth);
    for (int32_t i = 0; i < kMaxColorRenderTargets; ++i)
        m_ActiveColor[i] = i < count ? setup.color[i] : nullptr;
    m_ActiveDepth = setup.depth;
    m_ActiveColorCount = count;
    const RenderSurfaceBase* color = m_ActiveColor[0];
    if (color != nullptr && color->isBackBuffer == 0 && m_ActiveDepth != nullptr &&
        (m_ActiveDepth->width != color->width || m_ActiveDepth->height != color->height))
        ErrorString("Dimensions of color surface does not match dimensions of depth surface");
    EncodeSetRenderTargets(setup);
}

void GfxDeviceClient::SetBackBufferSurfaces(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    if (color == nullptr || depth == nullptr)
        return;
    *m_Surfaces.backBufferColor = *color;
    *m_Surfaces.backBufferDepth = *depth;
    m_Surfaces.backBufferColor->isBackBuffer = 1;
    m_Surfaces.backBufferDepth->isBackBuffer = 1;
}

void GfxDeviceClient::BeginFrame()
{
    m_InsideFrame = true;
    if (m_PresentPending)
    {
        if (!m_Worker->HasStopped())
            m_Worker->PresentSemaphore().WaitForSignal();
        m_PresentPending = false;
    }
    EncodeBeginFrame();
    m_FrameToken = m_Concrete->GetFrameToken();
}

void GfxDeviceClient::EndFrame()
{
    if (!m_InsideFrame)
        return;
    m_InsideFrame = false;
    EncodeEndFrame();
    // With graphics jobs the look-ups may still run on job threads: the merge waits for a quiet point.
    if (!GraphicsJobsEnabled())
        CommitPendingVertexDeclarations();
}

void GfxDeviceClient::PresentFrameOnWorker(int32_t* frameInfo)
{
    // The next BeginFrame waits for this present, which a capture would hold back.
    if (RefusedWhileCapturing("PresentFrame"))
        return;
    ClearBackBufferUsageMarks();
    const bool wasPending = m_PresentPending;
    m_PresentPending = true;
    ++m_PresentCounter;
    WriteCommand(WorkerCommand::PresentFrame);
    m_Writer.Write(PresentFrameArgs{static_cast<uint8_t>(wasPending ? 0 : 1),
                                    static_cast<uint8_t>(frameInfo != nullptr ? 1 : 0),
                                    {0, 0},
                                    m_PresentCounter});
    if (frameInfo != nullptr)
        m_Writer.Write(*frameInfo);
    m_Writer.Publish();
}

uint32_t GfxDeviceClient::InsertCPUFence()
{
    WriteCommand(WorkerCommand::InsertCPUFence);
    m_Writer.Publish();
    m_LastFence = NextCPUFence(m_LastFence);
    return m_LastFence;
}

void GfxDeviceClient::WaitOnCPUFence(uint32_t fence)
{
    if (RefusedWhileCapturing("WaitOnCPUFence"))
        return;
    if (static_cast<int32_t>(fence - m_LastFence) > 0)
    {
        ErrorString("CPU fence is invalid or very old!");
        return;
    }
    while (static_cast<int32_t>(fence - m_Worker->CompletedFence()) > 0 && !m_Worker->HasStopped())
        m_Worker->FenceSemaphore().WaitForSignal();
}

void GfxDeviceClient::BindDeviceToCallingThread()
{
    if (RefusedWhileCapturing("BindDeviceToCallingThread"))
        return;
    if (m_HandOverDepth++ > 0)
        return;
    WriteCommand(WorkerCommand::UnbindDeviceFromCallingThread);
    m_Writer.Publish();
    WaitForReply();
    m_Concrete->BindDeviceToCallingThread();
    SetExecutingDeviceThread();
}

void GfxDeviceClient::UnbindDeviceFromCallingThread()
{
    if (RefusedWhileCapturing("UnbindDeviceFromCallingThread"))
        return;
    if (m_HandOverDepth <= 0 || --m_HandOverDepth > 0)
        return;
    m_Concrete->UnbindDeviceFromCallingThread();
    WriteCommand(WorkerCommand::BindDeviceToCallingThread);
    m_Writer.Publish();
    WaitForReply();
}

void GfxDeviceClient::ImmediateEnd()
{
    BeforeDrawCall();
    EncodeImmediateEnd();
}

void GfxDeviceClient::BeginFrameStats()
{
    ClearBackBufferUsageMarks();
    GfxDeviceBase::BeginFrameStats();
    WriteCommand(WorkerCommand::BeginFrameStats);
}

void GfxDeviceClient::EndFrameStats()
{
    GfxDeviceBase::EndFrameStats();
    WriteCommand(WorkerCommand::EndFrameStats);
}

void GfxDeviceClient::SynchronizeFrameStats()
{
    m_Worker->CopyStatistics(m_FrameStats.current);
    WriteCommand(WorkerCommand::SynchronizeFrameStats);
    m_Writer.Publish();
}

void GfxDeviceClient::GetComputeBufferData(int32_t buffer, void* data, int32_t size)
{
    if (size > 0 && data != nullptr)
        EncodeGetComputeBufferData(buffer, data, size);
}

void GfxDeviceClient::SetRandomWriteTargetTexture(int32_t index, TextureID texture)
{
    m_HasRandomWriteTargets = true;
    EncodeSetRandomWriteTargetTexture(index, texture);
}

void GfxDeviceClient::SetRandomWriteTargetBuffer(int32_t index, int32_t buffer)
{
    m_HasRandomWriteTargets = true;
    EncodeSetRandomWriteTargetBuffer(index, buffer);
}

bool GfxDeviceClient::HasRandomWriteTargets() const
{
    const GraphicsCaps* caps = GraphicsCapsInstance();
    return m_HasRandomWriteTargets && caps != nullptr && caps->hasComputeShaders;
}

void GfxDeviceClient::ClearRandomWriteTargets()
{
    m_HasRandomWriteTargets = false;
    EncodeClearRandomWriteTargets();
}

DynamicVBO* GfxDeviceClient::CreateDynamicVertexBuffer()
{
    return new ThreadedDynamicVBO(*this);
}

void GfxDeviceClient::ReleaseThreadShared(ThreadSharedObject* object)
{
    if (object != nullptr)
        EncodeReleaseThreadShared(object);
}

void GfxDeviceClient::ReleaseSharedTextureData(ThreadSharedObject* object)
{
    if (object != nullptr)
        EncodeReleaseSharedTextureData(object);
}

void GfxDeviceClient::ReleaseAsyncCommandArg(ThreadSharedObject* object)
{
    if (object != nullptr)
        EncodeReleaseAsyncCommandArg(object);
}

void GfxDeviceClient::CopyRenderSurfaceRecord(RenderSurfaceBase* destination, const RenderSurfaceBase* source)
{
    if (destination == nullptr || source == nullptr)
        return;
    *destination = *source;
    AsClientSurface(destination)->usageMark = AsClientSurface(source)->usageMark;
    EncodeCopyRenderSurfaceRecord(destination, source);
}

void GfxDeviceClient::AliasSurfaceTexture(RenderSurfaceBase* surface, TextureID source)
{
    if (surface == nullptr)
        return;
    EncodeAliasSurfaceTexture(surface, source);
}

template <class Query> void* GfxDeviceClient::AskConcreteDevice(Query query) const
{
    // The hand-over waits for the render thread, so a capture cannot ask.
    if (m_Capturing)
        return nullptr;
    auto& client = const_cast<GfxDeviceClient&>(*this);
    client.BindDeviceToCallingThread();
    void* native = query(*m_Concrete);
    client.UnbindDeviceFromCallingThread();
    return native;
}

void* GfxDeviceClient::GetNativeDevicePointer() const
{
    return AskConcreteDevice([](GfxDevice& device) { return device.GetNativeDevicePointer(); });
}

void* GfxDeviceClient::GetNativeTexturePointer(TextureID texture) const
{
    return AskConcreteDevice([texture](GfxDevice& device) { return device.GetNativeTexturePointer(texture); });
}

void* GfxDeviceClient::GetNativeBufferPointer(GfxBuffer* buffer) const
{
    // The handle is filled by the time the render thread hands the device over.
    return AskConcreteDevice(
        [buffer](GfxDevice& device)
        { return device.GetNativeBufferPointer(buffer ? static_cast<ThreadedBuffer*>(buffer)->real : nullptr); });
}

void* GfxDeviceClient::GetNativeComputeBufferPointer(int32_t bufferId) const
{
    return AskConcreteDevice([bufferId](GfxDevice& device) { return device.GetNativeComputeBufferPointer(bufferId); });
}

void GfxDeviceClient::SetActiveContext(void* nativeContext)
{
    if (RefusedWhileCapturing("SetActiveContext"))
        return;
    WriteCommand(WorkerCommand::SetActiveContext);
    m_Writer.Write(SetActiveContextArgs{nativeContext, AsClientSurface(m_Surfaces.backBufferColor),
                                        AsClientSurface(m_Surfaces.backBufferDepth)});
    m_Writer.Publish();
    WaitForReply();
}

void GfxDeviceClient::CopyStateFrom(const GfxDevice& other)
{
    if (&other == this)
        return;
    GfxDeviceBase::CopyStateFrom(other);
    std::fill(std::begin(m_ActiveColor), std::end(m_ActiveColor), nullptr);
    m_ActiveDepth = nullptr;
    m_ActiveColorCount = 0;
    m_SRGBWrite = other.GetSRGBWrite();
}

bool GfxDeviceClient::HandleInvalidState()
{
    if (m_Concrete->IsValidState())
        return true;
    // The recovery needs the device on this thread, which a capture cannot hand over.
    if (RefusedWhileCapturing("HandleInvalidState"))
        return false;
    EndAllGeometryJobs();
    const bool wasInsideFrame = IsInsideFrame();
    if (wasInsideFrame)
        EndFrame();
    BindDeviceToCallingThread();
    const bool recovered = m_Concrete->HandleInvalidState();
    UnbindDeviceFromCallingThread();
    if (wasInsideFrame && recovered)
        BeginFrame();
    return recovered;
}
