#include "Runtime/Animation/Kinetra/ClipMuscleConstantCheck.h"

#include <cstring>

namespace kinetra
{
namespace
{
// A frame is its time and key count, then per key a curve index and the four cubic coefficients.
constexpr uint64_t kFrameHeaderWords = 2;
constexpr uint64_t kKeyWords = 5;

const char* FindStreamFault(const StreamedClip& streamed, float stopTime)
{
    const uint32_t* words = streamed.data.data();
    const uint64_t wordCount = streamed.data.size();
    if (wordCount == 0)
        return streamed.curveCount == 0 ? nullptr : "its streamed curves have no key frames";
    uint64_t position = 0;
    float previousTime = 0;
    bool first = true;
    while (position < wordCount)
    {
        if (wordCount - position < kFrameHeaderWords)
            return "a streamed key frame runs past its data";
        float time;
        std::memcpy(&time, &words[position], sizeof(time));
        const uint64_t keyCount = words[position + 1];
        position += kFrameHeaderWords;
        if (keyCount > (wordCount - position) / kKeyWords)
            return "a streamed key frame runs past its data";
        if (time != time || (!first && time < previousTime))
            return "its streamed key frames are not in time order";
        for (uint64_t key = 0; key < keyCount; ++key)
            if (words[position + key * kKeyWords] >= streamed.curveCount)
                return "a streamed key names a curve the clip does not have";
        position += keyCount * kKeyWords;
        previousTime = time;
        first = false;
    }
    if (!(previousTime > stopTime))
        return "its streamed key frames have no closing frame";
    return nullptr;
}

const char* FindDenseFault(const DenseClip& dense)
{
    if (dense.m_FrameCount < 0 || (dense.m_CurveCount != 0 && dense.m_FrameCount == 0))
        return "its dense frame count is wrong";
    if (uint64_t(uint32_t(dense.m_FrameCount)) * dense.m_CurveCount != dense.m_SampleArray.size())
        return "its dense samples do not match its frame and curve counts";
    return nullptr;
}
} // namespace

const char* FindClipMuscleConstantFault(const ClipMuscleConstant& constant)
{
    // Stored data without the curve part leaves a constant without curves.
    const Clip* clip = constant.m_Clip.Get();
    if (clip == nullptr)
    {
        for (int32_t index : constant.m_IndexArray)
            if (index != -1)
                return "its index array names a curve the clip does not have";
        return nullptr;
    }
    if (const char* fault = FindStreamFault(clip->m_StreamedClip, constant.m_StopTime))
        return fault;
    if (const char* fault = FindDenseFault(clip->m_DenseClip))
        return fault;
    const uint64_t curveCount = clip->CurveCount();
    for (int32_t index : constant.m_IndexArray)
        if (index < -1 || (index >= 0 && uint64_t(index) >= curveCount))
            return "its index array names a curve the clip does not have";
    if (const ValueArrayConstant* binding = clip->m_Binding.Get())
        for (const ValueConstant& value : binding->m_ValueArray)
            if (value.m_Index >= curveCount)
                return "a bound value names a curve the clip does not have";
    return nullptr;
}
} // namespace kinetra
