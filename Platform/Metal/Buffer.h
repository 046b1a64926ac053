#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace mtl
{
// Memory shared by the CPU and the "GPU": the CPU writes its contents directly, so what committed work
// still reads must not be overwritten (the callers rotate buffers for that, as on the device).
class Buffer
{
public:
    explicit Buffer(std::size_t length) : m_Bytes(length, 0) {}
    Buffer(const void* bytes, std::size_t length)
        : m_Bytes(static_cast<const std::uint8_t*>(bytes), static_cast<const std::uint8_t*>(bytes) + length)
    {
    }
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;

    std::size_t Length() const { return m_Bytes.size(); }
    std::uint8_t* Contents() { return m_Bytes.data(); }
    const std::uint8_t* Contents() const { return m_Bytes.data(); }

    const std::string& Label() const { return m_Label; }
    void SetLabel(std::string label) { m_Label = std::move(label); }

private:
    std::vector<std::uint8_t> m_Bytes;
    std::string m_Label;
};
} // namespace mtl
