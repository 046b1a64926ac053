#pragma once
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

#include "Platform/Metal/CommandBuffer.h"

namespace mtl
{
// What a queue keeps of the command buffers it made once they are gone: the blocks they and their
// shared counts lived in, and their emptied lists, for the next buffers. A buffer is still freed, and
// what its work held with it, when its last holder lets go. Thread-safe; the buffers' allocator holds
// it, so it outlives the queue while any of them lives.
class CommandBufferRecycler
{
public:
    using HandlerList = std::vector<std::function<void(CommandBuffer&)>>;

    CommandBufferRecycler() = default;
    CommandBufferRecycler(const CommandBufferRecycler&) = delete;
    CommandBufferRecycler& operator=(const CommandBufferRecycler&) = delete;
    ~CommandBufferRecycler();

    void* TakeBlock(std::size_t bytes);
    void GiveBackBlock(void* block, std::size_t bytes);

    // Empty lists with the room of their last use, or new ones; given back, they are cleared here.
    std::vector<Command> TakeCommandList();
    void GiveBack(std::vector<Command>&& commands);
    HandlerList TakeHandlerList();
    void GiveBack(HandlerList&& handlers);
    std::vector<DrawCommand> TakeDrawList();
    void GiveBack(std::vector<DrawCommand>&& draws);
    // Adds count empty draw lists with room for draws each, and room for them all to come back.
    void KeepDrawLists(std::size_t count, std::size_t draws);

private:
    std::mutex m_Mutex;
    std::size_t m_BlockBytes = 0;
    std::size_t m_Blocks = 0;
    std::vector<void*> m_FreeBlocks;
    std::vector<std::vector<Command>> m_CommandLists;
    std::vector<HandlerList> m_HandlerLists;
    std::vector<std::vector<DrawCommand>> m_DrawLists;
};

// Places buffers in the recycler's blocks.
template <class T> class RecyclingAllocator
{
public:
    using value_type = T;

    explicit RecyclingAllocator(std::shared_ptr<CommandBufferRecycler> recycler) : m_Recycler(std::move(recycler)) {}
    template <class U> RecyclingAllocator(const RecyclingAllocator<U>& other) : m_Recycler(other.m_Recycler) {}

    T* allocate(std::size_t count) { return static_cast<T*>(m_Recycler->TakeBlock(count * sizeof(T))); }
    void deallocate(T* object, std::size_t count) { m_Recycler->GiveBackBlock(object, count * sizeof(T)); }

    template <class U> bool operator==(const RecyclingAllocator<U>& other) const
    {
        return m_Recycler == other.m_Recycler;
    }

private:
    template <class U> friend class RecyclingAllocator;

    std::shared_ptr<CommandBufferRecycler> m_Recycler;
};
} // namespace mtl
