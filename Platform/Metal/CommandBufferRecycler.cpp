#include "Platform/Metal/CommandBufferRecycler.h"

#include <new>

namespace mtl
{
namespace
{
template <class List> List TakeFrom(std::vector<List>& lists)
{
    if (lists.empty())
        return List();
    List list = std::move(lists.back());
    lists.pop_back();
    return list;
}
} // namespace

CommandBufferRecycler::~CommandBufferRecycler()
{
    for (void* block : m_FreeBlocks)
        ::operator delete(block);
}

void* CommandBufferRecycler::TakeBlock(std::size_t bytes)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_BlockBytes == 0)
            m_BlockBytes = bytes;
        if (bytes == m_BlockBytes)
        {
            if (!m_FreeBlocks.empty())
            {
                void* block = m_FreeBlocks.back();
                m_FreeBlocks.pop_back();
                return block;
            }
            // Room for every block and a list of each kind to come back without growing then.
            ++m_Blocks;
            m_FreeBlocks.reserve(m_Blocks);
            m_CommandLists.reserve(m_Blocks);
            m_HandlerLists.reserve(m_Blocks);
        }
    }
    return ::operator new(bytes);
}

void CommandBufferRecycler::GiveBackBlock(void* block, std::size_t bytes)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (bytes == m_BlockBytes)
        {
            m_FreeBlocks.push_back(block);
            return;
        }
    }
    ::operator delete(block);
}

std::vector<Command> CommandBufferRecycler::TakeCommandList()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return TakeFrom(m_CommandLists);
}

void CommandBufferRecycler::GiveBack(std::vector<Command>&& commands)
{
    commands.clear();
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_CommandLists.push_back(std::move(commands));
}

CommandBufferRecycler::HandlerList CommandBufferRecycler::TakeHandlerList()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return TakeFrom(m_HandlerLists);
}

void CommandBufferRecycler::GiveBack(HandlerList&& handlers)
{
    handlers.clear();
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_HandlerLists.push_back(std::move(handlers));
}

std::vector<DrawCommand> CommandBufferRecycler::TakeDrawList()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return TakeFrom(m_DrawLists);
}

void CommandBufferRecycler::KeepDrawLists(std::size_t count, std::size_t draws)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_DrawLists.reserve(m_DrawLists.size() + count);
    for (std::size_t i = 0; i < count; ++i)
    {
        m_DrawLists.emplace_back();
        m_DrawLists.back().reserve(draws);
    }
}

void CommandBufferRecycler::GiveBack(std::vector<DrawCommand>&& draws)
{
    draws.clear();
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_DrawLists.push_back(std::move(draws));
}
} // namespace mtl
