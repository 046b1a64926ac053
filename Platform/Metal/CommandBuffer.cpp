#include "Platform/Metal/CommandBuffer.h"

#include "Platform/Metal/CommandBufferRecycler.h"
#include "Platform/Metal/CommandEncoders.h"
#include "Platform/Metal/CommandQueue.h"
#include "Platform/Metal/Device.h"
#include "Platform/Metal/Drawable.h"
#include "Platform/Metal/GpuExecution.h"

namespace mtl
{
CommandQueue::CommandQueue(std::shared_ptr<Device> device)
    : m_Device(std::move(device)), m_Recycler(std::make_shared<CommandBufferRecycler>())
{
}

std::shared_ptr<CommandBuffer> CommandQueue::NewCommandBuffer()
{
    return std::allocate_shared<CommandBuffer>(RecyclingAllocator<CommandBuffer>(m_Recycler), shared_from_this(),
                                               m_Recycler);
}

void CommandQueue::KeepCommandBuffers(std::size_t count)
{
    constexpr std::size_t kUsualCommands = 8;
    constexpr std::size_t kUsualHandlers = 2;
    // A frame's passes: shadow maps, depth, the cameras' own.
    constexpr std::size_t kUsualPasses = 4;
    constexpr std::size_t kUsualDraws = 32;
    m_Recycler->KeepDrawLists(count * kUsualPasses, kUsualDraws);
    std::vector<std::shared_ptr<CommandBuffer>> made;
    made.reserve(count);
    while (made.size() < count)
    {
        made.push_back(NewCommandBuffer());
        made.back()->m_Commands.reserve(kUsualCommands);
        made.back()->m_CompletedHandlers.reserve(kUsualHandlers);
    }
}

CommandBuffer::CommandBuffer(std::shared_ptr<CommandQueue> queue, std::shared_ptr<CommandBufferRecycler> recycler)
    : m_Queue(queue), m_Recycler(std::move(recycler))
{
    if (m_Recycler)
    {
        m_Commands = m_Recycler->TakeCommandList();
        m_CompletedHandlers = m_Recycler->TakeHandlerList();
    }
}

CommandBuffer::~CommandBuffer()
{
    if (!m_Recycler)
        return;
    for (Command& command : m_Commands)
    {
        if (auto* pass = std::get_if<RenderPassCommand>(&command); pass != nullptr && pass->draws.capacity() > 0)
            m_Recycler->GiveBack(std::move(pass->draws));
    }
    m_Recycler->GiveBack(std::move(m_Commands));
    m_Recycler->GiveBack(std::move(m_CompletedHandlers));
}

std::vector<DrawCommand> CommandBuffer::TakeDrawList()
{
    return m_Recycler ? m_Recycler->TakeDrawList() : std::vector<DrawCommand>();
}

std::unique_ptr<RenderCommandEncoder>
CommandBuffer::RenderCommandEncoderWithDescriptor(const RenderPassDescriptor& pass)
{
    if (m_EncoderOpen || Status() != CommandBufferStatus::kNotEnqueued)
        return nullptr;
    m_EncoderOpen = true;
    return std::make_unique<RenderCommandEncoder>(*this, pass);
}

std::unique_ptr<BlitCommandEncoder> CommandBuffer::NewBlitCommandEncoder()
{
    if (m_EncoderOpen || Status() != CommandBufferStatus::kNotEnqueued)
        return nullptr;
    m_EncoderOpen = true;
    return std::make_unique<BlitCommandEncoder>(*this);
}

void CommandBuffer::EndEncoder(Command command)
{
    m_Commands.push_back(std::move(command));
    m_EncoderOpen = false;
}

void CommandBuffer::PresentDrawable(std::shared_ptr<Drawable> drawable)
{
    if (drawable && !m_EncoderOpen && Status() == CommandBufferStatus::kNotEnqueued)
        m_Commands.push_back(PresentCommand{std::move(drawable)});
}

void CommandBuffer::AddCompletedHandler(std::function<void(CommandBuffer&)> handler)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_Status == CommandBufferStatus::kNotEnqueued)
        m_CompletedHandlers.push_back(std::move(handler));
}

void CommandBuffer::Commit()
{
    std::shared_ptr<CommandQueue> queue = m_Queue.lock();
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_Status != CommandBufferStatus::kNotEnqueued)
            return;
        if (m_EncoderOpen || !queue)
        {
            m_Error = m_EncoderOpen ? "committed with an encoder still open" : "the command queue is gone";
            m_Status = CommandBufferStatus::kError;
            m_HandlersDone = true;
        }
        else
            m_Status = CommandBufferStatus::kCommitted;
    }
    if (!queue || m_Status == CommandBufferStatus::kError)
    {
        m_Completed.notify_all();
        return;
    }
    queue->GetDevice()->Submit(shared_from_this());
}

void CommandBuffer::WaitUntilCompleted()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    if (m_Status == CommandBufferStatus::kNotEnqueued)
        return;
    m_Completed.wait(lock, [this] { return m_HandlersDone; });
}

CommandBufferStatus CommandBuffer::Status() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Status;
}

std::string CommandBuffer::Error() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Error;
}

void CommandBuffer::Execute()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Status = CommandBufferStatus::kScheduled;
    }
    std::string error;
    for (const Command& command : m_Commands)
    {
        if (const auto* pass = std::get_if<RenderPassCommand>(&command))
        {
            if (!ExecuteRenderPass(*pass, &error))
                break;
        }
        else if (const auto* copy = std::get_if<CopyTextureCommand>(&command))
        {
            if (!ExecuteCopy(*copy, &error))
                break;
        }
        else if (const auto* bufferCopy = std::get_if<CopyBufferCommand>(&command))
        {
            if (!ExecuteBufferCopy(*bufferCopy, &error))
                break;
        }
        else if (const auto* mipmaps = std::get_if<GenerateMipmapsCommand>(&command))
            ExecuteGenerateMipmaps(*mipmaps);
    }
    // A failed buffer presents nothing: its frame is incomplete.
    if (error.empty())
    {
        for (const Command& command : m_Commands)
        {
            if (const auto* present = std::get_if<PresentCommand>(&command))
                present->drawable->PresentNow();
        }
    }
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Error = error;
        m_Status = error.empty() ? CommandBufferStatus::kCompleted : CommandBufferStatus::kError;
    }
    // No handler is added once the buffer is committed: the list is this thread's now. Cleared once
    // run, what the handlers hold goes now, not with the buffer.
    for (auto& handler : m_CompletedHandlers)
        handler(*this);
    m_CompletedHandlers.clear();
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_HandlersDone = true;
    }
    m_Completed.notify_all();
}
} // namespace mtl
