#include "Runtime/Transfer/BlockMemoryCacheWriter.h"

#include <algorithm>

BlockMemoryCacheWriter::BlockMemoryCacheWriter(MemLabel label) : m_Label(label), m_Blocks(label)
{
    m_Blocks.reserve(256);
}

BlockMemoryCacheWriter::~BlockMemoryCacheWriter()
{
    ResizeBlocks(0);
}

void BlockMemoryCacheWriter::ResizeBlocks(size_t count)
{
    for (size_t i = count; i < m_Blocks.size(); i++)
        FreeWithLabel(m_Blocks[i], m_Label);
    const size_t oldCount = std::min(count, m_Blocks.size());
    if (!m_Blocks.resize(count))
        return;
    for (size_t i = oldCount; i < count; i++)
        m_Blocks[i] =
            static_cast<uint8_t*>(AllocateWithLabel(kCacheSize, 16, m_Label, kAllocateOptionNone, __FILE__, __LINE__));
}

void BlockMemoryCacheWriter::LockCacheBlock(int block, uint8_t** begin, uint8_t** end)
{
    ResizeBlocks(std::max(static_cast<size_t>(block) + 1, m_Blocks.size()));
    *begin = m_Blocks[block];
    *end = *begin + kCacheSize;
    m_LockCount++;
}

bool BlockMemoryCacheWriter::CompleteWriting(size_t size)
{
    m_Size = size;
    ResizeBlocks(size / kCacheSize + 1);
    return true;
}
