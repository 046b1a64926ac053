#include "Platform/Pravix/MemoryStream.h"

#include <algorithm>
#include <cstring>

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"

PRAVIX_DEFINE_CLASS(pravix::MemoryStream, pravix::Object, "mscorlib.dll", "System.IO", "MemoryStream") {}

namespace pravix
{
MemoryStream::MemoryStream(Array<uint8_t>* bytes)
{
    if (bytes == nullptr)
        Throw(NewObject<ArgumentException>(Str("Value cannot be null.")));
    m_Buffer = bytes;
    m_Length = bytes->Length();
}

void MemoryStream::WriteByte(uint8_t value)
{
    Write(&value, 1);
}

void MemoryStream::Write(const uint8_t* bytes, int32_t count)
{
    const int32_t needed = m_Length + count;
    if (m_Buffer.Get() == nullptr || needed > m_Buffer->Length())
    {
        const int32_t capacity = std::max(needed, m_Buffer.Get() != nullptr ? m_Buffer->Length() * 2 : 256);
        Array<uint8_t>* grown = Array<uint8_t>::New(capacity);
        if (m_Length > 0)
            std::memcpy(grown->Data(), m_Buffer->Data(), static_cast<size_t>(m_Length));
        m_Buffer = grown;
    }
    std::memcpy(m_Buffer->Data() + m_Length, bytes, static_cast<size_t>(count));
    m_Length = needed;
}

int32_t MemoryStream::Read(uint8_t* bytes, int32_t count)
{
    const int32_t taken = std::max(0, std::min(count, m_Length - m_Position));
    if (taken > 0)
        std::memcpy(bytes, m_Buffer->Data() + m_Position, static_cast<size_t>(taken));
    m_Position += taken;
    return taken;
}

Array<uint8_t>* MemoryStream::ToArray() const
{
    Array<uint8_t>* copy = Array<uint8_t>::New(m_Length);
    if (m_Length > 0)
        std::memcpy(copy->Data(), m_Buffer->Data(), static_cast<size_t>(m_Length));
    return copy;
}
} // namespace pravix
