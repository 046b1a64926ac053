#include "Runtime/GfxDevice/opengles/DataBufferPoolGLES.h"

#include <algorithm>
#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/GLWrapperGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"

namespace
{
DataBufferPoolGLES* s_Pool = nullptr;

// Free buffers go after about a second unused; large ones sooner.
constexpr float kPruneAge = 59.0f;
constexpr float kPruneBytesWeight = 0.00016666666f;
constexpr float kPruneSizeCap = 50.0f;
constexpr int32_t kPruneInterval = 10;
} // namespace

DataBufferPoolGLES& DataBufferPoolGLES::Get()
{
    if (!s_Pool)
    {
        void* memory = TESSALY_MALLOC_ALIGNED(kMemGfxDevice, sizeof(DataBufferPoolGLES), alignof(DataBufferPoolGLES));
        s_Pool = new (memory) DataBufferPoolGLES();
    }
    return *s_Pool;
}

DataBufferPoolGLES* DataBufferPoolGLES::Current()
{
    return s_Pool;
}

void DataBufferPoolGLES::Destroy()
{
    if (!s_Pool)
        return;
    s_Pool->~DataBufferPoolGLES();
    TESSALY_FREE(kMemGfxDevice, s_Pool);
    s_Pool = nullptr;
}

DataBufferPoolGLES::~DataBufferPoolGLES()
{
    for (DataBufferGLES* buffer : m_Pending)
        DeleteBuffer(buffer);
    for (auto& set : m_Free)
    {
        for (auto& entry : set)
            DeleteBuffer(entry.second);
    }
    if (GLWrapperGLES* gl = GetGLWrapper())
    {
        for (const Fence& fence : m_Fences)
            gl->gl.glDeleteSync(fence.sync);
    }
}

DataBufferGLES* DataBufferPoolGLES::NewBuffer(DataBufferPoolGLES& pool, int32_t size, DataBufferUsageGLES usage,
                                              bool clear)
{
    void* memory = TESSALY_MALLOC_ALIGNED(kMemGfxDevice, sizeof(DataBufferGLES), alignof(DataBufferGLES));
    return new (memory) DataBufferGLES(pool, size, usage, clear);
}

void DataBufferPoolGLES::DeleteBuffer(DataBufferGLES* buffer)
{
    buffer->~DataBufferGLES();
    TESSALY_FREE(kMemGfxDevice, buffer);
}

DataBufferGLES* DataBufferPoolGLES::AcquireBuffer(int32_t size, DataBufferUsageGLES usage, bool clear)
{
    if (usage >= 0 && usage < kBufferUsageCount)
    {
        auto& set = m_Free[usage];
        auto found = set.lower_bound(size);
        // In 64 bits: half again a size near the 32-bit limit would wrap.
        if (found != set.end() && int64_t(found->first) < int64_t(size) * 3 / 2)
        {
            DataBufferGLES* buffer = found->second;
            m_SpareNodes.push_back(set.extract(found));
            if (clear)
                buffer->ClearContents();
            return buffer;
        }
    }
    return NewBuffer(*this, size, usage, clear);
}

void DataBufferPoolGLES::ReleaseBuffer(DataBufferGLES* buffer)
{
    if (buffer->IsInUse())
        m_Pending.push_back(buffer);
    else
        AddFree(buffer);
}

void DataBufferPoolGLES::AddFree(DataBufferGLES* buffer)
{
    if (buffer->Usage() < 0 || buffer->Usage() >= kBufferUsageCount)
    {
        DeleteBuffer(buffer);
        return;
    }
    FreeSet& set = m_Free[buffer->Usage()];
    if (m_SpareNodes.empty())
    {
        set.emplace(buffer->Size(), buffer);
        return;
    }
    FreeSet::node_type node = std::move(m_SpareNodes.back());
    m_SpareNodes.pop_back();
    node.key() = buffer->Size();
    node.mapped() = buffer;
    set.insert(std::move(node));
}

void DataBufferPoolGLES::AdvanceFrame()
{
    GLWrapperGLES* gl = GetGLWrapper();
    if (GetGraphicsCapsGLES().useFenceSync && gl)
    {
        size_t signalled = 0;
        for (; signalled < m_Fences.size(); ++signalled)
        {
            const Fence& fence = m_Fences[signalled];
            if (gl->gl.glClientWaitSync(fence.sync, 0, 0) != GL_ALREADY_SIGNALED)
                break;
            m_Completed = fence.frame;
            gl->gl.glDeleteSync(fence.sync);
        }
        m_Fences.erase(m_Fences.begin(), m_Fences.begin() + static_cast<std::ptrdiff_t>(signalled));
        m_Fences.push_back({gl->gl.glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0), m_Frame});
    }
    else
    {
        ++m_Completed;
    }
    ++m_Frame;

    for (size_t i = 0; i < m_Pending.size();)
    {
        DataBufferGLES* buffer = m_Pending[i];
        if (buffer->IsInUse())
        {
            ++i;
            continue;
        }
        m_Pending[i] = m_Pending.back();
        m_Pending.pop_back();
        AddFree(buffer);
    }

    if (m_Frame % kPruneInterval == 0)
        Prune();
}

void DataBufferPoolGLES::Prune()
{
    for (auto& set : m_Free)
    {
        for (auto it = set.begin(); it != set.end();)
        {
            DataBufferGLES* buffer = it->second;
            const uint32_t age = static_cast<uint32_t>(m_Frame) - static_cast<uint32_t>(buffer->LastUse());
            const float score = static_cast<float>(age) +
                                std::min(static_cast<float>(buffer->Size()) * kPruneBytesWeight, kPruneSizeCap);
            const bool finished = m_Frame < buffer->LastUse() || m_Completed >= buffer->LastUse();
            if (score >= kPruneAge && finished)
            {
                DeleteBuffer(buffer);
                it = set.erase(it);
            }
            else
            {
                ++it;
            }
        }
    }
}

void DataBufferPoolGLES::ForgetAllBuffers()
{
    for (DataBufferGLES* buffer : m_Pending)
    {
        buffer->ForgetGLObject();
        DeleteBuffer(buffer);
    }
    m_Pending.clear();
    for (auto& set : m_Free)
    {
        for (auto& entry : set)
        {
            entry.second->ForgetGLObject();
            DeleteBuffer(entry.second);
        }
        set.clear();
    }
}
