#pragma once

#include "Runtime/Animation/Kinetra/Math/Xform.h"

namespace kinetra
{
// How far and how fast one clip moved the character between two frames, in the form the mixers blend
// and the avatar step consumes.
struct MotionOutput
{
    float m_DT = 0;
    math::float4 m_Velocity;
    math::float4 m_AngularVelocity;
    math::xform m_RootX;
    math::xform m_MotionX;
    math::xform m_MotionStartX;
    math::xform m_MotionStopX;
    // Each foot's movement during the step, in that foot's previous frame.
    math::xform m_LeftFootX;
    math::xform m_RightFootX;
    float m_LeftFootSpeedT = 0;
    float m_LeftFootSpeedQ = 0;
    float m_RightFootSpeedT = 0;
    float m_RightFootSpeedQ = 0;
    float m_BlendScalar = 0;
    float m_PivotFactor = 0;
    math::xform m_HumanRootX;
};

void InitMotionOutput(MotionOutput& output);
// The rotation vector of the delta rotation over the record's delta time; 0 when that time is 0.
void AngularVelocityFromDeltaRotation(MotionOutput& output, math::float4 rotation);
} // namespace kinetra
