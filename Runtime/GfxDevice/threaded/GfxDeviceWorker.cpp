#include "Runtime/GfxDevice/threaded/GfxDeviceWorker.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/ThreadedRingBuffer.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/GfxDevice/GfxThreadableDevice.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/ShaderPropertySheet.h"
#include "Runtime/GfxDevice/threaded/ClientRenderSurface.h"
#include "Runtime/GfxDevice/threaded/GfxCommandStream.h"
#include "Runtime/GfxDevice/threaded/ThreadedBuffer.h"
#include "Runtime/GfxDevice/threaded/ThreadedDisplayList.h"
#include "Runtime/GfxDevice/threaded/ThreadedVertexDeclaration.h"

namespace
{
GfxBuffer* RealBuffer(ThreadedBuffer* proxy)
{
    return proxy != nullptr ? proxy->real : nullptr;
}

// Null for a command without a label; the client always ends a label with its zero.
const char* ReadLabel(GfxCommandReader& reader, uint32_t length)
{
    return length != 0 ? static_cast<const char*>(reader.ReadInline(length)) : nullptr;
}
} // namespace

GfxDeviceWorker::GfxDeviceWorker(ThreadedRingBuffer& mainStream) : m_MainStream(mainStream)
{
    m_PresentSemaphore.Create();
    m_FenceSemaphore.Create();
    m_ReplySemaphore.Create();
}

GfxDeviceWorker::~GfxDeviceWorker()
{
    if (m_Thread != nullptr)
    {
        m_Thread->Join(1);
        m_Thread.reset();
    }
    while (m_Depth > 0)
        PopDisplayList();
    if (m_RealDevice != nullptr)
    {
        SetExecutingDeviceThread();
        DestroyExecutingDevice();
        m_RealDevice = nullptr;
    }
}

bool GfxDeviceWorker::StartDevice(GfxDevice* device, bool threaded)
{
    m_RealDevice = device;
    RegisterExecutingDevice(device);
    if (!threaded)
        return true;
    m_Thread = std::make_unique<EngineThread>();
    m_Thread->SetName(kThreadName);
    m_Thread->SetTempAllocatorSize(kThreadTempAllocatorSize);
    device->UnbindDeviceFromCallingThread();
    if (!m_Thread->Start(&ThreadEntry, this))
    {
        m_Thread.reset();
        device->BindDeviceToCallingThread();
        DestroyExecutingDevice();
        m_RealDevice = nullptr;
        return false;
    }
    m_Thread->ChangePriority(EngineThread::kNormalPriority);
    return true;
}

void* GfxDeviceWorker::ThreadEntry(void* object)
{
    auto* worker = static_cast<GfxDeviceWorker*>(object);
    worker->m_RealDevice->BindDeviceToCallingThread();
    SetExecutingDeviceThread();
    if (worker->m_RealDevice->IsThreadable())
        static_cast<GfxThreadableDevice*>(worker->m_RealDevice)->OnRenderThreadChanged(true);
    worker->CommandLoop();
    return nullptr;
}

void GfxDeviceWorker::CommandLoop()
{
    uint32_t executed = 0;
    while (!m_Quit)
    {
        if (!ExecuteNextCommand(CurrentStream()))
        {
            Stop();
            DiscardStream();
            return;
        }
        if (++executed % kPublishInterval == 0)
            m_MainStream.ReleaseReadData();
    }
}

void GfxDeviceWorker::Stop()
{
    {
        // Programs asked for now would never be made: their callers get none.
        ScopedMutexLock lock(m_RequestLock);
        m_RequestsClosed = true;
        for (ProgramRequest* request : m_Requests)
            request->done.Signal();
        m_Requests.clear();
    }
    m_Stopped.store(true, std::memory_order_release);
    m_ReplySemaphore.Signal();
    m_FenceSemaphore.Signal();
    m_PresentSemaphore.Signal();
}

// A writer blocked on a full ring must get room even though nothing can be parsed any more: the bytes
// are consumed unread until the client says it wrote its last.
void GfxDeviceWorker::DiscardStream()
{
    while (!m_StreamReleased.load(std::memory_order_acquire))
    {
        if (m_MainStream.ReserveRead(4) == nullptr)
            return;
        m_MainStream.ReleaseReadData();
    }
}

void GfxDeviceWorker::ReleaseStoppedStream()
{
    m_StreamReleased.store(true, std::memory_order_release);
    m_MainStream.ReserveWrite(4);
    m_MainStream.SubmitWrites();
}

bool GfxDeviceWorker::EnqueueProgramRequest(ProgramRequest* request)
{
    ScopedMutexLock lock(m_RequestLock);
    if (m_RequestsClosed)
        return false;
    m_Requests.push_back(request);
    return true;
}

void GfxDeviceWorker::CreatePendingPrograms()
{
    std::vector<ProgramRequest*> requests;
    {
        ScopedMutexLock lock(m_RequestLock);
        requests.swap(m_Requests);
    }
    for (ProgramRequest* request : requests)
    {
        const GpuProgramSource source{request->source.data(), request->source.size()};
        request->result = m_RealDevice->CreateGpuProgram(request->type, source, *request->output);
        request->done.Signal();
    }
}

void GfxDeviceWorker::CopyStatistics(GfxDeviceStats& out)
{
    ScopedMutexLock lock(m_StatsLock);
    out = m_StatsCopy;
}

void GfxDeviceWorker::ExecuteDrawBuffers(GfxCommandReader& reader)
{
    const DrawBuffersArgs args = reader.Read<DrawBuffersArgs>();
    m_Streams.resize(static_cast<size_t>(std::max(args.streamCount, 0)));
    for (VertexStreamSource& stream : m_Streams)
    {
        const VertexStreamSource& sent = reader.Read<VertexStreamSource>();
        stream = {RealBuffer(static_cast<ThreadedBuffer*>(sent.buffer)), sent.stride};
    }
    const uint32_t rangeCount = static_cast<uint32_t>(std::max(args.rangeCount, 0));
    const auto* ranges = static_cast<const DrawBuffersRange*>(reader.ReadInline(rangeCount * sizeof(DrawBuffersRange)));
    if (reader.Failed())
        return;
    m_RealDevice->DrawBuffers(RealBuffer(args.indexBuffer), m_Streams.data(), args.streamCount,
                              rangeCount != 0 ? ranges : nullptr, args.rangeCount,
                              ResolveVertexDeclaration(*m_RealDevice, args.declaration),
                              static_cast<uint32_t>(args.channelMask));
    reader.Publish();
}

void GfxDeviceWorker::ExecuteWriteBuffer(GfxCommandReader& reader)
{
    const WriteBufferArgs args = reader.Read<WriteBufferArgs>();
    const void* data = reader.ReadBlock(static_cast<uint32_t>(args.size), false, m_TempBlock);
    if (reader.Failed())
        return;
    GfxBuffer* buffer = RealBuffer(args.buffer);
    // The block is consumed before the check so that the stream stays in step.
    const uint64_t bufferSize = buffer != nullptr ? static_cast<uint64_t>(buffer->size) : 0;
    if (buffer == nullptr || args.offset > bufferSize || args.size > bufferSize || args.offset + args.size > bufferSize)
    {
        ReportMessage("Illegal offset/size in BeginBufferWrite()", 0, "", 1608, kLogError, 0);
        return;
    }
    void* target =
        m_RealDevice->BeginBufferWrite(buffer, static_cast<int64_t>(args.offset), static_cast<int64_t>(args.size));
    if (target != nullptr && args.size != 0)
        std::memcpy(target, data, args.size);
    m_RealDevice->EndBufferWrite(buffer, static_cast<int64_t>(args.size));
}

void GfxDeviceWorker::ExecuteSetRenderTargets(GfxCommandReader& reader)
{
    RenderTargetSetup setup = reader.Read<RenderTargetSetup>();
    if (reader.Failed())
        return;
    const int32_t count = std::clamp(setup.colorCount, 0, static_cast<int32_t>(kMaxColorRenderTargets));
    for (int32_t i = 0; i < count; ++i)
    {
        ClientRenderSurface* proxy = AsClientSurface(setup.color[i]);
        setup.color[i] =
            proxy != nullptr && proxy->real != nullptr ? proxy->real : m_RealDevice->GetBackBufferColorSurface();
    }
    ClientRenderSurface* depth = AsClientSurface(setup.depth);
    setup.depth = depth != nullptr && depth->real != nullptr ? depth->real : m_RealDevice->GetBackBufferDepthSurface();
    m_RealDevice->SetRenderTargetsWithSelectors(setup);
    reader.Publish();
}

void GfxDeviceWorker::ExecuteSurfaceStorage(GfxCommandReader& reader, bool color)
{
    ClientRenderSurface* proxy = reader.Read<ClientRenderSurface*>();
    const int32_t format = reader.Read<int32_t>();
    if (reader.Failed())
        return;
    RenderSurfaceBase* real = proxy->real;
    std::memcpy(static_cast<void*>(real), &proxy->desc, sizeof(RenderSurfaceBase));
    const bool created = color ? m_RealDevice->CreateColorSurfaceStorage(real, format)
                               : m_RealDevice->CreateDepthSurfaceStorage(real, format);
    if (!created)
    {
        real->flags |= kSurfaceCreateNoStorage;
        proxy->desc.flags |= kSurfaceCreateNoStorage;
    }
    reader.Publish();
}

void GfxDeviceWorker::ExecuteSetShaders(GfxCommandReader& reader)
{
    const ShaderStagesArgs args = reader.Read<ShaderStagesArgs>();
    const uint8_t* values[kShaderStageCount] = {};
    for (int stage = 0; stage < kShaderStageCount; ++stage)
    {
        if (args.programs[stage] == nullptr)
            continue;
        const uint32_t size = reader.Read<uint32_t>();
        const auto* inPlace = static_cast<const uint8_t*>(reader.ReadInline(size));
        if (reader.Failed())
            return;
        // A later stage's read may wait for the client and give the ring back up to here, so each
        // stage's values are kept off the ring until the device has taken them.
        std::vector<uint8_t>& kept = m_StageValues[stage];
        kept.assign(inPlace, inPlace + size);
        values[stage] = size != 0 ? kept.data() : inPlace;
    }
    if (m_RealDevice->IsThreadable())
        static_cast<GfxThreadableDevice*>(m_RealDevice)->SetShadersThreadable(args.programs, args.parameters, values);
}

void GfxDeviceWorker::ExecuteTextureUpload(GfxCommandReader& reader, WorkerCommand command)
{
    GfxDevice& device = *m_RealDevice;
    const auto block = [&](int32_t size, uint32_t uploadFlags) -> const uint8_t*
    {
        const bool byReference = (uploadFlags & kUploadDataByReference) != 0;
        const auto bytes = static_cast<uint32_t>(std::max(size, 0));
        const void* data = reader.ReadBlock(bytes, byReference, m_TempBlock);
        return byReference || bytes != 0 ? static_cast<const uint8_t*>(data) : nullptr;
    };
    switch (command)
    {
    case WorkerCommand::UploadTexture2D:
    {
        const UploadTexture2DArgs a = reader.Read<UploadTexture2DArgs>();
        const uint8_t* data = block(a.dataSize, a.uploadFlags);
        if (reader.Failed())
            break;
        device.UploadTexture2D(static_cast<TextureID>(a.texture),
                               TextureUpload2DDesc{TextureDimension(a.dimension), data, a.dataSize, a.width, a.height,
                                                   a.format, a.mipCount, a.uploadFlags, a.usageMode, a.colorSpace});
        break;
    }
    case WorkerCommand::UploadTextureSubData2D:
    {
        const UploadTextureSubData2DArgs a = reader.Read<UploadTextureSubData2DArgs>();
        const uint8_t* data = block(a.dataSize, 0);
        if (reader.Failed())
            break;
        device.UploadTextureSubData2D(static_cast<TextureID>(a.texture), data, a.dataSize, a.mip, a.x, a.y, a.width,
                                      a.height, a.format, a.colorSpace);
        break;
    }
    case WorkerCommand::UploadTextureCube:
    {
        const UploadTextureCubeArgs a = reader.Read<UploadTextureCubeArgs>();
        const uint8_t* data = block(a.dataSize, a.uploadFlags);
        if (reader.Failed())
            break;
        device.UploadTextureCube(static_cast<TextureID>(a.texture), data, a.dataSize, a.faceDataSize, a.size, a.format,
                                 a.mipCount, a.uploadFlags, a.colorSpace);
        break;
    }
    case WorkerCommand::UploadTexture2DArray:
    {
        const UploadTexture2DArrayArgs a = reader.Read<UploadTexture2DArrayArgs>();
        const auto flags = static_cast<uint32_t>(a.flags >> 32);
        const int64_t bytes = a.elementSize * a.elementCount;
        const uint8_t* data = block(static_cast<int32_t>(bytes), flags);
        if (reader.Failed())
            break;
        device.UploadTexture2DArray(static_cast<TextureID>(a.texture), data, bytes, a.elementSize, a.width, a.height,
                                    a.elementCount, a.format, a.mipCount, flags);
        break;
    }
    case WorkerCommand::UploadTextureCubeArray:
    {
        const UploadTextureCubeArrayArgs a = reader.Read<UploadTextureCubeArrayArgs>();
        const auto flags = static_cast<uint32_t>(a.flags);
        const int64_t bytes = a.faceDataSize * a.cubeCount * kCubeArrayFaces;
        const uint8_t* data = block(static_cast<int32_t>(bytes), flags);
        if (reader.Failed())
            break;
        device.UploadTextureCubeArray(static_cast<TextureID>(a.texture), data, bytes, a.faceDataSize, a.faceSize,
                                      a.cubeCount, a.format, a.mipCount, flags);
        break;
    }
    default:
    {
        const UploadTexture3DArgs a = reader.Read<UploadTexture3DArgs>();
        const uint8_t* data = block(a.dataSize, a.uploadFlags);
        if (reader.Failed())
            break;
        device.UploadTexture3D(static_cast<TextureID>(a.texture), data, a.dataSize, a.width, a.height, a.depth,
                               a.format, a.mipCount, a.uploadFlags);
        break;
    }
    }
    reader.Publish();
    // Uploads are rare and large: their streamed copy is not kept for the next command.
    std::vector<uint8_t>().swap(m_TempBlock);
}

bool GfxDeviceWorker::PushDisplayList(ThreadedDisplayList* list)
{
    if (m_Depth >= kMaxDisplayListDepth)
    {
        ErrorString("Display lists nest deeper than the render thread replays");
        return false;
    }
    // A call read from inside a list holds no reference of its own: its list keeps the callee alive.
    if (m_Depth > 0)
        list->AddReference();
    m_ReplayLists[m_Depth] = list;
    m_ReplayStreams[m_Depth].CreateReadOnly(const_cast<uint8_t*>(list->Bytes().data()),
                                            static_cast<uint32_t>(list->Bytes().size()));
    ++m_Depth;
    return true;
}

void GfxDeviceWorker::PopDisplayList()
{
    --m_Depth;
    m_ReplayStreams[m_Depth].Destroy();
    m_ReplayLists[m_Depth]->Release();
    m_ReplayLists[m_Depth] = nullptr;
}

bool GfxDeviceWorker::ExecuteNextCommand(ThreadedRingBuffer& stream)
{
    GfxCommandReader reader(stream, m_Depth > 0);
    const void* idCell = stream.ReserveRead(4);
    if (idCell == nullptr)
        return false;
    uint32_t id = 0;
    std::memcpy(&id, idCell, sizeof(id));

    using Decoder = bool (GfxDeviceWorker::*)(GfxCommandReader&);
    static constexpr auto kDecoders = []
    {
        std::array<Decoder, kLastWorkerCommand - kFirstWorkerCommand + 1> decoders{};
#define GFX_WORKER_COMMAND(Name, Id) decoders[Id - kFirstWorkerCommand] = &GfxDeviceWorker::Decode##Name;
#include "Runtime/GfxDevice/GfxDeviceOperations.def"
#undef GFX_WORKER_COMMAND
        return decoders;
    }();
    const Decoder decoder =
        id >= kFirstWorkerCommand && id <= kLastWorkerCommand ? kDecoders[id - kFirstWorkerCommand] : nullptr;
    if (decoder == nullptr)
    {
        // Without a decoder the payload's length is unknown, so nothing after this id can be read.
        ReportMessage(FormatToString("Gfx command not handled: %d (Last command: %d)", static_cast<int>(id),
                                     static_cast<int>(m_LastCommand))
                          .c_str(),
                      0, "", 2069, kLogError, 0);
        return false;
    }
    if (!(this->*decoder)(reader))
        return false;
    if (reader.Failed())
    {
        ErrorString(FormatToString("Gfx command %d is cut short: its data is not in the stream (Last command: %d)",
                                   static_cast<int>(id), static_cast<int>(m_LastCommand))
                        .c_str());
        return false;
    }
    m_LastCommand = id;
    return true;
}

bool GfxDeviceWorker::DecodeClearTarget(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    const ClearTargetArgs& args = reader.Read<ClearTargetArgs>();
    device.ClearTarget(args.flags, args.color, args.depth, args.stencil);
    reader.Publish();
    return true;
}

bool GfxDeviceWorker::DecodeCreateBlendState(GfxCommandReader& reader)
{
    ExecuteStateCommand(WorkerCommand::CreateBlendState, reader);
    return true;
}

bool GfxDeviceWorker::DecodeCreateDepthState(GfxCommandReader& reader)
{
    ExecuteStateCommand(WorkerCommand::CreateDepthState, reader);
    return true;
}

bool GfxDeviceWorker::DecodeCreateStencilState(GfxCommandReader& reader)
{
    ExecuteStateCommand(WorkerCommand::CreateStencilState, reader);
    return true;
}

bool GfxDeviceWorker::DecodeCreateRasterState(GfxCommandReader& reader)
{
    ExecuteStateCommand(WorkerCommand::CreateRasterState, reader);
    return true;
}

bool GfxDeviceWorker::DecodeSetTextures(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    const int32_t stage = reader.Read<int32_t>();
    const int32_t count = reader.Read<int32_t>();
    const auto* bindings =
        static_cast<const TextureBinding*>(reader.ReadInline(static_cast<uint32_t>(count) * sizeof(TextureBinding)));
    if (reader.Failed())
        return true;
    device.SetTextures(stage, count, bindings);
    return true;
}

bool GfxDeviceWorker::DecodeCreateColorSurfaceStorage(GfxCommandReader& reader)
{
    ExecuteSurfaceStorage(reader, true);
    return true;
}

bool GfxDeviceWorker::DecodeCreateDepthSurfaceStorage(GfxCommandReader& reader)
{
    ExecuteSurfaceStorage(reader, false);
    return true;
}

bool GfxDeviceWorker::DecodeSetRenderTargets(GfxCommandReader& reader)
{
    ExecuteSetRenderTargets(reader);
    return true;
}

bool GfxDeviceWorker::DecodeDrawBuffers(GfxCommandReader& reader)
{
    ExecuteDrawBuffers(reader);
    return true;
}

bool GfxDeviceWorker::DecodeDynamicVBOChunk(GfxCommandReader& reader)
{
    ExecuteDynamicVBOChunk(reader);
    return true;
}

bool GfxDeviceWorker::DecodeDynamicVBODraw(GfxCommandReader& reader)
{
    ExecuteDynamicVBODraw(reader);
    return true;
}

bool GfxDeviceWorker::DecodeGetComputeBufferData(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    const int32_t buffer = reader.Read<int32_t>();
    const uint64_t size = reader.Read<uint64_t>();
    void* destination = reader.Read<void*>();
    if (reader.Failed())
        return true;
    device.GetComputeBufferData(buffer, destination, static_cast<int32_t>(size));
    reader.Publish();
    m_ReplySemaphore.Signal();
    return true;
}

bool GfxDeviceWorker::DecodeCreateComputeBuffer(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    const int32_t bufferId = reader.Read<int32_t>();
    const auto count = static_cast<int32_t>(reader.Read<uint64_t>());
    const auto stride = static_cast<int32_t>(reader.Read<uint64_t>());
    device.CreateComputeBuffer(bufferId, count, stride, static_cast<uint32_t>(reader.Read<int32_t>()));
    return true;
}

bool GfxDeviceWorker::DecodeCreateComputeProgram(GfxCommandReader& reader)
{
    ExecuteComputeCommand(WorkerCommand::CreateComputeProgram, reader);
    return true;
}

bool GfxDeviceWorker::DecodeDestroyComputeProgram(GfxCommandReader& reader)
{
    ExecuteComputeCommand(WorkerCommand::DestroyComputeProgram, reader);
    return true;
}

bool GfxDeviceWorker::DecodeResolveComputeProgramResources(GfxCommandReader& reader)
{
    ExecuteComputeCommand(WorkerCommand::ResolveComputeProgramResources, reader);
    return true;
}

bool GfxDeviceWorker::DecodeCreateComputeConstantBuffers(GfxCommandReader& reader)
{
    ExecuteComputeCommand(WorkerCommand::CreateComputeConstantBuffers, reader);
    return true;
}

bool GfxDeviceWorker::DecodeDestroyComputeConstantBuffers(GfxCommandReader& reader)
{
    ExecuteComputeCommand(WorkerCommand::DestroyComputeConstantBuffers, reader);
    return true;
}

bool GfxDeviceWorker::DecodeUpdateComputeResources(GfxCommandReader& reader)
{
    ExecuteComputeCommand(WorkerCommand::UpdateComputeResources, reader);
    return true;
}

bool GfxDeviceWorker::DecodeSetComputeProgram(GfxCommandReader& reader)
{
    ExecuteComputeCommand(WorkerCommand::SetComputeProgram, reader);
    return true;
}

bool GfxDeviceWorker::DecodeDispatchComputeProgram(GfxCommandReader& reader)
{
    ExecuteComputeCommand(WorkerCommand::DispatchComputeProgram, reader);
    return true;
}

bool GfxDeviceWorker::DecodeDispatchCompute(GfxCommandReader& reader)
{
    ExecuteComputeCommand(WorkerCommand::DispatchCompute, reader);
    return true;
}

bool GfxDeviceWorker::DecodeDispatchComputeIndirect(GfxCommandReader& reader)
{
    ExecuteComputeCommand(WorkerCommand::DispatchComputeIndirect, reader);
    return true;
}

bool GfxDeviceWorker::DecodeImmediateBegin(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    const ImmediateBeginArgs args = reader.Read<ImmediateBeginArgs>();
    uint32_t channels = 0;
    if (args.hasChannels != 0)
        channels = static_cast<uint32_t>(reader.Read<int32_t>());
    device.ImmediateBegin(static_cast<GfxPrimitiveType>(args.topology), args.hasChannels != 0 ? &channels : nullptr);
    return true;
}

bool GfxDeviceWorker::DecodePresentFrame(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    const PresentFrameArgs args = reader.Read<PresentFrameArgs>();
    if (args.onWorker != 0)
    {
        int32_t value = reader.Read<int32_t>();
        device.PresentFrameOnWorker(&value);
    }
    else
        device.PresentFrame();
    reader.Publish();
    if (args.signal != 0)
        m_PresentSemaphore.Signal();
    return true;
}

bool GfxDeviceWorker::DecodeFinishRendering(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    device.FinishRendering();
    reader.Publish();
    m_ReplySemaphore.Signal();
    return true;
}

bool GfxDeviceWorker::DecodeInsertCPUFence(GfxCommandReader& reader)
{
    reader.Publish();
    m_FenceCounter.store(NextCPUFence(m_FenceCounter.load(std::memory_order_relaxed)), std::memory_order_release);
    m_FenceSemaphore.Signal();
    return true;
}

bool GfxDeviceWorker::DecodeReadbackPixels(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    const ReadbackPixelsArgs args = reader.Read<ReadbackPixelsArgs>();
    if (reader.Failed())
        return true;
    *args.result = device.ReadbackPixels(args.x, args.y, args.width, args.height, args.destination) ? 1 : 0;
    reader.Publish();
    m_ReplySemaphore.Signal();
    return true;
}

bool GfxDeviceWorker::DecodeBeginFrameStats(GfxCommandReader& /*reader*/)
{
    GfxDevice& device = *m_RealDevice;
    device.BeginFrameStats();
    m_MainStream.ResetReaderWaitSeconds();
    return true;
}

bool GfxDeviceWorker::DecodeEndFrameStats(GfxCommandReader& /*reader*/)
{
    GfxDevice& device = *m_RealDevice;
    // The render time counts the device's work, not the render thread's waits for commands.
    device.EndFrameStats();
    device.GetFrameStats().renderTime -= static_cast<float>(m_MainStream.GetReaderWaitSeconds());
    return true;
}

bool GfxDeviceWorker::DecodeSynchronizeFrameStats(GfxCommandReader& /*reader*/)
{
    GfxDevice& device = *m_RealDevice;
    ScopedMutexLock lock(m_StatsLock);
    device.GetFrameStats().PrepareForCopy();
    m_StatsCopy = device.GetFrameStats();
    return true;
}

bool GfxDeviceWorker::DecodeSetDepthBiasOffsets(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    const float factor = reader.Read<float>();
    const float units = reader.Read<float>();
    device.SetDepthBiasOffsets(units, factor);
    reader.Publish();
    return true;
}

bool GfxDeviceWorker::DecodeQuit(GfxCommandReader& reader)
{
    m_Quit = true;
    reader.Publish();
    m_ReplySemaphore.Signal();
    return true;
}

bool GfxDeviceWorker::DecodeCreateIndexBuffer(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    ThreadedBuffer* proxy = reader.Read<ThreadedBuffer*>();
    if (reader.Failed())
        return true;
    proxy->real = device.CreateIndexBuffer();
    return true;
}

bool GfxDeviceWorker::DecodeCreateVertexBuffer(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    ThreadedBuffer* proxy = reader.Read<ThreadedBuffer*>();
    if (reader.Failed())
        return true;
    proxy->real = device.CreateVertexBuffer();
    return true;
}

bool GfxDeviceWorker::DecodeDeleteBuffer(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    ThreadedBuffer* proxy = reader.Read<ThreadedBuffer*>();
    if (reader.Failed())
        return true;
    if (proxy->real != nullptr)
        device.DeleteBuffer(proxy->real);
    delete proxy;
    return true;
}

bool GfxDeviceWorker::DecodeUpdateBufferData(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    const UpdateBufferDataArgs args = reader.Read<UpdateBufferDataArgs>();
    const void* data = args.hasData != 0
                           ? reader.ReadBlock(static_cast<uint32_t>(args.size), (args.flags & 1u) != 0, m_TempBlock)
                           : nullptr;
    if (reader.Failed())
        return true;
    if (GfxBuffer* buffer = RealBuffer(args.buffer))
        device.UpdateBufferData(buffer, args.usage, args.mode, static_cast<int64_t>(args.size), data, args.flags);
    return true;
}

bool GfxDeviceWorker::DecodeWriteBuffer(GfxCommandReader& reader)
{
    ExecuteWriteBuffer(reader);
    return true;
}

bool GfxDeviceWorker::DecodeAllocRenderSurface(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    ClientRenderSurface* proxy = reader.Read<ClientRenderSurface*>();
    const bool color = reader.ReadByteCell() != 0;
    if (reader.Failed())
        return true;
    proxy->real = device.AllocRenderSurface(color);
    reader.Publish();
    return true;
}

bool GfxDeviceWorker::DecodeDeallocRenderSurface(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    ClientRenderSurface* proxy = reader.Read<ClientRenderSurface*>();
    if (reader.Failed())
        return true;
    if (proxy->real != nullptr)
        device.DeallocRenderSurface(proxy->real);
    delete proxy;
    reader.Publish();
    return true;
}

bool GfxDeviceWorker::DecodeBindDeviceToCallingThread(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    device.BindDeviceToCallingThread();
    SetExecutingDeviceThread();
    reader.Publish();
    m_ReplySemaphore.Signal();
    return true;
}

bool GfxDeviceWorker::DecodeUnbindDeviceFromCallingThread(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    device.UnbindDeviceFromCallingThread();
    reader.Publish();
    m_ReplySemaphore.Signal();
    return true;
}

bool GfxDeviceWorker::DecodeSetComputeBufferData(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    const int32_t buffer = reader.Read<int32_t>();
    const uint64_t size = reader.Read<uint64_t>();
    m_TempBlock.resize(size);
    if (!reader.ReadStreamed(m_TempBlock.data(), static_cast<uint32_t>(size)))
        return true;
    device.SetComputeBufferData(buffer, m_TempBlock.data(), static_cast<int32_t>(size));
    return true;
}

bool GfxDeviceWorker::DecodeResolveColorSurface(GfxCommandReader& reader)
{
    ExecuteSurfaceTransfer(WorkerCommand::ResolveColorSurface, reader);
    return true;
}

bool GfxDeviceWorker::DecodeDiscardSurfaceContents(GfxCommandReader& reader)
{
    ExecuteSurfaceTransfer(WorkerCommand::DiscardSurfaceContents, reader);
    return true;
}

bool GfxDeviceWorker::DecodeReadbackImage(GfxCommandReader& reader)
{
    ExecuteSurfaceTransfer(WorkerCommand::ReadbackImage, reader);
    return true;
}

bool GfxDeviceWorker::DecodeGrabIntoRenderTexture(GfxCommandReader& reader)
{
    ExecuteSurfaceTransfer(WorkerCommand::GrabIntoRenderTexture, reader);
    return true;
}

bool GfxDeviceWorker::DecodeSetResourceDebugLabel(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    const auto args = reader.Read<DebugLabelArgs<void*>>();
    device.SetResourceDebugLabel(args.object, ReadLabel(reader, args.length));
    return true;
}

bool GfxDeviceWorker::DecodeAsyncUploadTexture(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    const auto texture = reader.Read<uint32_t>();
    auto* request = reader.Read<AsyncUploadRequest*>();
    const auto counter = static_cast<int32_t>(reader.Read<uint64_t>());
    const int32_t bufferSizeMB = reader.Read<int32_t>();
    if (reader.Failed())
        return true;
    device.AsyncUploadTexture(texture, request, counter, bufferSizeMB);
    return true;
}

bool GfxDeviceWorker::DecodeCallDisplayList(GfxCommandReader& reader)
{
    ThreadedDisplayList* list = reader.Read<ThreadedDisplayList*>();
    for (int kind = 0; kind < kPatchKindCount && !reader.Failed(); ++kind)
    {
        const uint32_t bytes = list->PatchGroupBytes(ParameterPatchKind(kind));
        const auto* values = bytes != 0 ? static_cast<const uint8_t*>(reader.ReadInline(bytes)) : nullptr;
        if (values != nullptr)
            list->ApplyPatchGroup(ParameterPatchKind(kind), values);
    }
    if (reader.Failed())
        return true;
    if (!PushDisplayList(list))
        return false;
    return true;
}

bool GfxDeviceWorker::DecodeSetTextureSamplingParams(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    const TextureSamplingArgs& args = reader.Read<TextureSamplingArgs>();
    device.SetTextureSamplingParams(static_cast<TextureID>(args.texture),
                                    TextureSamplingDesc{TextureDimension(args.dimension),
                                                        TextureFilterMode(args.filter), args.wrap, args.anisotropy,
                                                        args.mipBias, args.hasMipMaps != 0, args.compareMode});
    reader.Publish();
    return true;
}

bool GfxDeviceWorker::DecodeSetShadersThreadable(GfxCommandReader& reader)
{
    ExecuteSetShaders(reader);
    return true;
}

bool GfxDeviceWorker::DecodeSetActiveContext(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    const SetActiveContextArgs args = reader.Read<SetActiveContextArgs>();
    if (reader.Failed())
        return true;
    device.SetActiveContext(args.nativeContext);
    args.backBufferColor->real = device.GetBackBufferColorSurface();
    args.backBufferDepth->real = device.GetBackBufferDepthSurface();
    reader.Publish();
    m_ReplySemaphore.Signal();
    return true;
}

bool GfxDeviceWorker::DecodeCopyRenderSurfaceRecord(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    ClientRenderSurface* destination = reader.Read<ClientRenderSurface*>();
    ClientRenderSurface* source = reader.Read<ClientRenderSurface*>();
    if (reader.Failed())
        return true;
    if (destination->real != nullptr && source->real != nullptr)
        device.CopyRenderSurfaceRecord(destination->real, source->real);
    reader.Publish();
    return true;
}

bool GfxDeviceWorker::DecodeAliasSurfaceTexture(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    ClientRenderSurface* proxy = reader.Read<ClientRenderSurface*>();
    const auto source = static_cast<TextureID>(reader.Read<int32_t>());
    if (reader.Failed())
        return true;
    if (RenderSurfaceBase* real = proxy->real)
    {
        std::memcpy(static_cast<void*>(real), &proxy->desc, sizeof(RenderSurfaceBase));
        device.AliasSurfaceTexture(real, source);
    }
    reader.Publish();
    return true;
}

bool GfxDeviceWorker::DecodeApplyShaderPropertiesCopy(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    const auto size = static_cast<uint32_t>(reader.Read<uint64_t>());
    const auto* bytes = static_cast<const uint8_t*>(reader.ReadInline(size));
    if (reader.Failed())
        return true;
    // A view onto the command's bytes, checked against them; it lives while this command is processed.
    ShaderPropertySheet sheet(kMemShader);
    if (sheet.AttachTransferForm(bytes, size))
        device.ApplyShaderPropertiesCopy(sheet);
    return true;
}

bool GfxDeviceWorker::DecodeApplyShaderPropertiesShared(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    const ShaderPropertySheet* sheet = reader.Read<const ShaderPropertySheet*>();
    if (reader.Failed())
        return true;
    device.ApplyShaderPropertiesShared(sheet);
    const_cast<ShaderPropertySheet*>(sheet)->DropReference(kMemShader);
    return true;
}

bool GfxDeviceWorker::DecodeCreateGpuPrograms(GfxCommandReader& /*reader*/)
{
    CreatePendingPrograms();
    return true;
}

bool GfxDeviceWorker::DecodeUpdateConstantBuffer(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    const UpdateConstantBufferArgs args = reader.Read<UpdateConstantBufferArgs>();
    const auto size = static_cast<uint32_t>(args.size);
    const void* data = args.hasData != 0 ? reader.ReadInline(size) : nullptr;
    if (reader.Failed())
        return true;
    device.UpdateConstantBuffer(args.id, static_cast<int32_t>(size), data);
    reader.Publish();
    return true;
}

bool GfxDeviceWorker::DecodeEndAllGeometryJobs(GfxCommandReader& reader)
{
    ExecuteGeometryCommand(WorkerCommand::EndAllGeometryJobs, reader);
    return true;
}

bool GfxDeviceWorker::DecodeEndGeometryJob(GfxCommandReader& reader)
{
    ExecuteGeometryCommand(WorkerCommand::EndGeometryJob, reader);
    return true;
}

bool GfxDeviceWorker::DecodeScheduleGeometryJobs(GfxCommandReader& reader)
{
    ExecuteGeometryCommand(WorkerCommand::ScheduleGeometryJobs, reader);
    return true;
}

bool GfxDeviceWorker::DecodeScheduleDynamicGeometryJobs(GfxCommandReader& reader)
{
    ExecuteGeometryCommand(WorkerCommand::ScheduleDynamicGeometryJobs, reader);
    return true;
}

bool GfxDeviceWorker::DecodeBeginDynamicBatch(GfxCommandReader& reader)
{
    ExecuteGeometryCommand(WorkerCommand::BeginDynamicBatch, reader);
    return true;
}

bool GfxDeviceWorker::DecodeAddDynamicBatchGeometry(GfxCommandReader& reader)
{
    ExecuteGeometryCommand(WorkerCommand::AddDynamicBatchGeometry, reader);
    return true;
}

bool GfxDeviceWorker::DecodeEndDynamicBatch(GfxCommandReader& reader)
{
    ExecuteGeometryCommand(WorkerCommand::EndDynamicBatch, reader);
    return true;
}

bool GfxDeviceWorker::DecodeReleaseThreadShared(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    if (ThreadSharedObject* object = reader.Read<ThreadSharedObject*>())
        device.ReleaseThreadShared(object);
    return true;
}

bool GfxDeviceWorker::DecodeReleaseSharedTextureData(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    if (ThreadSharedObject* object = reader.Read<ThreadSharedObject*>())
        device.ReleaseSharedTextureData(object);
    return true;
}

bool GfxDeviceWorker::DecodeReleaseAsyncCommandArg(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    if (ThreadSharedObject* object = reader.Read<ThreadSharedObject*>())
        device.ReleaseAsyncCommandArg(object);
    return true;
}

bool GfxDeviceWorker::DecodeRegisterNativeTexture(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    const RegisterNativeTextureArgs& args = reader.Read<RegisterNativeTextureArgs>();
    device.RegisterNativeTexture(static_cast<TextureID>(args.texture), args.nativeTexture, args.dimension);
    return true;
}

bool GfxDeviceWorker::DecodeCreateSparseTexture(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    const CreateSparseTextureArgs args = reader.Read<CreateSparseTextureArgs>();
    if (reader.Failed())
        return true;
    const GfxDevice::TileSize tile = device.CreateSparseTexture(static_cast<TextureID>(args.texture), args.width,
                                                                args.height, args.format, args.mipCount);
    args.result[0] = tile.width;
    args.result[1] = tile.height;
    reader.Publish();
    m_ReplySemaphore.Signal();
    return true;
}

bool GfxDeviceWorker::DecodeUploadSparseTextureTile(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    const UploadSparseTextureTileArgs args = reader.Read<UploadSparseTextureTileArgs>();
    const void* data = args.size > 0 ? reader.ReadBlock(static_cast<uint32_t>(args.size), false, m_TempBlock) : nullptr;
    if (reader.Failed())
        return true;
    device.UploadSparseTextureTile(static_cast<TextureID>(args.texture), args.tileX, args.tileY, args.mip, data,
                                   args.size, args.rowBytes);
    reader.Publish();
    std::vector<uint8_t>().swap(m_TempBlock);
    return true;
}

bool GfxDeviceWorker::DecodeSetTextureDebugLabel(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    const auto args = reader.Read<DebugLabelArgs<int32_t>>();
    device.SetTextureDebugLabel(static_cast<TextureID>(args.object), ReadLabel(reader, args.length));
    return true;
}

bool GfxDeviceWorker::DecodeSetSurfaceDebugLabel(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    const auto args = reader.Read<DebugLabelArgs<ClientRenderSurface*>>();
    device.SetSurfaceDebugLabel(args.object ? args.object->real : nullptr, ReadLabel(reader, args.length));
    return true;
}

bool GfxDeviceWorker::DecodeSetBufferDebugLabel(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    const auto args = reader.Read<DebugLabelArgs<ThreadedBuffer*>>();
    device.SetBufferDebugLabel(RealBuffer(args.object), ReadLabel(reader, args.length));
    return true;
}

bool GfxDeviceWorker::DecodeUploadTexture2D(GfxCommandReader& reader)
{
    ExecuteTextureUpload(reader, WorkerCommand::UploadTexture2D);
    return true;
}

bool GfxDeviceWorker::DecodeUploadTextureSubData2D(GfxCommandReader& reader)
{
    ExecuteTextureUpload(reader, WorkerCommand::UploadTextureSubData2D);
    return true;
}

bool GfxDeviceWorker::DecodeUploadTextureCube(GfxCommandReader& reader)
{
    ExecuteTextureUpload(reader, WorkerCommand::UploadTextureCube);
    return true;
}

bool GfxDeviceWorker::DecodeUploadTexture3D(GfxCommandReader& reader)
{
    ExecuteTextureUpload(reader, WorkerCommand::UploadTexture3D);
    return true;
}

bool GfxDeviceWorker::DecodeUploadTexture2DArray(GfxCommandReader& reader)
{
    ExecuteTextureUpload(reader, WorkerCommand::UploadTexture2DArray);
    return true;
}

bool GfxDeviceWorker::DecodeUploadTextureCubeArray(GfxCommandReader& reader)
{
    ExecuteTextureUpload(reader, WorkerCommand::UploadTextureCubeArray);
    return true;
}

bool GfxDeviceWorker::DecodeCopyTextureElement(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    const CopyTextureElementArgs& a = reader.Read<CopyTextureElementArgs>();
    device.CopyTextureElement(static_cast<TextureID>(a.source), a.sourceElement, a.sourceMip,
                              static_cast<TextureID>(a.destination), a.destinationElement, a.destinationMip);
    reader.Publish();
    return true;
}

bool GfxDeviceWorker::DecodeCopyTextureRegion(GfxCommandReader& reader)
{
    GfxDevice& device = *m_RealDevice;
    const CopyTextureRegionArgs& a = reader.Read<CopyTextureRegionArgs>();
    device.CopyTextureRegion(static_cast<TextureID>(a.source), a.sourceElement, a.sourceMip, a.sourceX, a.sourceY,
                             a.width, a.height, static_cast<TextureID>(a.destination), a.destinationElement,
                             a.destinationMip, a.destinationX, a.destinationY);
    reader.Publish();
    return true;
}

bool GfxDeviceWorker::DecodeEndDisplayList(GfxCommandReader& /*reader*/)
{
    if (m_Depth == 0)
        return false;
    PopDisplayList();
    return true;
}
