#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/opengles/DataBufferPoolGLES.h"

// The engine's buffer modes as data-buffer usages.
struct IndexBufferUsageMapperGLES
{
    static constexpr DataBufferUsageGLES kInitialUsage = kBufferIndexStatic;
    static DataBufferUsageGLES Map(int32_t mode)
    {
        switch (mode)
        {
        case 0:
            return kBufferIndexStatic;
        case 2:
            return kBufferIndexStream;
        default:
            return kBufferIndexDynamic;
        }
    }
};

struct VertexBufferUsageMapperGLES
{
    static constexpr DataBufferUsageGLES kInitialUsage = kBufferVertexStatic;
    static DataBufferUsageGLES Map(int32_t mode)
    {
        switch (mode)
        {
        case 0:
            return kBufferVertexStatic;
        case 2:
            return kBufferVertexStream;
        case 3:
            return kBufferVertexAllocatedAtOnce;
        default:
            return kBufferVertexDynamic;
        }
    }
};

// A vertex or index buffer of the OpenGL ES device. It owns no GL storage itself: it holds a pooled data
// buffer and takes a fresh one whenever the old one is too small or the GPU may still read it, so a
// buffer in flight is never written in place. Device thread only.
template <class UsageMapper> class DrawBufferGLES : public GfxBuffer
{
public:
    explicit DrawBufferGLES(GfxBufferTarget bufferTarget) { target = bufferTarget; }
    ~DrawBufferGLES() override
    {
        if (m_Data)
            m_Data->Release();
    }

    // A new mode gives new data buffers their usage; the current one is let go.
    void SetMode(int32_t mode)
    {
        usage = mode;
        const DataBufferUsageGLES mapped = UsageMapper::Map(mode);
        if (mapped == m_Usage)
            return;
        m_Usage = mapped;
        if (m_Data)
        {
            m_Data->Release();
            m_Data = nullptr;
        }
    }

    // Makes the data buffer fit for a write of `bytes`.
    void EnsureDataBuffer(int32_t bytes)
    {
        if (m_Data && (m_Data->Size() < bytes || m_Data->IsInUse()))
        {
            m_Data->Release();
            m_Data = nullptr;
        }
        if (!m_Data)
            m_Data = DataBufferPoolGLES::Get().AcquireBuffer(bytes, m_Usage, false);
        // Buffers of this usage get all their storage at once.
        if (m_Usage == kBufferVertexAllocatedAtOnce)
            m_Data->Reserve(bytes);
    }

    DataBufferGLES* Data() const { return m_Data; }
    DataBufferUsageGLES DataUsage() const { return m_Usage; }

    // The write in progress between BeginBufferWrite and EndBufferWrite: mapped GL memory, or the CPU copy
    // where the device cannot map.
    struct Write
    {
        int64_t offset = 0;
        int64_t size = 0;
        bool open = false;
        bool mapped = false;
    };
    Write& PendingWrite() { return m_Write; }
    std::vector<uint8_t>& CPUCopy() { return m_CPUCopy; }

private:
    Write m_Write;
    std::vector<uint8_t> m_CPUCopy;
    DataBufferGLES* m_Data = nullptr;
    DataBufferUsageGLES m_Usage = UsageMapper::kInitialUsage;
};

using IndexBufferGLES = DrawBufferGLES<IndexBufferUsageMapperGLES>;
using VertexBufferGLES = DrawBufferGLES<VertexBufferUsageMapperGLES>;
