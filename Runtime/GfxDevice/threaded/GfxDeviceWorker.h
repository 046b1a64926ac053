#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "Runtime/Core/Threads/EngineMutex.h"
#include "Runtime/Core/Threads/EngineThread.h"
#include "Runtime/Core/Threads/Semaphore.h"
#include "Runtime/Core/Threads/ThreadedRingBuffer.h"
#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/GfxDevice/GpuProgramType.h"
#include "Runtime/GfxDevice/threaded/GfxHandOverLedger.h"
#include "Runtime/GfxDevice/threaded/WorkerCommand.h"

class GfxDevice;
class GfxCommandReader;
class GpuProgram;
struct GpuProgramCreateOutput;
class ThreadedDisplayList;

// A GPU program the client asks the render thread to create; the asking thread waits for done, after
// which result holds the program (null when it could not be made).
struct ProgramRequest
{
    GpuProgramType type = kGpuProgramTypeNone;
    std::vector<uint8_t> source;
    GpuProgramCreateOutput* output = nullptr;
    GpuProgram* result = nullptr;
    Semaphore done;
};

// The render-thread side of the device client: owns the concrete device, reads one command at a time
// from the client's ring and performs it, and answers the client through the cells the commands point
// to and through its semaphores.
class GfxDeviceWorker
{
public:
    static constexpr const char* kThreadName = "TessalyGfxDeviceWorker";
    static constexpr size_t kThreadTempAllocatorSize = 0x40000;
    // Commands between two forced publications of the read position.
    static constexpr uint32_t kPublishInterval = 128;

    explicit GfxDeviceWorker(ThreadedRingBuffer& mainStream);
    // Joins the thread (the client has sent the quit command) and destroys the concrete device.
    ~GfxDeviceWorker();
    GfxDeviceWorker(const GfxDeviceWorker&) = delete;
    GfxDeviceWorker& operator=(const GfxDeviceWorker&) = delete;

    // Takes the concrete device, registers it as the executing device and, when threaded, starts the
    // render thread that takes the device over. False (device destroyed) when the thread cannot start.
    bool StartDevice(GfxDevice* device, bool threaded);
    GfxDevice* RealDevice() const { return m_RealDevice; }

    // The command loop of the render thread; returns after the quit command or a fatal stream error.
    void CommandLoop();
    // The main stream, or the stream of the display list being replayed.
    ThreadedRingBuffer& CurrentStream() { return m_Depth > 0 ? m_ReplayStreams[m_Depth - 1] : m_MainStream; }
    // Performs exactly one command; false when the stream cannot be read on.
    bool ExecuteNextCommand(ThreadedRingBuffer& stream);

    Semaphore& ReplySemaphore() { return m_ReplySemaphore; }
    Semaphore& PresentSemaphore() { return m_PresentSemaphore; }
    Semaphore& FenceSemaphore() { return m_FenceSemaphore; }
    uint32_t CompletedFence() const { return m_FenceCounter.load(std::memory_order_acquire); }
    // Set when the worker met a command it cannot read: it performs nothing more, and every semaphore
    // was signalled so no wait of the client stays blocked.
    bool HasStopped() const { return m_Stopped.load(std::memory_order_acquire); }
    // The client's last word to a stopped worker: it stops discarding the stream and its thread ends.
    void ReleaseStoppedStream();

    // The bulk data the client handed over by address, as far as the render thread has read it.
    GfxHandOverLedger& HandOvers() { return m_HandOvers; }

    // The render thread's statistics as of the last synchronisation.
    void CopyStatistics(GfxDeviceStats& out);

    // Queued for the next program-creation command; false, with nothing queued, once the worker stopped.
    bool EnqueueProgramRequest(ProgramRequest* request);

private:
    static void* ThreadEntry(void* worker);
    void Stop();
    void DiscardStream();
    void ExecuteWriteBuffer(GfxCommandReader& reader);
    // Dynamic chunks into the real device's dynamic buffer, under the client's handles.
    void ExecuteDynamicVBOChunk(GfxCommandReader& reader);
    void ExecuteDynamicVBODraw(GfxCommandReader& reader);
    // The stages' values follow their programs; they are copied off the ring.
    void ExecuteSetShaders(GfxCommandReader& reader);
    bool PushDisplayList(ThreadedDisplayList* list);
    // Creates the queued programs on the concrete device and releases their callers.
    void CreatePendingPrograms();
    void PopDisplayList();

    std::vector<uint8_t> m_TempBlock;
    std::vector<ChunkDrawRange> m_ChunkRanges;
    std::vector<uint8_t> m_StageValues[kShaderStageCount];
    Semaphore m_PresentSemaphore;
    Semaphore m_FenceSemaphore;
    Semaphore m_ReplySemaphore;
    EngineMutex m_StatsLock;
    GfxDeviceStats m_StatsCopy;
    uint32_t m_LastCommand = 0;
    GfxDevice* m_RealDevice = nullptr;
    std::unique_ptr<EngineThread> m_Thread;
    ThreadedRingBuffer& m_MainStream;
    ThreadedRingBuffer m_ReplayStreams[kMaxDisplayListDepth];
    ThreadedDisplayList* m_ReplayLists[kMaxDisplayListDepth] = {};
    int32_t m_Depth = 0;
    std::atomic<uint32_t> m_FenceCounter{0};
    GfxHandOverLedger m_HandOvers;
    bool m_Quit = false;
    std::atomic<bool> m_Stopped{false};
    std::atomic<bool> m_StreamReleased{false};
    EngineMutex m_RequestLock;
    std::vector<ProgramRequest*> m_Requests;
    bool m_RequestsClosed = false;

    // One decoder per command id, each reading its payload and performing it; false when the stream cannot
    // be read on. The generically streamed operations' decoders are made from the operation list
    // (GfxDeviceWorkerGeneric.cpp); the others sit with their area: frames, states, buffers, dynamic
    // chunks, textures, shaders, compute and display lists, each in GfxDeviceWorker<Area>.cpp.
#define GFX_WORKER_COMMAND(Name, Id) bool Decode##Name(GfxCommandReader& reader);
#include "Runtime/GfxDevice/GfxDeviceOperations.def"
#undef GFX_WORKER_COMMAND
};
