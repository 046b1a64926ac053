#include "Platform/Metal/CommandBuffer.h"

#include "Platform/Metal/CommandEncoders.h"
#include "Platform/Metal/CommandQueue.h"
#include "Platform/Metal/Device.h"
#include "Platform/Metal/Drawable.h"
#include "Platform/Metal/GpuExecution.h"

namespace mtl
{
std::shared_ptr<CommandBuffer> CommandQueue::NewCommandBuffer()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Every free buffer lets go of its work now, not only the one handed out.
    std::shared_ptr<CommandBuffer>* free = nullptr;
    for (std::shared_ptr<CommandBuffer>& buffer : m_Buffers)
    {
        if (buffer.use_count() == 1 && buffer->Recycle() && free == nullptr)
            free = &buffer;
    }
    if (free != nullptr)
        return *free;
    m_Buffers.push_back(std::make_shared<CommandBuffer>(shared_from_this()));
    return m_Buffers.back();
}

CommandBuffer::CommandBuffer(std::shared_ptr<CommandQueue> queue) : m_Queue(queue) {}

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

void CommandQueue::KeepCommandBuffers(std::size_t count)
{
    constexpr std::size_t kUsualCommands = 8;
    constexpr std::size_t kUsualHandlers = 2;
    std::lock_guard<std::mutex> lock(m_Mutex);
    while (m_Buffers.size() < count)
    {
        auto buffer = std::make_shared<CommandBuffer>(shared_from_this());
        buffer->m_Commands.reserve(kUsualCommands);
        buffer->m_CompletedHandlers.reserve(kUsualHandlers);
        m_Buffers.push_back(std::move(buffer));
    }
}

bool CommandBuffer::Recycle()
{
    {
        // The worker's last touch of the buffer is under the mutex: taking it orders this after that.
        std::lock_guard<std::mutex> lock(m_Mutex);
        // An encoder left open still writes into the buffer when it ends.
        if (m_EncoderOpen || (m_Status != CommandBufferStatus::kNotEnqueued && !m_HandlersDone))
            return false;
        m_Status = CommandBufferStatus::kNotEnqueued;
        m_HandlersDone = false;
        m_Error.clear();
        m_CompletedHandlers.clear();
    }
    DropCommands();
    m_Label.clear();
    m_EncoderOpen = false;
    return true;
}

void CommandBuffer::DropCommands()
{
    for (Command& command : m_Commands)
    {
        if (auto* pass = std::get_if<RenderPassCommand>(&command); pass != nullptr && pass->draws.capacity() > 0)
        {
            pass->draws.clear();
            m_SpareDraws.push_back(std::move(pass->draws));
        }
    }
    m_Commands.clear();
}

std::vector<DrawCommand> CommandBuffer::TakeSpareDraws()
{
    if (m_SpareDraws.empty())
        return {};
    std::vector<DrawCommand> draws = std::move(m_SpareDraws.back());
    m_SpareDraws.pop_back();
    return draws;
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
    // No handler is added once the buffer is committed: the list is this thread's now. Cleared, it keeps
    // its room for the buffer's next use.
    for (auto& handler : m_CompletedHandlers)
        handler(*this);
    m_CompletedHandlers.clear();
    // Held by the queue and this thread alone, nobody can look at the work any more: what it holds is
    // freed now, as it was before buffers were kept. The queue held alive keeps its hold on the buffer.
    if (std::shared_ptr<CommandQueue> queue = m_Queue.lock(); queue && weak_from_this().use_count() == 2)
        DropCommands();
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_HandlersDone = true;
    }
    m_Completed.notify_all();
}
} // namespace mtl
