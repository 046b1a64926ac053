#pragma once
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Metal/Buffer.h"
#include "Platform/Metal/Library.h"
#include "Platform/Metal/Texture.h"

namespace mtl
{
class CommandBuffer;
class CommandQueue;

// The "GPU": a worker thread that executes committed command buffers in order, doing the memory work
// of their passes (clears, copy draws, resolves) and blits, then presents their drawables. Object
// creation is thread-safe.
class Device : public std::enable_shared_from_this<Device>
{
public:
    Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    // Finishes every committed buffer before the worker stops.
    ~Device();

    // The process's device, made on first use.
    static std::shared_ptr<Device> CreateSystemDefaultDevice();

    const std::string& Name() const { return m_Name; }
    static constexpr std::uint32_t kMaxTextureSize = 16384;
    static constexpr std::uint32_t kMaxArrayLength = 2048;

    std::shared_ptr<CommandQueue> NewCommandQueue();
    // Null for a descriptor the device cannot make: no size, above the size limit, an unknown format or
    // type, a sample count it does not support or one that does not match the type, a depth other than 1
    // for anything but 3D, an array length other than 1 for anything but an array, a cube not square.
    std::shared_ptr<Texture> NewTexture(const TextureDescriptor& descriptor);
    // 1, 2 and 4 samples, like the devices this system targets.
    bool SupportsTextureSampleCount(std::uint32_t count) const;

    std::shared_ptr<Library> NewLibraryWithSource(const std::string& source, std::string* error);
    // Null without a vertex function and a fragment function of the right kinds.
    std::shared_ptr<RenderPipelineState> NewRenderPipelineState(const RenderPipelineDescriptor& descriptor,
                                                                std::string* error);
    std::shared_ptr<SamplerState> NewSamplerState(const SamplerDescriptor& descriptor);
    std::shared_ptr<DepthStencilState> NewDepthStencilState(const DepthStencilDescriptor& descriptor);
    // Zero-filled, or a copy of the bytes; null for length 0.
    std::shared_ptr<Buffer> NewBuffer(std::size_t length);
    std::shared_ptr<Buffer> NewBufferWithBytes(const void* bytes, std::size_t length);

    // While held, committed buffers wait and nothing completes: how a GPU that falls behind looks.
    void HoldExecution(bool hold);
    // Returns once every committed buffer ran and the GPU let go of it, so that nothing the buffers
    // hold is freed on the GPU's thread afterwards. Not while execution is held.
    void WaitUntilIdle();

private:
    friend class CommandBuffer;

    void Submit(std::shared_ptr<CommandBuffer> buffer);
    void WorkerMain();
    // Under the mutex.
    std::shared_ptr<CommandBuffer> TakePending();

    std::string m_Name = "Tessaly software GPU";
    std::mutex m_Mutex;
    std::condition_variable m_WorkReady;
    std::condition_variable m_Idle;
    bool m_Running = false;
    // A ring of committed buffers in commit order: it grows only when full, so submitting allocates
    // nothing once it has the room of the frames in flight.
    std::vector<std::shared_ptr<CommandBuffer>> m_Pending;
    std::size_t m_PendingFront = 0;
    std::size_t m_PendingCount = 0;
    bool m_Stopping = false;
    bool m_Held = false;
    std::thread m_Worker;
};
} // namespace mtl
