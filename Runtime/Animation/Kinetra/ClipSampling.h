#pragma once
#include <cstdint>

#include "Runtime/Animation/Kinetra/Allocator.h"
#include "Runtime/Animation/Kinetra/Clip.h"
#include "Runtime/Animation/Kinetra/Math/Xform.h"

namespace kinetra
{
// The segment a streamed curve is on: value(t) = ((c0 x + c1) x + c2) x + c3 with x = t - time.
struct StreamedKey
{
    float time;
    float c0;
    float c1;
    float c2;
    float c3;
};

// Per clip instance: the current segment of every streamed curve and where the stream was left, so
// sampling forward reads only the key frames crossed since the last sample.
struct ClipMemory
{
    StreamedKey* m_KeyCache;
    uint32_t m_StreamedCurveCount;
    float m_CacheTime;
    int32_t m_StreamCursor; // byte position of the next unread frame
    uint32_t m_ConstantCurveCount;
};

// One float per curve: streamed, dense, then constant curves; null for a clip without curves.
struct ClipOutput
{
    float* m_Values;
};

ClipMemory* CreateClipMemory(const Clip& clip, uint32_t totalCurveCount, memory::Allocator& allocator);
void DestroyClipMemory(ClipMemory* memory, memory::Allocator& allocator);
ClipOutput* CreateClipOutput(uint32_t count, memory::Allocator& allocator);
void DestroyClipOutput(ClipOutput* output, memory::Allocator& allocator);

// Fills the first curveCount outputs. The stream is read only within its data, and keys naming a curve
// past the streamed count are stepped over.
void SampleStreamed(const StreamedClip& clip, ClipMemory& memory, float* output, float t);
// Fills m_CurveCount outputs, between the frames either side of t; a clip without frames (or with fewer
// samples than its counts say) leaves them as they are.
void SampleDense(const DenseClip& clip, float* output, float t);
// All three parts one after the other.
void SampleClip(const Clip& clip, ClipMemory& memory, ClipOutput& output, float t);

// Sign vectors A and B per Euler rotation order code (0 to 5), for turning Euler curves into quaternions.
struct RotationOrderSigns
{
    math::float4 a;
    math::float4 b;
};
extern const RotationOrderSigns kRotationOrderSignTable[6];
} // namespace kinetra
