#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

#include "Runtime/Animation/Kinetra/ClipMuscleConstantCheck.h"

using namespace kinetra;

namespace clipcheckstests
{
uint32_t TimeWord(float time)
{
    uint32_t word;
    std::memcpy(&word, &time, 4);
    return word;
}

// A constant of two streamed curves, one dense curve over two frames and one constant curve.
struct Fixture
{
    memory::ChainedAllocator memory{4096};
    std::vector<uint32_t> stream;
    ClipMuscleConstant constant;
    Clip clip;
    ValueArrayConstant binding;

    Fixture()
    {
        const float infinity = std::numeric_limits<float>::infinity();
        stream = {TimeWord(0),        2, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, TimeWord(0.5f), 1, 1, 0, 0, 0, 0,
                  TimeWord(infinity), 0};
        constant.m_IndexArray[0] = 3;
    }

    template <class T> void Fill(BlobArray<T>& array, const std::vector<T>& values)
    {
        T* elements = static_cast<T*>(memory.Allocate(values.size() * sizeof(T), 4));
        std::copy(values.begin(), values.end(), elements);
        array.Assign(elements, static_cast<uint32_t>(values.size()));
    }

    const char* Fault()
    {
        Fill(clip.m_StreamedClip.data, stream);
        clip.m_StreamedClip.curveCount = 2;
        clip.m_DenseClip.m_FrameCount = frames;
        clip.m_DenseClip.m_CurveCount = 1;
        Fill(clip.m_DenseClip.m_SampleArray, samples);
        Fill(clip.m_ConstantClip.data, std::vector<float>{7});
        Fill(binding.m_ValueArray, values);
        clip.m_Binding.Set(&binding);
        constant.m_Clip.Set(&clip);
        return FindClipMuscleConstantFault(constant);
    }

    int32_t frames = 2;
    std::vector<float> samples{1, 2};
    std::vector<ValueConstant> values{ValueConstant{11, 0, 0}, ValueConstant{12, 0, 3}};
};
} // namespace clipcheckstests

using namespace clipcheckstests;

TEST(ClipMuscleConstantCheck, SoundConstantPasses)
{
    Fixture sound;
    EXPECT_EQ(sound.Fault(), nullptr);
    ClipMuscleConstant empty;
    Clip nothing;
    empty.m_Clip.Set(&nothing);
    EXPECT_EQ(FindClipMuscleConstantFault(empty), nullptr);
}

TEST(ClipMuscleConstantCheck, EachBrokenPartIsFound)
{
    struct Case
    {
        void (*spoil)(Fixture&);
        const char* fault;
    };
    const Case cases[] = {
        {[](Fixture& f) { f.stream[1] = 5; }, "a streamed key frame runs past its data"},
        {[](Fixture& f) { f.stream.pop_back(); }, "a streamed key frame runs past its data"},
        {[](Fixture& f) { f.stream[14] = 2; }, "a streamed key names a curve the clip does not have"},
        {[](Fixture& f) { f.stream[12] = TimeWord(-1); }, "its streamed key frames are not in time order"},
        {[](Fixture& f) { f.stream[19] = TimeWord(0.75f); }, "its streamed key frames have no closing frame"},
        {[](Fixture& f) { f.stream.clear(); }, "its streamed curves have no key frames"},
        {[](Fixture& f) { f.samples.push_back(3); }, "its dense samples do not match its frame and curve counts"},
        {[](Fixture& f) { f.frames = 0, f.samples.clear(); }, "its dense frame count is wrong"},
        {[](Fixture& f) { f.constant.m_IndexArray[154] = 4; }, "its index array names a curve the clip does not have"},
        {[](Fixture& f) { f.constant.m_IndexArray[1] = -2; }, "its index array names a curve the clip does not have"},
        {[](Fixture& f) { f.values[1].m_Index = 4; }, "a bound value names a curve the clip does not have"},
    };
    for (const Case& c : cases)
    {
        Fixture fixture;
        c.spoil(fixture);
        const char* fault = fixture.Fault();
        ASSERT_NE(fault, nullptr) << c.fault;
        EXPECT_STREQ(fault, c.fault);
    }
    ClipMuscleConstant withoutCurves;
    EXPECT_EQ(FindClipMuscleConstantFault(withoutCurves), nullptr);
    withoutCurves.m_IndexArray[7] = 0;
    EXPECT_STREQ(FindClipMuscleConstantFault(withoutCurves), "its index array names a curve the clip does not have");
}
