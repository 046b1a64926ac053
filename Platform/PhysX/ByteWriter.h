#pragma once
#include <cstdint>
#include <cstring>

#include "Platform/PhysX/Allocator.h"
#include "Platform/PhysX/Math.h"

namespace physx
{
// Little-endian bytes built up in memory, for cooked data.
class ByteWriter
{
public:
    void U32(uint32_t v) { Raw(&v, 4); }
    void U16(uint16_t v) { Raw(&v, 2); }
    void F32(float v) { Raw(&v, 4); }
    void Point(const Vec3& v)
    {
        F32(v.x);
        F32(v.y);
        F32(v.z);
    }
    const Vector<uint8_t>& Bytes() const { return m_Bytes; }

private:
    static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "cooked data is written in the machine's order");
    void Raw(const void* data, size_t size)
    {
        const size_t at = m_Bytes.size();
        m_Bytes.resize(at + size);
        std::memcpy(m_Bytes.data() + at, data, size);
    }
    Vector<uint8_t> m_Bytes;
};
} // namespace physx
