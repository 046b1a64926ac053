#pragma once
#include <memory>
#include <string>

namespace mtl
{
class CommandBuffer;
class Device;

// Makes command buffers; buffers of all queues of a device run on its one worker in commit order.
class CommandQueue : public std::enable_shared_from_this<CommandQueue>
{
public:
    explicit CommandQueue(std::shared_ptr<Device> device) : m_Device(std::move(device)) {}

    const std::shared_ptr<Device>& GetDevice() const { return m_Device; }
    std::shared_ptr<CommandBuffer> NewCommandBuffer();

private:
    std::shared_ptr<Device> m_Device;
};
} // namespace mtl
