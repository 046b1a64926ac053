#include "Runtime/Animation/Kinetra/PoseEvalOutput.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "Runtime/Animation/Kinetra/HumanPoseOperations.h"

namespace kinetra
{
namespace
{
template <class T> T* Make(memory::Allocator& allocator)
{
    void* block = allocator.Allocate(sizeof(T), alignof(T));
    return block == nullptr ? nullptr : new (block) T();
}

human::HumanPose* MakeHumanPose(memory::Allocator& allocator)
{
    human::HumanPose* pose = Make<human::HumanPose>(allocator);
    if (pose != nullptr)
        human::InitHumanPose(*pose);
    return pose;
}

void CopyBytes(uint8_t* destination, uint32_t destinationCount, const uint8_t* source, uint32_t sourceCount)
{
    const uint32_t count = std::min(destinationCount, sourceCount);
    if (count != 0)
        std::memcpy(destination, source, count);
}
} // namespace

PoseEvalOutput* BuildPoseEvalOutput(const ValueArrayConstant& constant, bool rootMotion, bool human,
                                    bool withoutSecondPose, memory::Allocator& allocator)
{
    PoseEvalOutput* output = Make<PoseEvalOutput>(allocator);
    if (output == nullptr)
        return nullptr;
    output->m_Values = CreateValueArray(constant, allocator);
    output->m_ValueMask = CreateValueArrayMask(constant, allocator);
    if (rootMotion || human)
    {
        output->m_MotionOutput = Make<MotionOutput>(allocator);
        if (output->m_MotionOutput != nullptr)
            InitMotionOutput(*output->m_MotionOutput);
    }
    if (human)
    {
        output->m_HumanPose = MakeHumanPose(allocator);
        if (!withoutSecondPose)
            output->m_SecondHumanPose = MakeHumanPose(allocator);
    }
    return output;
}

void ReleasePoseEvalOutput(PoseEvalOutput* output, memory::Allocator& allocator)
{
    if (output == nullptr)
        return;
    DestroyValueArray(output->m_Values, allocator);
    DestroyValueArrayMask(output->m_ValueMask, allocator);
    allocator.Deallocate(output->m_MotionOutput);
    allocator.Deallocate(output->m_HumanPose);
    allocator.Deallocate(output->m_SecondHumanPose);
    allocator.Deallocate(output);
}

void CopyPoseEvalOutput(const PoseEvalOutput& source, PoseEvalOutput& destination, bool rootMotion, bool human,
                        const human::HumanPoseMask& mask)
{
    if (source.m_Values != nullptr && destination.m_Values != nullptr)
        ValueArrayCopy(*source.m_Values, *destination.m_Values);
    if (source.m_ValueMask != nullptr && destination.m_ValueMask != nullptr)
    {
        const ValueArrayMask& s = *source.m_ValueMask;
        ValueArrayMask& d = *destination.m_ValueMask;
        CopyBytes(d.m_PositionValues.Get(), d.m_PositionCount, s.m_PositionValues.Get(), s.m_PositionCount);
        CopyBytes(d.m_QuaternionValues.Get(), d.m_QuaternionCount, s.m_QuaternionValues.Get(), s.m_QuaternionCount);
        CopyBytes(d.m_ScaleValues.Get(), d.m_ScaleCount, s.m_ScaleValues.Get(), s.m_ScaleCount);
        CopyBytes(d.m_FloatValues.Get(), d.m_FloatCount, s.m_FloatValues.Get(), s.m_FloatCount);
        CopyBytes(d.m_IntValues.Get(), d.m_IntCount, s.m_IntValues.Get(), s.m_IntCount);
    }
    if (source.m_MotionOutput != nullptr && destination.m_MotionOutput != nullptr)
        CopyMotionOutput(*destination.m_MotionOutput, *source.m_MotionOutput, rootMotion, human, mask);
    if (!human || source.m_HumanPose == nullptr || destination.m_HumanPose == nullptr)
        return;
    human::CopyHumanPoseMasked(*destination.m_HumanPose, *source.m_HumanPose, mask);
    if (destination.m_SecondHumanPose != nullptr && source.m_SecondHumanPose != nullptr)
        human::CopyHumanPoseMasked(*destination.m_SecondHumanPose, *source.m_SecondHumanPose, mask);
}
} // namespace kinetra
