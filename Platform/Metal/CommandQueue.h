#pragma once
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace mtl
{
class CommandBuffer;
class Device;

// Makes command buffers; buffers of all queues of a device run on its one worker in commit order.
// The queue keeps the buffers it made: one that nobody else holds any more and that the worker is done
// with is emptied and handed out again with the room of its lists, so a steady frame allocates no
// buffer. Thread-safe.
class CommandQueue : public std::enable_shared_from_this<CommandQueue>
{
public:
    explicit CommandQueue(std::shared_ptr<Device> device) : m_Device(std::move(device)) {}

    const std::shared_ptr<Device>& GetDevice() const { return m_Device; }
    std::shared_ptr<CommandBuffer> NewCommandBuffer();
    // Makes buffers ahead of use, up to count kept, each with room for a frame's usual work: a user that
    // knows how many it has in flight at most allocates none when the GPU falls behind.
    void KeepCommandBuffers(std::size_t count);

private:
    std::shared_ptr<Device> m_Device;
    std::mutex m_Mutex;
    std::vector<std::shared_ptr<CommandBuffer>> m_Buffers;
};
} // namespace mtl
