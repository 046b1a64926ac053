#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/Animation/Kinetra/ClipSampling.h"
#include "Runtime/Animation/Kinetra/tests/CountingAllocator.h"

using namespace kinetra;

namespace clipsamplingtests
{
struct Key
{
    uint32_t curve;
    float c0, c1, c2, c3;
};
struct Frame
{
    float time;
    std::vector<Key> keys;
};

// The key stream as words, and the test's own reading of it: the newest key at or before t per curve.
struct Stream
{
    explicit Stream(const std::vector<Frame>& frames, uint32_t curves) : frames(frames)
    {
        for (const Frame& frame : frames)
        {
            Push(frame.time);
            words.push_back(static_cast<uint32_t>(frame.keys.size()));
            for (const Key& key : frame.keys)
            {
                words.push_back(key.curve);
                for (float c : {key.c0, key.c1, key.c2, key.c3})
                    Push(c);
            }
        }
        clip.m_StreamedClip.curveCount = curves;
        clip.m_StreamedClip.data.Assign(words.data(), static_cast<uint32_t>(words.size()));
    }
    void Push(float value)
    {
        uint32_t word;
        std::memcpy(&word, &value, 4);
        words.push_back(word);
    }
    float Expected(uint32_t curve, float t) const
    {
        float value = 0;
        for (const Frame& frame : frames)
            for (const Key& key : frame.keys)
                if (key.curve == curve && frame.time <= t)
                {
                    const float x = t - frame.time;
                    value = ((key.c0 * x + key.c1) * x + key.c2) * x + key.c3;
                }
        return value;
    }

    std::vector<Frame> frames;
    std::vector<uint32_t> words;
    Clip clip;
};

// Three curves; curve 1 and 2 have no key in the frame at 1, curve 0 none at 2; a closing frame at 100.
const std::vector<Frame> kFrames = {
    {0, {{0, 1, 0, 0, 0}, {1, 0, 2, 0, 1}, {2, 0, 0, 3, 0}}},
    {1, {{0, 0, 0, -1, 5}}},
    {2, {{1, 0.5f, 0, 0, 2}, {2, 0, 0, 0, 7}}},
    {100, {{0, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, {2, 0, 0, 0, 0}}},
};
} // namespace clipsamplingtests

using namespace clipsamplingtests;

TEST(ClipSampling, StreamedValuesFollowEachCurvesNewestSegment)
{
    kinetratests::CountingAllocator allocator;
    const Stream stream(kFrames, 3);
    ClipMemory* memory = CreateClipMemory(stream.clip, 3, allocator);
    for (float t : {0.0f, 0.25f, 0.5f, 1.0f, 1.75f, 2.0f, 2.5f, 99.0f})
    {
        float output[3] = {};
        SampleStreamed(stream.clip.m_StreamedClip, *memory, output, t);
        for (uint32_t curve = 0; curve < 3; ++curve)
            EXPECT_EQ(output[curve], stream.Expected(curve, t)) << "curve " << curve << " at " << t;
    }
    DestroyClipMemory(memory, allocator);
    EXPECT_EQ(allocator.Live(), 0u);
}

TEST(ClipSampling, SameTimeKeepsTheCursorAndAnEarlierTimeRestarts)
{
    kinetratests::CountingAllocator allocator;
    const Stream stream(kFrames, 3);
    ClipMemory* memory = CreateClipMemory(stream.clip, 3, allocator);
    float output[3] = {};
    SampleStreamed(stream.clip.m_StreamedClip, *memory, output, 1.5f);
    const int32_t cursor = memory->m_StreamCursor;
    EXPECT_EQ(cursor, (8 + 3 * 20) + (8 + 20));
    memory->m_KeyCache[0].c3 = 1000; // a second seek to the same time would not notice this
    SampleStreamed(stream.clip.m_StreamedClip, *memory, output, 1.5f);
    EXPECT_EQ(memory->m_StreamCursor, cursor);
    EXPECT_EQ(output[0], 1000.0f - 0.5f);

    SampleStreamed(stream.clip.m_StreamedClip, *memory, output, 2.5f);
    float back[3] = {};
    SampleStreamed(stream.clip.m_StreamedClip, *memory, back, 0.5f);
    ClipMemory* fresh = CreateClipMemory(stream.clip, 3, allocator);
    float expected[3] = {};
    SampleStreamed(stream.clip.m_StreamedClip, *fresh, expected, 0.5f);
    EXPECT_EQ(memory->m_StreamCursor, fresh->m_StreamCursor);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(back[i], expected[i]) << i;
    DestroyClipMemory(memory, allocator);
    DestroyClipMemory(fresh, allocator);
}

// A stream without its closing frame, one whose last frame claims more keys than it holds, and a key
// naming a curve past the count are read within bounds.
TEST(ClipSampling, StreamIsReadOnlyWithinItsDataAndItsCurves)
{
    kinetratests::CountingAllocator allocator;
    Stream open({{0, {{0, 0, 0, 1, 0}, {7, 9, 9, 9, 9}}}, {1, {{1, 0, 0, 0, 4}}}}, 2);
    ClipMemory* memory = CreateClipMemory(open.clip, 2, allocator);
    float output[2] = {};
    SampleStreamed(open.clip.m_StreamedClip, *memory, output, 50);
    EXPECT_EQ(output[0], 50.0f);
    EXPECT_EQ(output[1], 4.0f);
    EXPECT_EQ(static_cast<size_t>(memory->m_StreamCursor), open.words.size() * 4);

    open.words[open.words.size() - 6] = 1000; // the last frame's key count
    ClipMemory* truncated = CreateClipMemory(open.clip, 2, allocator);
    SampleStreamed(open.clip.m_StreamedClip, *truncated, output, 50);
    EXPECT_EQ(output[1], 0.0f);
    EXPECT_EQ(truncated->m_StreamCursor, 8 + 2 * 20);
    DestroyClipMemory(memory, allocator);
    DestroyClipMemory(truncated, allocator);
}

TEST(ClipSampling, DenseSamplesBetweenFramesAndHoldsTheEnds)
{
    // Three frames at 10 per second from 1 s; curve 0 rises 0, 10, 20, curve 1 falls 6, 4, 2.
    std::vector<float> samples = {0, 6, 10, 4, 20, 2};
    DenseClip clip;
    clip.m_FrameCount = 3;
    clip.m_CurveCount = 2;
    clip.m_SampleRate = 10;
    clip.m_BeginTime = 1;
    clip.m_SampleArray.Assign(samples.data(), 6);
    const struct
    {
        float t;
        float first;
        float second;
    } cases[] = {
        {1.0f, 0, 6},  {1.05f, 5, 5}, {1.15f, 15, 3}, {0.95f, -5, 7}, // less than a sample early extrapolates
        {0.85f, 0, 6}, {0.5f, 0, 6},  {1.2f, 20, 2},  {7.0f, 20, 2},  {1e12f, 20, 2},
    };
    for (const auto& c : cases)
    {
        float output[2] = {};
        SampleDense(clip, output, c.t);
        EXPECT_NEAR(output[0], c.first, 1e-4f) << c.t;
        EXPECT_NEAR(output[1], c.second, 1e-4f) << c.t;
    }

    for (int32_t frames : {0, -1, 4})
    {
        clip.m_FrameCount = frames;
        float output[2] = {-3, -3};
        SampleDense(clip, output, 1.0f);
        EXPECT_EQ(output[0], -3.0f) << frames;
    }
}

TEST(ClipSampling, ClipOutputHoldsStreamedDenseThenConstantCurves)
{
    kinetratests::CountingAllocator allocator;
    Stream stream({{0, {{0, 0, 0, 2, 1}}}, {10, {{0, 0, 0, 0, 0}}}}, 1);
    std::vector<float> samples = {3, 5};
    std::vector<float> constants = {8, 9};
    Clip& clip = stream.clip;
    clip.m_DenseClip.m_FrameCount = 2;
    clip.m_DenseClip.m_CurveCount = 1;
    clip.m_DenseClip.m_SampleRate = 1;
    clip.m_DenseClip.m_SampleArray.Assign(samples.data(), 2);
    clip.m_ConstantClip.data.Assign(constants.data(), 2);
    ClipMemory* memory = CreateClipMemory(clip, 4, allocator);
    EXPECT_EQ(memory->m_ConstantCurveCount, 2u);
    ClipOutput* output = CreateClipOutput(4, allocator);
    EXPECT_EQ(output->m_Values[3], 0.0f);
    SampleClip(clip, *memory, *output, 0.5f);
    const float expected[] = {2, 4, 8, 9};
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(output->m_Values[i], expected[i]) << i;
    DestroyClipOutput(output, allocator);
    DestroyClipMemory(memory, allocator);
    ClipOutput* empty = CreateClipOutput(0, allocator);
    EXPECT_EQ(empty->m_Values, nullptr);
    DestroyClipOutput(empty, allocator);
    DestroyClipOutput(nullptr, allocator);
    EXPECT_EQ(allocator.Live(), 0u);
}
