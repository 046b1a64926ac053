#include "Runtime/Animation/Kinetra/KinetraBlobWriter.h"

#include "Runtime/Serialize/BlobSizeCounter.h"
#include "Runtime/Serialize/BlobWrite.h"

namespace kinetra
{
void KinetraBlobWriter::BeginRecord(const void* source, size_t inlineSize, size_t alignment)
{
    m_Writer.Reserve(inlineSize, source, alignment);
}

void KinetraBlobWriter::EndRecord()
{
    m_Writer.Pop();
}

void KinetraBlobWriter::U32(uint32_t value)
{
    m_Writer.Transfer(value);
}

void KinetraBlobWriter::I32(int32_t value)
{
    m_Writer.Transfer(value);
}

void KinetraBlobWriter::Float(float value)
{
    m_Writer.Transfer(value);
}

void KinetraBlobWriter::Bool(bool value)
{
    m_Writer.Transfer(value);
}

// Every float4 of a Kinetra record sits on a 16-byte boundary of its record or array already.
void KinetraBlobWriter::Float4(const math::float4& value)
{
    m_Writer.Transfer(value.x);
    m_Writer.Transfer(value.y);
    m_Writer.Transfer(value.z);
    m_Writer.Transfer(value.w);
}

void KinetraBlobWriter::Xform(const math::xform& value)
{
    Float4(value.t);
    Float4(value.q);
    Float4(value.s);
}

bool KinetraBlobWriter::Pointer(bool nonNull, size_t targetAlignment)
{
    BlobWrite::OffsetPtrRecord record;
    m_Writer.TransferOffsetPtr(nonNull, record, targetAlignment);
    return m_Writer.AllocateNext();
}

void KinetraBlobWriter::BeginArray(const void* source, size_t size, size_t alignment)
{
    m_Writer.Reserve(size, source, alignment);
}

namespace
{
int64_t RoundUp(int64_t value, int64_t alignment)
{
    return (value + alignment - 1) / alignment * alignment;
}
} // namespace

KinetraInlineSize::KinetraInlineSize(BlobSizeCounter& counter, size_t alignment)
    : m_Counter(counter), m_Alignment(static_cast<int64_t>(alignment))
{
    m_Counter.size = RoundUp(m_Counter.size, m_Alignment);
}

KinetraInlineSize::~KinetraInlineSize()
{
    m_Counter.size = RoundUp(m_Counter.size, m_Alignment);
}

void KinetraInlineSize::Add(int64_t width, int64_t alignment)
{
    m_Counter.size = RoundUp(m_Counter.size, alignment) + width;
}

void KinetraInlineSize::Xform(const math::xform& value)
{
    Float4(value.t);
    Float4(value.q);
    Float4(value.s);
}

bool KinetraInlineSize::Pointer(bool, size_t)
{
    const int64_t width = (m_Counter.flags & BlobSizeCounter::kEightByteOffsetPtrs) != 0 ? 8 : 4;
    Add(width, width);
    return false;
}

void KinetraBlobWriter::FloatArray(const float* values, uint32_t count)
{
    if (!Pointer(count != 0, 4))
        return;
    BeginArray(values, count * sizeof(float), 4);
    for (uint32_t i = 0; i < count; ++i)
        Float(values[i]);
    EndArray();
}

void KinetraBlobWriter::IntArray(const int32_t* values, uint32_t count)
{
    if (!Pointer(count != 0, 4))
        return;
    BeginArray(values, count * sizeof(int32_t), 4);
    for (uint32_t i = 0; i < count; ++i)
        I32(values[i]);
    EndArray();
}

void KinetraBlobWriter::BoolArray(const bool* values, uint32_t count)
{
    if (!Pointer(count != 0, 1))
        return;
    BeginArray(values, count, 1);
    for (uint32_t i = 0; i < count; ++i)
        Bool(values[i]);
    EndArray();
}

void KinetraBlobWriter::Float4Array(const math::float4* values, uint32_t count)
{
    if (!Pointer(count != 0, 16))
        return;
    BeginArray(values, count * sizeof(math::float4), 16);
    for (uint32_t i = 0; i < count; ++i)
        Float4(values[i]);
    EndArray();
}
} // namespace kinetra
