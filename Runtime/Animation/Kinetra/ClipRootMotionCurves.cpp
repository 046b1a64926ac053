#include "Runtime/Animation/Kinetra/ClipRootMotionCurves.h"

#include "Runtime/Animation/Kinetra/Math/XformMath.h"

namespace kinetra
{
namespace
{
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
} // namespace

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
