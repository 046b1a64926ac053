#include "Runtime/GfxDevice/threaded/GfxDeviceWorker.h"

#include <array>
#include <cstring>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/ThreadedRingBuffer.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/GfxDevice/GfxThreadableDevice.h"
#include "Runtime/GfxDevice/threaded/GfxCommandStream.h"
#include "Runtime/GfxDevice/threaded/ThreadedDisplayList.h"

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

bool GfxDeviceWorker::ExecuteNextCommand(ThreadedRingBuffer& stream)
{
    GfxCommandReader reader(stream, m_Depth > 0, m_TempBlock, &m_HandOvers);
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

bool GfxDeviceWorker::DecodeQuit(GfxCommandReader& reader)
{
    m_Quit = true;
    reader.Publish();
    m_ReplySemaphore.Signal();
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
