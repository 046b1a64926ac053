#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

#include "Runtime/Camera/RenderingCommandBuffer.h"
#include "Runtime/Camera/RenderingCommandStream.h"

// Lays commands out as the recorder does, from the start of a buffer's stream (whose storage is aligned):
// the kind at 4, the record at its alignment, the fields the caller sets, zeros elsewhere.
class CommandStreamWriter
{
public:
    // Returns the record's offset, for Set.
    size_t Add(RenderingCommandKind kind, uint32_t alignment, uint32_t size)
    {
        Pad(4);
        Put(static_cast<uint32_t>(kind));
        Pad(alignment);
        const size_t record = m_Bytes.size();
        m_Bytes.resize(record + size, 0);
        return record;
    }
    template <class T> void Set(size_t record, uint32_t offset, T value)
    {
        std::memcpy(&m_Bytes[record + offset], &value, sizeof(T));
    }
    void AddRaw(uint32_t word)
    {
        Pad(4);
        Put(word);
    }

    // Commands with the fields the tests use; a target is {texture id, built-in type, name}.
    void SetRenderTarget(int32_t textureId, int32_t type, int32_t name)
    {
        const size_t r = Add(kRenderCommandSetRenderTarget, 8, 32);
        Set(r, 0, textureId);
        Set(r, 4, type);
        Set(r, 8, name);
        Set(r, 16, -1);
    }
    void Clear(const float (&color)[4], uint32_t flags = 1, float depth = 1.0f)
    {
        const size_t r = Add(kRenderCommandClearRenderTarget, 4, 28);
        std::memcpy(&m_Bytes[r], color, sizeof(color));
        Set(r, 16, flags);
        Set(r, 20, depth);
    }
    void Blit(int32_t sourceId, int32_t sourceType, int32_t sourceName, int32_t destinationId, int32_t destinationType,
              int32_t destinationName)
    {
        const size_t r = Add(kRenderCommandBlit, 8, 72);
        Set(r, 0, sourceId);
        Set(r, 4, sourceType);
        Set(r, 8, sourceName);
        Set(r, 12, destinationId);
        Set(r, 16, destinationType);
        Set(r, 20, destinationName);
        Set<int16_t>(r, 28, -1);
    }
    void GetTemporary(int32_t name, int32_t width, int32_t height)
    {
        const size_t r = Add(kRenderCommandGetTemporaryRenderTarget, 8, 40);
        Set(r, 0, name);
        Set(r, 4, width);
        Set(r, 8, height);
        Set(r, 20, 1);
        Set(r, 28, 1);
    }
    void ReleaseTemporary(int32_t name)
    {
        const size_t r = Add(kRenderCommandReleaseTemporaryRenderTarget, 4, 4);
        Set(r, 0, name);
    }

    // Appends what was written to the buffer.
    void WriteInto(RenderingCommandBuffer& buffer) const { buffer.AppendCommandBytes(m_Bytes.data(), m_Bytes.size()); }

private:
    void Pad(size_t to)
    {
        while (m_Bytes.size() % to != 0)
            m_Bytes.push_back(0);
    }
    void Put(uint32_t v)
    {
        const size_t at = m_Bytes.size();
        m_Bytes.resize(at + 4);
        std::memcpy(&m_Bytes[at], &v, 4);
    }

    std::vector<uint8_t> m_Bytes;
};
