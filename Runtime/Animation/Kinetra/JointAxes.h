#pragma once
#include <cstdint>

#include "Runtime/Animation/Kinetra/Math/Xform.h"

namespace kinetra
{
namespace skeleton
{
// How a joint's rotation (in its own frame) splits into three axis values.
enum JointAxesType : int32_t
{
    kJointAxesTangent = 0,
    kJointAxesSwingAfterTwist = 1,
    kJointAxesTwistAfterSwing = 2,
    kJointAxesEuler = 3,
};

// A joint's frame, axis signs and limits; the bone points along the post-rotated X axis.
struct alignas(16) JointAxes
{
    math::float4 m_PreQ{0, 0, 0, 1};
    math::float4 m_PostQ{0, 0, 0, 1};
    math::float4 m_Sgn{1, 1, 1, 1};
    math::float4 m_LimitMin{0, 0, 0, 0};
    math::float4 m_LimitMax{0, 0, 0, 0};
    float m_Length = 1;
    int32_t m_Type = kJointAxesTangent;
};
} // namespace skeleton
} // namespace kinetra
