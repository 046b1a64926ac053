#include "Runtime/GfxDevice/threaded/GfxDeviceWorker.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/ThreadedRingBuffer.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/GfxDevice/GfxDevice.h"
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
    GfxDevice& device = *m_RealDevice;

    switch (static_cast<WorkerCommand>(id))
    {
    case WorkerCommand::ResetCachedState:
        device.ResetCachedState();
        break;
    case WorkerCommand::SetMaxBufferedFrames:
        device.SetMaxBufferedFrames(reader.Read<int32_t>());
        break;
    case WorkerCommand::ClearTarget:
    {
        const ClearTargetArgs& args = reader.Read<ClearTargetArgs>();
        device.ClearTarget(args.flags, args.color, args.depth, args.stencil);
        reader.Publish();
        break;
    }
    case WorkerCommand::SetInvertedCulling:
        device.SetInvertedCulling(reader.Read<uint32_t>() != 0);
        break;
    case WorkerCommand::SetForceCullMode:
        device.SetForceCullMode(reader.Read<int32_t>());
        break;
    case WorkerCommand::SetProjectionFlipped:
        device.SetProjectionFlipped(reader.Read<uint32_t>() != 0);
        break;
    case WorkerCommand::BlendBarrier:
        device.BlendBarrier();
        break;
    case WorkerCommand::CreateBlendState:
    case WorkerCommand::CreateDepthState:
    case WorkerCommand::CreateStencilState:
    case WorkerCommand::CreateRasterState:
    case WorkerCommand::SetBlendState:
    case WorkerCommand::SetDepthState:
    case WorkerCommand::SetStencilState:
    case WorkerCommand::SetRasterState:
    case WorkerCommand::SetSRGBWrite:
    case WorkerCommand::SetViewport:
    case WorkerCommand::SetScissorRect:
    case WorkerCommand::DisableScissor:
    case WorkerCommand::SetWireframe:
        ExecuteStateCommand(static_cast<WorkerCommand>(id), reader);
        break;
    case WorkerCommand::RecordWorldMatrix:
    case WorkerCommand::RecordViewMatrix:
    case WorkerCommand::RecordProjectionMatrix:
    {
        Matrix4x4f matrix;
        std::memcpy(matrix.GetPtr(), reader.Read<Matrix16>().values, sizeof(Matrix16));
        if (id == static_cast<uint32_t>(WorkerCommand::RecordWorldMatrix))
            device.RecordWorldMatrix(matrix);
        else if (id == static_cast<uint32_t>(WorkerCommand::RecordViewMatrix))
            device.RecordViewMatrix(matrix);
        else
            device.RecordProjectionMatrix(matrix);
        break;
    }
    case WorkerCommand::UpdateViewProjection:
        device.UpdateViewProjection();
        break;
    case WorkerCommand::SetUserCullFlip:
        device.SetUserCullFlip(reader.ReadByteCell() != 0);
        break;
    case WorkerCommand::SetTextures:
    {
        const int32_t stage = reader.Read<int32_t>();
        const int32_t count = reader.Read<int32_t>();
        const auto* bindings = static_cast<const TextureBinding*>(
            reader.ReadInline(static_cast<uint32_t>(count) * sizeof(TextureBinding)));
        if (reader.Failed())
            break;
        device.SetTextures(stage, count, bindings);
        break;
    }
    case WorkerCommand::CreateColorSurfaceStorage:
    case WorkerCommand::CreateDepthSurfaceStorage:
        ExecuteSurfaceStorage(reader, id == static_cast<uint32_t>(WorkerCommand::CreateColorSurfaceStorage));
        break;
    case WorkerCommand::DestroySurfaceStorage:
    {
        ClientRenderSurface* proxy = reader.Read<ClientRenderSurface*>();
        if (reader.Failed())
            break;
        device.DestroySurfaceStorage(proxy->real);
        reader.Publish();
        break;
    }
    case WorkerCommand::SetRenderTargets:
        ExecuteSetRenderTargets(reader);
        break;
    case WorkerCommand::DeleteTexture:
        device.DeleteTexture(static_cast<TextureID>(reader.Read<int32_t>()));
        reader.Publish();
        break;
    case WorkerCommand::BeginFrame:
        device.BeginFrame();
        break;
    case WorkerCommand::DrawBuffers:
        ExecuteDrawBuffers(reader);
        break;
    case WorkerCommand::DynamicVBOChunk:
        ExecuteDynamicVBOChunk(reader);
        break;
    case WorkerCommand::DynamicVBODraw:
        ExecuteDynamicVBODraw(reader);
        break;
    case WorkerCommand::AdvanceDynamicBufferFrame:
        device.AdvanceDynamicBufferFrame(reader.Read<int32_t>());
        reader.Publish();
        break;
    case WorkerCommand::CopySurfaceToTexture:
    {
        ClientRenderSurface* source = reader.Read<ClientRenderSurface*>();
        ClientRenderSurface* destination = reader.Read<ClientRenderSurface*>();
        device.CopySurfaceToTexture(source ? source->real : nullptr, destination ? destination->real : nullptr);
        reader.Publish();
        break;
    }
    case WorkerCommand::SetRenderSurfaceFlags:
    {
        ClientRenderSurface* surface = reader.Read<ClientRenderSurface*>();
        const uint32_t setBits = reader.Read<uint32_t>();
        const uint32_t keepMask = reader.Read<uint32_t>();
        device.SetRenderSurfaceFlags(surface ? surface->real : nullptr, setBits, keepMask);
        reader.Publish();
        break;
    }
    case WorkerCommand::GenerateMips:
    {
        ClientRenderSurface* surface = reader.Read<ClientRenderSurface*>();
        device.GenerateMips(surface ? surface->real : nullptr);
        reader.Publish();
        break;
    }
    case WorkerCommand::CopyTextureWhole:
    {
        const int32_t source = reader.Read<int32_t>();
        const int32_t destination = reader.Read<int32_t>();
        device.CopyTextureWhole(static_cast<TextureID>(source), static_cast<TextureID>(destination));
        reader.Publish();
        break;
    }
    case WorkerCommand::GetComputeBufferData:
    {
        const int32_t buffer = reader.Read<int32_t>();
        const uint64_t size = reader.Read<uint64_t>();
        void* destination = reader.Read<void*>();
        if (reader.Failed())
            break;
        device.GetComputeBufferData(buffer, destination, static_cast<int32_t>(size));
        reader.Publish();
        m_ReplySemaphore.Signal();
        break;
    }
    case WorkerCommand::SetComputeBufferCounterValue:
    {
        const int32_t buffer = reader.Read<int32_t>();
        device.SetComputeBufferCounterValue(buffer, reader.Read<uint32_t>());
        break;
    }
    case WorkerCommand::CopyComputeBufferCount:
    {
        const int32_t source = reader.Read<int32_t>();
        const int32_t destination = reader.Read<int32_t>();
        device.CopyComputeBufferCount(source, destination, static_cast<uint32_t>(reader.Read<int32_t>()));
        break;
    }
    case WorkerCommand::SetRandomWriteTargetTexture:
    {
        const int32_t index = reader.Read<int32_t>();
        device.SetRandomWriteTargetTexture(index, static_cast<TextureID>(reader.Read<int32_t>()));
        break;
    }
    case WorkerCommand::SetRandomWriteTargetBuffer:
    {
        const int32_t index = reader.Read<int32_t>();
        device.SetRandomWriteTargetBuffer(index, reader.Read<int32_t>());
        break;
    }
    case WorkerCommand::ClearRandomWriteTargets:
        device.ClearRandomWriteTargets();
        break;
    case WorkerCommand::CreateComputeBuffer:
    {
        const int32_t bufferId = reader.Read<int32_t>();
        const auto count = static_cast<int32_t>(reader.Read<uint64_t>());
        const auto stride = static_cast<int32_t>(reader.Read<uint64_t>());
        device.CreateComputeBuffer(bufferId, count, stride, static_cast<uint32_t>(reader.Read<int32_t>()));
        break;
    }
    case WorkerCommand::DestroyComputeBuffer:
        device.DestroyComputeBuffer(reader.Read<int32_t>());
        break;
    case WorkerCommand::CreateComputeProgram:
    case WorkerCommand::DestroyComputeProgram:
    case WorkerCommand::ResolveComputeProgramResources:
    case WorkerCommand::CreateComputeConstantBuffers:
    case WorkerCommand::DestroyComputeConstantBuffers:
    case WorkerCommand::UpdateComputeResources:
    case WorkerCommand::SetComputeProgram:
    case WorkerCommand::DispatchComputeProgram:
    case WorkerCommand::DispatchCompute:
    case WorkerCommand::DispatchComputeIndirect:
        ExecuteComputeCommand(static_cast<WorkerCommand>(id), reader);
        break;
    case WorkerCommand::DrawProceduralIndirect:
    {
        const auto topology = static_cast<GfxPrimitiveType>(reader.Read<int32_t>());
        const int32_t buffer = reader.Read<int32_t>();
        device.DrawProceduralIndirect(topology, buffer, static_cast<uint32_t>(reader.Read<int32_t>()));
        break;
    }
    case WorkerCommand::DrawProceduralIndexed:
    {
        const auto topology = static_cast<GfxPrimitiveType>(reader.Read<int32_t>());
        GfxBuffer* indices = RealBuffer(reader.Read<ThreadedBuffer*>());
        const int32_t indexCount = reader.Read<int32_t>();
        const int32_t instanceCount = reader.Read<int32_t>();
        device.DrawProceduralIndexed(topology, indices, indexCount, instanceCount, reader.Read<int32_t>());
        break;
    }
    case WorkerCommand::DrawProceduralIndexedIndirect:
    {
        const auto topology = static_cast<GfxPrimitiveType>(reader.Read<int32_t>());
        GfxBuffer* indices = RealBuffer(reader.Read<ThreadedBuffer*>());
        const int32_t buffer = reader.Read<int32_t>();
        device.DrawProceduralIndexedIndirect(topology, indices, buffer, static_cast<uint32_t>(reader.Read<int32_t>()));
        break;
    }
    case WorkerCommand::ImmediateVertex:
    case WorkerCommand::ImmediateNormal:
    case WorkerCommand::ImmediateTexCoordAll:
    {
        const float x = reader.Read<float>();
        const float y = reader.Read<float>();
        const float z = reader.Read<float>();
        if (id == static_cast<uint32_t>(WorkerCommand::ImmediateVertex))
            device.ImmediateVertex(x, y, z);
        else if (id == static_cast<uint32_t>(WorkerCommand::ImmediateNormal))
            device.ImmediateNormal(x, y, z);
        else
            device.ImmediateTexCoordAll(x, y, z);
        reader.Publish();
        break;
    }
    case WorkerCommand::ImmediateColor:
    {
        const float r = reader.Read<float>();
        const float g = reader.Read<float>();
        const float b = reader.Read<float>();
        const float a = reader.Read<float>();
        device.ImmediateColor(r, g, b, a);
        reader.Publish();
        break;
    }
    case WorkerCommand::ImmediateTexCoord:
    {
        const ImmediateTexCoordArgs args = reader.Read<ImmediateTexCoordArgs>();
        device.ImmediateTexCoord(args.unit, args.x, args.y, args.z);
        reader.Publish();
        break;
    }
    case WorkerCommand::ImmediateBegin:
    {
        const ImmediateBeginArgs args = reader.Read<ImmediateBeginArgs>();
        uint32_t channels = 0;
        if (args.hasChannels != 0)
            channels = static_cast<uint32_t>(reader.Read<int32_t>());
        device.ImmediateBegin(static_cast<GfxPrimitiveType>(args.topology),
                              args.hasChannels != 0 ? &channels : nullptr);
        break;
    }
    case WorkerCommand::ImmediateEnd:
        device.ImmediateEnd();
        reader.Publish();
        break;
    case WorkerCommand::EndFrame:
        device.EndFrame();
        break;
    case WorkerCommand::PresentFrame:
    {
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
        break;
    }
    case WorkerCommand::FlushRendering:
        device.FlushRendering();
        reader.Publish();
        break;
    case WorkerCommand::FinishRendering:
        device.FinishRendering();
        reader.Publish();
        m_ReplySemaphore.Signal();
        break;
    case WorkerCommand::InsertCPUFence:
    {
        reader.Publish();
        m_FenceCounter.store(NextCPUFence(m_FenceCounter.load(std::memory_order_relaxed)), std::memory_order_release);
        m_FenceSemaphore.Signal();
        break;
    }
    case WorkerCommand::ReadbackPixels:
    {
        const ReadbackPixelsArgs args = reader.Read<ReadbackPixelsArgs>();
        if (reader.Failed())
            break;
        *args.result = device.ReadbackPixels(args.x, args.y, args.width, args.height, args.destination) ? 1 : 0;
        reader.Publish();
        m_ReplySemaphore.Signal();
        break;
    }
    case WorkerCommand::ResetFrameStats:
        device.ResetFrameStats();
        break;
    case WorkerCommand::BeginFrameStats:
        device.BeginFrameStats();
        m_MainStream.ResetReaderWaitSeconds();
        break;
    case WorkerCommand::EndFrameStats:
        // The render time counts the device's work, not the render thread's waits for commands.
        device.EndFrameStats();
        device.GetFrameStats().renderTime -= static_cast<float>(m_MainStream.GetReaderWaitSeconds());
        break;
    case WorkerCommand::SaveFrameStats:
        device.SaveFrameStats();
        break;
    case WorkerCommand::RestoreFrameStats:
        device.RestoreFrameStats();
        break;
    case WorkerCommand::SynchronizeFrameStats:
    {
        ScopedMutexLock lock(m_StatsLock);
        device.GetFrameStats().PrepareForCopy();
        m_StatsCopy = device.GetFrameStats();
        break;
    }
    case WorkerCommand::SetDepthBiasOffsets:
    {
        const float factor = reader.Read<float>();
        const float units = reader.Read<float>();
        device.SetDepthBiasOffsets(units, factor);
        reader.Publish();
        break;
    }
    case WorkerCommand::Quit:
        m_Quit = true;
        reader.Publish();
        m_ReplySemaphore.Signal();
        break;
    case WorkerCommand::CreateIndexBuffer:
    case WorkerCommand::CreateVertexBuffer:
    {
        ThreadedBuffer* proxy = reader.Read<ThreadedBuffer*>();
        if (reader.Failed())
            break;
        proxy->real = id == static_cast<uint32_t>(WorkerCommand::CreateIndexBuffer) ? device.CreateIndexBuffer()
                                                                                    : device.CreateVertexBuffer();
        break;
    }
    case WorkerCommand::DeleteBuffer:
    {
        ThreadedBuffer* proxy = reader.Read<ThreadedBuffer*>();
        if (reader.Failed())
            break;
        if (proxy->real != nullptr)
            device.DeleteBuffer(proxy->real);
        delete proxy;
        break;
    }
    case WorkerCommand::UpdateBufferData:
    {
        const UpdateBufferDataArgs args = reader.Read<UpdateBufferDataArgs>();
        const void* data = args.hasData != 0
                               ? reader.ReadBlock(static_cast<uint32_t>(args.size), (args.flags & 1u) != 0, m_TempBlock)
                               : nullptr;
        if (reader.Failed())
            break;
        if (GfxBuffer* buffer = RealBuffer(args.buffer))
            device.UpdateBufferData(buffer, args.usage, args.mode, static_cast<int64_t>(args.size), data, args.flags);
        break;
    }
    case WorkerCommand::WriteBuffer:
        ExecuteWriteBuffer(reader);
        break;
    case WorkerCommand::AllocRenderSurface:
    {
        ClientRenderSurface* proxy = reader.Read<ClientRenderSurface*>();
        const bool color = reader.ReadByteCell() != 0;
        if (reader.Failed())
            break;
        proxy->real = device.AllocRenderSurface(color);
        reader.Publish();
        break;
    }
    case WorkerCommand::DeallocRenderSurface:
    {
        ClientRenderSurface* proxy = reader.Read<ClientRenderSurface*>();
        if (reader.Failed())
            break;
        if (proxy->real != nullptr)
            device.DeallocRenderSurface(proxy->real);
        delete proxy;
        reader.Publish();
        break;
    }
    case WorkerCommand::BindDeviceToCallingThread:
        device.BindDeviceToCallingThread();
        SetExecutingDeviceThread();
        reader.Publish();
        m_ReplySemaphore.Signal();
        break;
    case WorkerCommand::UnbindDeviceFromCallingThread:
        device.UnbindDeviceFromCallingThread();
        reader.Publish();
        m_ReplySemaphore.Signal();
        break;
    case WorkerCommand::IssuePluginEvent:
        device.IssuePluginEvent(reader.Read<int32_t>());
        break;
    case WorkerCommand::SetComputeBufferData:
    {
        const int32_t buffer = reader.Read<int32_t>();
        const uint64_t size = reader.Read<uint64_t>();
        m_TempBlock.resize(size);
        if (!reader.ReadStreamed(m_TempBlock.data(), static_cast<uint32_t>(size)))
            break;
        device.SetComputeBufferData(buffer, m_TempBlock.data(), static_cast<int32_t>(size));
        break;
    }
    case WorkerCommand::DrawProcedural:
    {
        const int32_t topology = reader.Read<int32_t>();
        const int32_t vertexCount = reader.Read<int32_t>();
        const int32_t instanceCount = reader.Read<int32_t>();
        device.DrawProcedural(static_cast<GfxPrimitiveType>(topology), vertexCount, instanceCount);
        break;
    }
    case WorkerCommand::SetStereoTarget:
        device.SetStereoTarget(static_cast<StereoscopicEye>(reader.Read<int32_t>()));
        break;
    case WorkerCommand::SetSinglePassStereo:
        device.SetSinglePassStereo(reader.Read<int32_t>());
        break;
    case WorkerCommand::NotifyStereoDevice:
    {
        const int32_t event = reader.Read<int32_t>();
        device.NotifyStereoDevice(event, reader.Read<int32_t>());
        break;
    }
    case WorkerCommand::ResolveColorSurface:
    case WorkerCommand::DiscardSurfaceContents:
    case WorkerCommand::ReadbackImage:
    case WorkerCommand::GrabIntoRenderTexture:
        ExecuteSurfaceTransfer(static_cast<WorkerCommand>(id), reader);
        break;
    case WorkerCommand::SetResourceDebugLabel:
    {
        const auto args = reader.Read<DebugLabelArgs<void*>>();
        device.SetResourceDebugLabel(args.object, ReadLabel(reader, args.length));
        break;
    }
    case WorkerCommand::SetAsyncUploadSettings:
    {
        const AsyncUploadSettingsArgs args = reader.Read<AsyncUploadSettingsArgs>();
        device.SetAsyncUploadSettings(args.timeSliceMs, args.bufferSizeMB, args.awaitedTexture);
        break;
    }
    case WorkerCommand::AsyncUploadTexture:
    {
        const auto texture = reader.Read<uint32_t>();
        auto* request = reader.Read<AsyncUploadRequest*>();
        const auto counter = static_cast<int32_t>(reader.Read<uint64_t>());
        const int32_t bufferSizeMB = reader.Read<int32_t>();
        if (reader.Failed())
            break;
        device.AsyncUploadTexture(texture, request, counter, bufferSizeMB);
        break;
    }
    case WorkerCommand::SetActiveDisplay:
        device.SetActiveDisplay(reader.Read<int32_t>());
        break;
    case WorkerCommand::CallDisplayList:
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
            break;
        if (!PushDisplayList(list))
            return false;
        break;
    }
    case WorkerCommand::SetTextureSamplingParams:
    {
        const TextureSamplingArgs& args = reader.Read<TextureSamplingArgs>();
        device.SetTextureSamplingParams(static_cast<TextureID>(args.texture),
                                        TextureSamplingDesc{TextureDimension(args.dimension),
                                                            TextureFilterMode(args.filter), args.wrap, args.anisotropy,
                                                            args.mipBias, args.hasMipMaps != 0, args.compareMode});
        reader.Publish();
        break;
    }
    case WorkerCommand::SetShadersThreadable:
        ExecuteSetShaders(reader);
        break;
    case WorkerCommand::SetActiveContext:
    {
        const SetActiveContextArgs args = reader.Read<SetActiveContextArgs>();
        if (reader.Failed())
            break;
        device.SetActiveContext(args.nativeContext);
        args.backBufferColor->real = device.GetBackBufferColorSurface();
        args.backBufferDepth->real = device.GetBackBufferDepthSurface();
        reader.Publish();
        m_ReplySemaphore.Signal();
        break;
    }
    case WorkerCommand::CopyRenderSurfaceRecord:
    {
        ClientRenderSurface* destination = reader.Read<ClientRenderSurface*>();
        ClientRenderSurface* source = reader.Read<ClientRenderSurface*>();
        if (reader.Failed())
            break;
        if (destination->real != nullptr && source->real != nullptr)
            device.CopyRenderSurfaceRecord(destination->real, source->real);
        reader.Publish();
        break;
    }
    case WorkerCommand::AliasSurfaceTexture:
    {
        ClientRenderSurface* proxy = reader.Read<ClientRenderSurface*>();
        const auto source = static_cast<TextureID>(reader.Read<int32_t>());
        if (reader.Failed())
            break;
        if (RenderSurfaceBase* real = proxy->real)
        {
            std::memcpy(static_cast<void*>(real), &proxy->desc, sizeof(RenderSurfaceBase));
            device.AliasSurfaceTexture(real, source);
        }
        reader.Publish();
        break;
    }
    case WorkerCommand::ApplyShaderPropertiesCopy:
    {
        const auto size = static_cast<uint32_t>(reader.Read<uint64_t>());
        const auto* bytes = static_cast<const uint8_t*>(reader.ReadInline(size));
        if (reader.Failed())
            break;
        ShaderPropertySheet sheet(kMemShader);
        if (sheet.DeserializeFrom(bytes, size))
            device.ApplyShaderPropertiesCopy(sheet);
        break;
    }
    case WorkerCommand::ApplyShaderPropertiesShared:
    {
        const ShaderPropertySheet* sheet = reader.Read<const ShaderPropertySheet*>();
        if (reader.Failed())
            break;
        device.ApplyShaderPropertiesShared(sheet);
        const_cast<ShaderPropertySheet*>(sheet)->DropReference(kMemShader);
        break;
    }
    case WorkerCommand::CreateGpuPrograms:
        CreatePendingPrograms();
        break;
    case WorkerCommand::DestroyGpuProgram:
        device.DestroyGpuProgram(reader.Read<GpuProgram*>());
        break;
    case WorkerCommand::UpdateConstantBuffer:
    {
        const UpdateConstantBufferArgs args = reader.Read<UpdateConstantBufferArgs>();
        const auto size = static_cast<uint32_t>(args.size);
        const void* data = args.hasData != 0 ? reader.ReadInline(size) : nullptr;
        if (reader.Failed())
            break;
        device.UpdateConstantBuffer(args.id, static_cast<int32_t>(size), data);
        reader.Publish();
        break;
    }
    case WorkerCommand::EndAllGeometryJobs:
    case WorkerCommand::EndGeometryJob:
    case WorkerCommand::ScheduleGeometryJobs:
    case WorkerCommand::ScheduleDynamicGeometryJobs:
    case WorkerCommand::BeginDynamicBatch:
    case WorkerCommand::AddDynamicBatchGeometry:
    case WorkerCommand::EndDynamicBatch:
        ExecuteGeometryCommand(static_cast<WorkerCommand>(id), reader);
        break;
    case WorkerCommand::CountBatchedDraw:
        device.CountBatchedDraw();
        break;
    case WorkerCommand::ReleaseThreadShared:
        if (ThreadSharedObject* object = reader.Read<ThreadSharedObject*>())
            device.ReleaseThreadShared(object);
        break;
    case WorkerCommand::ReleaseSharedTextureData:
        if (ThreadSharedObject* object = reader.Read<ThreadSharedObject*>())
            device.ReleaseSharedTextureData(object);
        break;
    case WorkerCommand::ReleaseAsyncCommandArg:
        if (ThreadSharedObject* object = reader.Read<ThreadSharedObject*>())
            device.ReleaseAsyncCommandArg(object);
        break;
    case WorkerCommand::RegisterNativeTexture:
    {
        const RegisterNativeTextureArgs& args = reader.Read<RegisterNativeTextureArgs>();
        device.RegisterNativeTexture(static_cast<TextureID>(args.texture), args.nativeTexture, args.dimension);
        break;
    }
    case WorkerCommand::UnregisterNativeTexture:
        device.UnregisterNativeTexture(static_cast<TextureID>(reader.Read<int32_t>()));
        break;
    case WorkerCommand::CreateSparseTexture:
    {
        const CreateSparseTextureArgs args = reader.Read<CreateSparseTextureArgs>();
        if (reader.Failed())
            break;
        const GfxDevice::TileSize tile = device.CreateSparseTexture(static_cast<TextureID>(args.texture), args.width,
                                                                    args.height, args.format, args.mipCount);
        args.result[0] = tile.width;
        args.result[1] = tile.height;
        reader.Publish();
        m_ReplySemaphore.Signal();
        break;
    }
    case WorkerCommand::UploadSparseTextureTile:
    {
        const UploadSparseTextureTileArgs args = reader.Read<UploadSparseTextureTileArgs>();
        const void* data =
            args.size > 0 ? reader.ReadBlock(static_cast<uint32_t>(args.size), false, m_TempBlock) : nullptr;
        if (reader.Failed())
            break;
        device.UploadSparseTextureTile(static_cast<TextureID>(args.texture), args.tileX, args.tileY, args.mip, data,
                                       args.size, args.rowBytes);
        reader.Publish();
        std::vector<uint8_t>().swap(m_TempBlock);
        break;
    }
    case WorkerCommand::SetTextureDebugLabel:
    {
        const auto args = reader.Read<DebugLabelArgs<int32_t>>();
        device.SetTextureDebugLabel(static_cast<TextureID>(args.object), ReadLabel(reader, args.length));
        break;
    }
    case WorkerCommand::SetSurfaceDebugLabel:
    {
        const auto args = reader.Read<DebugLabelArgs<ClientRenderSurface*>>();
        device.SetSurfaceDebugLabel(args.object ? args.object->real : nullptr, ReadLabel(reader, args.length));
        break;
    }
    case WorkerCommand::SetBufferDebugLabel:
    {
        const auto args = reader.Read<DebugLabelArgs<ThreadedBuffer*>>();
        device.SetBufferDebugLabel(RealBuffer(args.object), ReadLabel(reader, args.length));
        break;
    }
    case WorkerCommand::InvokePluginCallback:
    {
        const auto callback = reader.Read<GfxDevice::PluginCallback>();
        const int32_t eventId = reader.Read<int32_t>();
        if (reader.Failed())
            break;
        device.InvokePluginCallback(callback, eventId);
        break;
    }
    case WorkerCommand::UploadTexture2D:
    case WorkerCommand::UploadTextureSubData2D:
    case WorkerCommand::UploadTextureCube:
    case WorkerCommand::UploadTexture3D:
    case WorkerCommand::UploadTexture2DArray:
    case WorkerCommand::UploadTextureCubeArray:
        ExecuteTextureUpload(reader, static_cast<WorkerCommand>(id));
        break;
    case WorkerCommand::CopyTextureElement:
    {
        const CopyTextureElementArgs& a = reader.Read<CopyTextureElementArgs>();
        device.CopyTextureElement(static_cast<TextureID>(a.source), a.sourceElement, a.sourceMip,
                                  static_cast<TextureID>(a.destination), a.destinationElement, a.destinationMip);
        reader.Publish();
        break;
    }
    case WorkerCommand::CopyTextureRegion:
    {
        const CopyTextureRegionArgs& a = reader.Read<CopyTextureRegionArgs>();
        device.CopyTextureRegion(static_cast<TextureID>(a.source), a.sourceElement, a.sourceMip, a.sourceX, a.sourceY,
                                 a.width, a.height, static_cast<TextureID>(a.destination), a.destinationElement,
                                 a.destinationMip, a.destinationX, a.destinationY);
        reader.Publish();
        break;
    }
    case WorkerCommand::EndDisplayList:
        if (m_Depth == 0)
            return false;
        PopDisplayList();
        break;
    default:
        // Without a case the payload's length is unknown, so nothing after this id can be read.
        ReportMessage(FormatToString("Gfx command not handled: %d (Last command: %d)", static_cast<int>(id),
                                     static_cast<int>(m_LastCommand))
                          .c_str(),
                      0, "", 2069, kLogError, 0);
        return false;
    }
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
