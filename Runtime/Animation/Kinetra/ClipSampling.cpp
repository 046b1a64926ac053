#include "Runtime/Animation/Kinetra/ClipSampling.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

namespace kinetra
{
namespace clipsamplingdetail
{
constexpr uint32_t kFrameHeaderBytes = 8;
constexpr uint32_t kKeyBytes = 20;

// Reads one 32-bit field of the stream at a byte position.
template <class T> T ReadField(const uint8_t* bytes, uint32_t position)
{
    T value;
    std::memcpy(&value, bytes + position, sizeof(T));
    return value;
}

void Seek(const StreamedClip& clip, ClipMemory& memory, float t)
{
    if (memory.m_CacheTime == t)
        return;
    if (!(memory.m_CacheTime <= t))
    {
        memory.m_CacheTime = -std::numeric_limits<float>::infinity();
        memory.m_StreamCursor = 0;
    }
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(clip.data.data());
    const uint64_t size = uint64_t{clip.data.size()} * 4;
    uint64_t cursor = static_cast<uint64_t>(memory.m_StreamCursor);
    while (cursor + kFrameHeaderBytes <= size)
    {
        const float frameTime = ReadField<float>(bytes, static_cast<uint32_t>(cursor));
        if (!(frameTime <= t))
            break;
        const uint32_t keys = ReadField<uint32_t>(bytes, static_cast<uint32_t>(cursor + 4));
        const uint64_t next = cursor + kFrameHeaderBytes + uint64_t{keys} * kKeyBytes;
        // A frame running past the stream's end is not read at all.
        if (next > size)
            break;
        for (uint32_t k = 0; k < keys; ++k)
        {
            const uint32_t at = static_cast<uint32_t>(cursor + kFrameHeaderBytes + k * kKeyBytes);
            const uint32_t curve = ReadField<uint32_t>(bytes, at);
            if (curve >= memory.m_StreamedCurveCount)
                continue;
            StreamedKey& key = memory.m_KeyCache[curve];
            key.time = frameTime;
            std::memcpy(&key.c0, bytes + at + 4, 16);
        }
        cursor = next;
    }
    memory.m_StreamCursor = static_cast<int32_t>(cursor);
    memory.m_CacheTime = t;
}
} // namespace clipsamplingdetail

const RotationOrderSigns kRotationOrderSignTable[6] = {
    {{1, 1, 1, 1}, {-1, 1, -1, 1}}, {{1, 1, 1, 1}, {1, 1, -1, -1}}, {{1, -1, 1, 1}, {-1, 1, 1, 1}},
    {{1, 1, 1, 1}, {-1, 1, 1, -1}}, {{1, -1, 1, 1}, {1, 1, -1, 1}}, {{1, -1, 1, 1}, {1, 1, 1, -1}},
};

ClipMemory* CreateClipMemory(const Clip& clip, uint32_t totalCurveCount, memory::Allocator& allocator)
{
    ClipMemory* memory = new (allocator.Allocate(sizeof(ClipMemory), 8)) ClipMemory();
    const uint32_t streamed = clip.m_StreamedClip.curveCount;
    memory->m_ConstantCurveCount = totalCurveCount - streamed - clip.m_DenseClip.m_CurveCount;
    memory->m_KeyCache = nullptr;
    if (streamed != 0)
    {
        memory->m_KeyCache = static_cast<StreamedKey*>(allocator.Allocate(streamed * sizeof(StreamedKey), 4));
        std::memset(static_cast<void*>(memory->m_KeyCache), 0, streamed * sizeof(StreamedKey));
    }
    memory->m_StreamedCurveCount = streamed;
    memory->m_CacheTime = -std::numeric_limits<float>::infinity();
    memory->m_StreamCursor = 0;
    return memory;
}

void DestroyClipMemory(ClipMemory* memory, memory::Allocator& allocator)
{
    if (memory == nullptr)
        return;
    allocator.Deallocate(memory->m_KeyCache);
    allocator.Deallocate(memory);
}

ClipOutput* CreateClipOutput(uint32_t count, memory::Allocator& allocator)
{
    ClipOutput* output = new (allocator.Allocate(sizeof(ClipOutput), 8)) ClipOutput{nullptr};
    if (count != 0)
    {
        output->m_Values = static_cast<float*>(allocator.Allocate(count * sizeof(float), 4));
        std::memset(output->m_Values, 0, count * sizeof(float));
    }
    return output;
}

void DestroyClipOutput(ClipOutput* output, memory::Allocator& allocator)
{
    if (output == nullptr)
        return;
    allocator.Deallocate(output->m_Values);
    allocator.Deallocate(output);
}

void SampleStreamed(const StreamedClip& clip, ClipMemory& memory, float* output, float t)
{
    clipsamplingdetail::Seek(clip, memory, t);
    const StreamedKey* keys = memory.m_KeyCache;
    const uint32_t count = memory.m_StreamedCurveCount;
    for (uint32_t i = 0; i < count; ++i)
    {
        const float x = t - keys[i].time;
        output[i] = ((keys[i].c0 * x + keys[i].c1) * x + keys[i].c2) * x + keys[i].c3;
    }
}

void SampleDense(const DenseClip& clip, float* output, float t)
{
    const int32_t frames = clip.m_FrameCount;
    if (frames <= 0 || uint64_t(uint32_t(frames)) * clip.m_CurveCount > clip.m_SampleArray.size())
        return;
    const float x = (t - clip.m_BeginTime) * clip.m_SampleRate;
    const float whole = std::trunc(x);
    const float fraction = x - whole;
    // Saturating: a time far outside the clip lands on its first or last frame.
    const int64_t n = std::isnan(whole) ? 0 : static_cast<int64_t>(std::fmax(std::fmin(whole, 2e9f), -2e9f));
    const int64_t a = std::min<int64_t>(std::max<int64_t>(n, 0), frames - 1);
    const int64_t b = n + 1 <= 0 ? 0 : std::min<int64_t>(n + 1, frames - 1);
    const float* frameA = clip.m_SampleArray.data() + a * clip.m_CurveCount;
    const float* frameB = clip.m_SampleArray.data() + b * clip.m_CurveCount;
    for (uint32_t k = 0; k < clip.m_CurveCount; ++k)
        output[k] = frameA[k] + fraction * (frameB[k] - frameA[k]);
}

void SampleClip(const Clip& clip, ClipMemory& memory, ClipOutput& output, float t)
{
    float* values = output.m_Values;
    if (values == nullptr)
        return;
    if (clip.m_StreamedClip.curveCount != 0)
        SampleStreamed(clip.m_StreamedClip, memory, values, t);
    values += clip.m_StreamedClip.curveCount;
    if (clip.m_DenseClip.m_CurveCount != 0)
        SampleDense(clip.m_DenseClip, values, t);
    values += clip.m_DenseClip.m_CurveCount;
    const uint32_t constants = std::min(memory.m_ConstantCurveCount, clip.m_ConstantClip.data.size());
    if (constants != 0)
        std::memcpy(values, clip.m_ConstantClip.data.data(), constants * sizeof(float));
}
} // namespace kinetra
