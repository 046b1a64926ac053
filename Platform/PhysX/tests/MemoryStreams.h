#pragma once
#include <algorithm>
#include <cstring>
#include <vector>

#include "Platform/PhysX/InputStream.h"
#include "Platform/PhysX/OutputStream.h"

class BytesOut final : public physx::PxOutputStream
{
public:
    uint32_t Write(const void* source, uint32_t count) override
    {
        const auto* bytes = static_cast<const uint8_t*>(source);
        data.insert(data.end(), bytes, bytes + count);
        return count;
    }
    std::vector<uint8_t> data;
};

class BytesIn final : public physx::PxInputStream
{
public:
    explicit BytesIn(const std::vector<uint8_t>& bytes) : m_Bytes(bytes) {}
    uint32_t Read(void* destination, uint32_t count) override
    {
        const uint32_t n = std::min<uint32_t>(count, static_cast<uint32_t>(m_Bytes.size() - m_At));
        std::memcpy(destination, m_Bytes.data() + m_At, n);
        m_At += n;
        return n;
    }

private:
    const std::vector<uint8_t>& m_Bytes;
    size_t m_At = 0;
};
