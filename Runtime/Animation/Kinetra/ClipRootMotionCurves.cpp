#include "Runtime/Animation/Kinetra/ClipRootMotionCurves.h"

#include "Runtime/Animation/Kinetra/Math/XformMath.h"

namespace kinetra
{
namespace
{
constexpr int kFirstMuscleCurve = 42;
constexpr int kFirstLeftFingerCurve = 94;
constexpr int kFirstTranslationDoFCurve = 134;

bool AnyCurve(const ClipMuscleConstant& constant, int base)
{
    for (int i = base; i < base + 7; ++i)
        if (constant.m_IndexArray[i] != -1)
            return true;
    return false;
}

template <class Read> math::xform ReadXform(const ClipMuscleConstant& constant, int base, Read read)
{
    auto value = [&](int entry, float missing)
    {
        const int32_t slot = constant.m_IndexArray[base + entry];
        return slot == -1 ? missing : read(slot);
    };
    math::xform x;
    x.t = {value(0, 0), value(1, 0), value(2, 0), 0};
    x.q = math::QuatNormalize({value(3, 0), value(4, 0), value(5, 0), value(6, 1)});
    return x;
}
template <class Read> void ReadHumanPose(const ClipMuscleConstant& constant, human::HumanPose& pose, Read read)
{
    auto value = [&](int entry)
    {
        const int32_t slot = constant.m_IndexArray[entry];
        return slot == -1 ? 0.0f : read(slot);
    };
    pose.m_RootX = ReadXform(constant, kRootCurveBase, read);
    for (int g = 0; g < static_cast<int>(human::kGoalCount); ++g)
    {
        const math::xform x = ReadXform(constant, kLeftFootGoalCurveBase + 7 * g, read);
        pose.m_GoalArray[g].m_X.t = x.t;
        pose.m_GoalArray[g].m_X.q = x.q;
    }
    for (int j = 0; j < static_cast<int>(human::kBodyDoFCount); ++j)
        pose.m_DoFArray[j] = value(kFirstMuscleCurve + j);
    for (int i = 0; i < static_cast<int>(human::kHandDoFCount); ++i)
    {
        pose.m_LeftHandPose.m_DoFArray[i] = value(kFirstLeftFingerCurve + i);
        pose.m_RightHandPose.m_DoFArray[i] = value(kFirstLeftFingerCurve + static_cast<int>(human::kHandDoFCount) + i);
    }
    for (int k = 0; k < static_cast<int>(human::kTranslationDoFCount); ++k)
        pose.m_TDoFArray[k] =
            math::float3{value(kFirstTranslationDoFCurve + 3 * k), value(kFirstTranslationDoFCurve + 3 * k + 1),
                         value(kFirstTranslationDoFCurve + 3 * k + 2)};
}
} // namespace

void ReadHumanPoseFromValues(const ClipMuscleConstant& constant, const float* values, human::HumanPose& pose)
{
    ReadHumanPose(constant, pose, [values](int32_t slot) { return values[slot]; });
}

void ReadHumanPoseFromDeltaStart(const ClipMuscleConstant& constant, human::HumanPose& pose)
{
    ReadHumanPose(constant, pose, [&constant](int32_t slot) { return constant.m_ValueArrayDelta[slot].m_Start; });
}

bool HasMotionCurves(const ClipMuscleConstant& constant)
{
    return AnyCurve(constant, kMotionCurveBase);
}

bool HasRootCurves(const ClipMuscleConstant& constant)
{
    return AnyCurve(constant, kRootCurveBase);
}

math::xform ReadXformFromValues(const ClipMuscleConstant& constant, const float* values, HumanCurveXformBase base)
{
    return ReadXform(constant, base, [values](int32_t slot) { return values[slot]; });
}

math::xform ReadXformFromDeltaStart(const ClipMuscleConstant& constant, HumanCurveXformBase base)
{
    return ReadXform(constant, base, [&constant](int32_t slot) { return constant.m_ValueArrayDelta[slot].m_Start; });
}

math::xform ReadXformFromDeltaStop(const ClipMuscleConstant& constant, HumanCurveXformBase base)
{
    return ReadXform(constant, base, [&constant](int32_t slot) { return constant.m_ValueArrayDelta[slot].m_Stop; });
}
} // namespace kinetra
