#include "Runtime/Serialize/BlobWrite.h"

#include "Runtime/Core/Math/ValueTransfers.h"

namespace blobwritedetail
{
size_t AlignUp(size_t value, size_t alignment)
{
    return alignment <= 1 ? value : (value + alignment - 1) / alignment * alignment;
}
} // namespace blobwritedetail

BlobWrite::BlobWrite(dynamic_array<uint8_t>& buffer, uint32_t flags, int32_t targetPlatform)
    : m_Flags(flags), m_Buffer(buffer), m_TargetPlatform(targetPlatform),
      m_64BitOffsets(targetPlatform == -2 || targetPlatform == 19 || targetPlatform == 24 || targetPlatform == 25),
      m_Swap((flags & kTransferOptionReadSwapped) != 0)
{
}

void BlobWrite::Reserve(size_t size, const void* source, size_t alignment)
{
    const size_t base = blobwritedetail::AlignUp(m_Buffer.size(), alignment);
    m_Contexts.push_back(Context{base, 0, source, size});
    m_Buffer.resize_fill(base + size, 0, true);
    m_AllocateNext = false;
}

uint8_t* BlobWrite::Place(size_t alignment, size_t size)
{
    Context& context = m_Contexts.back();
    const size_t position = blobwritedetail::AlignUp(context.base + context.current, alignment);
    // A routine that writes past its reserved size grows the buffer rather than overrunning it.
    if (position + size > m_Buffer.size())
        m_Buffer.resize_fill(position + size, 0, true);
    context.current = position + size - context.base;
    return m_Buffer.data() + position;
}

void BlobWrite::TransferOffsetPtr(bool nonNull, OffsetPtrRecord& record, size_t alignment)
{
    m_AllocateNext = nonNull;
    const size_t width = OffsetPtrSize();
    const size_t lengthBefore = m_Buffer.size();
    const size_t target = blobwritedetail::AlignUp(lengthBefore, alignment);
    uint8_t* field = Place(width, width);
    const size_t fieldPosition = static_cast<size_t>(field - m_Buffer.data());
    const int64_t offset = nonNull ? static_cast<int64_t>(target) - static_cast<int64_t>(fieldPosition) : 0;
    if (width == 8)
    {
        const int64_t stored = m_Swap ? ByteSwapValue(offset) : offset;
        std::memcpy(field, &stored, 8);
    }
    else
    {
        const int32_t narrow = static_cast<int32_t>(offset);
        const int32_t stored = m_Swap ? ByteSwapValue(narrow) : narrow;
        std::memcpy(field, &stored, 4);
    }
    if (nonNull)
        record = OffsetPtrRecord{static_cast<uint32_t>(fieldPosition), static_cast<uint32_t>(target),
                                 static_cast<uint32_t>(lengthBefore)};
    else
        record = OffsetPtrRecord{};
}

void BlobWrite::ReduceCopy(const OffsetPtrRecord& record, size_t alignment)
{
    if (!m_ReduceCopy || record.targetPosition == kNullRecord || record.targetPosition == 0)
        return;
    const size_t target = record.targetPosition;
    if (target > m_Buffer.size())
        return;
    const size_t length = m_Buffer.size() - target;
    const size_t step = alignment == 0 ? 1 : alignment;
    for (size_t candidate = 0; candidate + length <= target; candidate += step)
    {
        if (std::memcmp(m_Buffer.data() + candidate, m_Buffer.data() + target, length) != 0)
            continue;
        const int64_t offset = static_cast<int64_t>(candidate) - static_cast<int64_t>(record.fieldPosition);
        uint8_t* field = m_Buffer.data() + record.fieldPosition;
        if (m_64BitOffsets)
        {
            const int64_t stored = m_Swap ? ByteSwapValue(offset) : offset;
            std::memcpy(field, &stored, 8);
        }
        else
        {
            const int32_t narrow = static_cast<int32_t>(offset);
            const int32_t stored = m_Swap ? ByteSwapValue(narrow) : narrow;
            std::memcpy(field, &stored, 4);
        }
        m_Buffer.resize(record.lengthBefore);
        return;
    }
}
