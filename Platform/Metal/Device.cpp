#include "Platform/Metal/Device.h"

#include <algorithm>

#include <pthread.h>

#include "Platform/Metal/CommandBuffer.h"
#include "Platform/Metal/CommandQueue.h"

namespace mtl
{
// Room for as many committed buffers as a renderer usually keeps in flight, and more.
Device::Device() : m_Pending(8), m_Worker([this] { WorkerMain(); }) {}

Device::~Device()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Stopping = true;
    }
    m_WorkReady.notify_all();
    // A completion handler may drop the last reference to the device on the worker itself.
    if (m_Worker.get_id() == std::this_thread::get_id())
        m_Worker.detach();
    else
        m_Worker.join();
}

std::shared_ptr<Device> Device::CreateSystemDefaultDevice()
{
    static const std::shared_ptr<Device> device = std::make_shared<Device>();
    return device;
}

std::shared_ptr<CommandQueue> Device::NewCommandQueue()
{
    return std::make_shared<CommandQueue>(shared_from_this());
}

bool Device::SupportsTextureSampleCount(std::uint32_t count) const
{
    return count == 1 || count == 2 || count == 4;
}

std::shared_ptr<Texture> Device::NewTexture(const TextureDescriptor& d)
{
    const bool volume = d.textureType == TextureType::k3D;
    const bool array = d.textureType == TextureType::k2DArray;
    if (d.width == 0 || d.height == 0 || d.depth == 0 || d.arrayLength == 0 || (!volume && d.depth != 1) ||
        (!array && d.arrayLength != 1) || d.width > kMaxTextureSize || d.height > kMaxTextureSize ||
        d.depth > kMaxTextureSize || d.arrayLength > kMaxArrayLength || BytesPerPixel(d.pixelFormat) == 0 ||
        !SupportsTextureSampleCount(d.sampleCount))
        return nullptr;
    if (d.textureType != TextureType::k2D && d.textureType != TextureType::k2DMultisample &&
        d.textureType != TextureType::kCube && !volume && !array)
        return nullptr;
    const bool multisample = d.textureType == TextureType::k2DMultisample;
    if (multisample != (d.sampleCount > 1) || (multisample && d.mipmapLevelCount != 1) ||
        (d.textureType == TextureType::kCube && d.width != d.height))
        return nullptr;
    std::uint32_t levels = 1;
    for (std::uint32_t largest = std::max({d.width, d.height, volume ? d.depth : 1u}); largest > 1; largest /= 2)
        ++levels;
    if (d.mipmapLevelCount == 0 || d.mipmapLevelCount > levels)
        return nullptr;
    return std::make_shared<Texture>(d);
}

std::shared_ptr<Library> Device::NewLibraryWithSource(const std::string& source, std::string* error)
{
    return Library::FromSource(source, error);
}

std::shared_ptr<RenderPipelineState> Device::NewRenderPipelineState(const RenderPipelineDescriptor& descriptor,
                                                                    std::string* error)
{
    const bool vertexOk = descriptor.vertexFunction && descriptor.vertexFunction->Type() == FunctionType::kVertex;
    const bool fragmentOk =
        !descriptor.fragmentFunction || descriptor.fragmentFunction->Type() == FunctionType::kFragment;
    if (!vertexOk || !fragmentOk)
    {
        if (error)
            *error = vertexOk ? "the fragment function is not a fragment function" : "no vertex function";
        return nullptr;
    }
    return std::make_shared<RenderPipelineState>(descriptor);
}

std::shared_ptr<SamplerState> Device::NewSamplerState(const SamplerDescriptor& descriptor)
{
    return std::make_shared<SamplerState>(descriptor);
}

std::shared_ptr<DepthStencilState> Device::NewDepthStencilState(const DepthStencilDescriptor& descriptor)
{
    return std::make_shared<DepthStencilState>(descriptor);
}

std::shared_ptr<Buffer> Device::NewBuffer(std::size_t length)
{
    return length == 0 ? nullptr : std::make_shared<Buffer>(length);
}

std::shared_ptr<Buffer> Device::NewBufferWithBytes(const void* bytes, std::size_t length)
{
    if (length == 0)
        return nullptr;
    return bytes ? std::make_shared<Buffer>(bytes, length) : std::make_shared<Buffer>(length);
}

void Device::HoldExecution(bool hold)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Held = hold;
    }
    m_WorkReady.notify_all();
}

void Device::Submit(std::shared_ptr<CommandBuffer> buffer)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_PendingCount == m_Pending.size())
        {
            std::vector<std::shared_ptr<CommandBuffer>> grown(m_Pending.size() * 2);
            for (std::size_t i = 0; i < m_PendingCount; ++i)
                grown[i] = std::move(m_Pending[(m_PendingFront + i) % m_Pending.size()]);
            m_Pending.swap(grown);
            m_PendingFront = 0;
        }
        m_Pending[(m_PendingFront + m_PendingCount) % m_Pending.size()] = std::move(buffer);
        ++m_PendingCount;
    }
    m_WorkReady.notify_one();
}

std::shared_ptr<CommandBuffer> Device::TakePending()
{
    std::shared_ptr<CommandBuffer> buffer = std::move(m_Pending[m_PendingFront]);
    m_PendingFront = (m_PendingFront + 1) % m_Pending.size();
    --m_PendingCount;
    return buffer;
}

void Device::WorkerMain()
{
    pthread_setname_np(pthread_self(), "Metal GPU");
    for (;;)
    {
        std::shared_ptr<CommandBuffer> buffer;
        {
            std::unique_lock<std::mutex> lock(m_Mutex);
            m_WorkReady.wait(lock, [this] { return m_Stopping || (!m_Held && m_PendingCount > 0); });
            if (m_PendingCount == 0)
                return;
            buffer = TakePending();
            m_Running = true;
        }
        buffer->Execute();
        buffer.reset();
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Running = false;
        }
        m_Idle.notify_all();
    }
}

void Device::WaitUntilIdle()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_Idle.wait(lock, [this] { return m_Stopping || m_Held || (!m_Running && m_PendingCount == 0); });
}
} // namespace mtl
