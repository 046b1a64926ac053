#pragma once
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

#include "Platform/Metal/RenderPass.h"

namespace mtl
{
class BlitCommandEncoder;
class CommandBufferRecycler;
class CommandQueue;
class Drawable;
class RenderCommandEncoder;

enum class CommandBufferStatus
{
    kNotEnqueued = 0,
    kEnqueued = 1,
    kCommitted = 2,
    kScheduled = 3,
    kCompleted = 4,
    kError = 5,
};

struct RenderPassCommand
{
    RenderPassDescriptor pass;
    std::vector<DrawCommand> draws;
};

struct CopyTextureCommand
{
    std::shared_ptr<Texture> source;
    std::uint32_t sourceLevel = 0;
    Origin sourceOrigin;
    std::uint32_t width = 0, height = 0;
    std::shared_ptr<Texture> destination;
    std::uint32_t destinationLevel = 0;
    Origin destinationOrigin;
};

struct CopyBufferCommand
{
    std::shared_ptr<Buffer> source;
    std::size_t sourceOffset = 0;
    std::shared_ptr<Buffer> destination;
    std::size_t destinationOffset = 0;
    std::size_t size = 0;
};

// Every level below the first rebuilt from the one above it.
struct GenerateMipmapsCommand
{
    std::shared_ptr<Texture> texture;
};

struct PresentCommand
{
    std::shared_ptr<Drawable> drawable;
};

using Command =
    std::variant<RenderPassCommand, CopyTextureCommand, CopyBufferCommand, GenerateMipmapsCommand, PresentCommand>;

// Work recorded on the CPU and executed, once committed, by the device's "GPU" worker in commit order.
// A buffer is committed once; its encoders must end before the commit. Recording is for one thread;
// status, waiting and completion handlers are thread-safe.
class CommandBuffer : public std::enable_shared_from_this<CommandBuffer>
{
public:
    // Without a recycler the buffer's lists are its own.
    explicit CommandBuffer(std::shared_ptr<CommandQueue> queue,
                           std::shared_ptr<CommandBufferRecycler> recycler = nullptr);
    CommandBuffer(const CommandBuffer&) = delete;
    CommandBuffer& operator=(const CommandBuffer&) = delete;
    // Frees the recorded work; the emptied lists go to the recycler.
    ~CommandBuffer();

    const std::string& Label() const { return m_Label; }
    void SetLabel(std::string label) { m_Label = std::move(label); }

    // Null while another encoder is open or after the commit.
    std::unique_ptr<RenderCommandEncoder> RenderCommandEncoderWithDescriptor(const RenderPassDescriptor& pass);
    std::unique_ptr<BlitCommandEncoder> NewBlitCommandEncoder();
    // The drawable is presented once the buffer's work is done.
    void PresentDrawable(std::shared_ptr<Drawable> drawable);
    void AddCompletedHandler(std::function<void(CommandBuffer&)> handler);

    void Commit();
    void WaitUntilCompleted();
    CommandBufferStatus Status() const;
    // Why the buffer failed, empty otherwise.
    std::string Error() const;

    // The recorded work, for the worker and for inspection once the buffer is completed.
    const std::vector<Command>& Commands() const { return m_Commands; }

private:
    friend class BlitCommandEncoder;
    friend class CommandQueue;
    friend class Device;
    friend class RenderCommandEncoder;

    void EndEncoder(Command command);
    // Runs on the worker.
    void Execute();
    // An empty list of draws for a pass, one of a pass gone if there is one.
    std::vector<DrawCommand> TakeDrawList();

    std::weak_ptr<CommandQueue> m_Queue;
    std::shared_ptr<CommandBufferRecycler> m_Recycler;
    std::string m_Label;
    std::vector<Command> m_Commands;
    bool m_EncoderOpen = false;
    std::vector<std::function<void(CommandBuffer&)>> m_CompletedHandlers;

    mutable std::mutex m_Mutex;
    std::condition_variable m_Completed;
    CommandBufferStatus m_Status = CommandBufferStatus::kNotEnqueued;
    // Set once the completed handlers have run: a waiter returns only then, so what the handlers
    // wrote is there for it.
    bool m_HandlersDone = false;
    std::string m_Error;
};
} // namespace mtl
