#pragma once
#include <cstddef>
#include <memory>
#include <string>

namespace mtl
{
class CommandBuffer;
class CommandBufferRecycler;
class Device;

// Makes command buffers; buffers of all queues of a device run on its one worker in commit order.
// A new buffer takes the memory and the lists of one that is gone, so a steady frame allocates no
// buffer. Thread-safe.
class CommandQueue : public std::enable_shared_from_this<CommandQueue>
{
public:
    explicit CommandQueue(std::shared_ptr<Device> device);

    const std::shared_ptr<Device>& GetDevice() const { return m_Device; }
    std::shared_ptr<CommandBuffer> NewCommandBuffer();
    // Makes the memory and lists of count buffers ahead of use, each with room for a frame's usual
    // work: a user that knows how many it has alive at most allocates none when the GPU falls behind.
    void KeepCommandBuffers(std::size_t count);

private:
    std::shared_ptr<Device> m_Device;
    std::shared_ptr<CommandBufferRecycler> m_Recycler;
};
} // namespace mtl
