#pragma once

#include "Runtime/Animation/Kinetra/HumanPoseMask.h"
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
math::float4 DeltaTranslationFromVelocity(const MotionOutput& output);
math::float4 DeltaRotationFromAngularVelocity(const MotionOutput& output);
void VelocitiesFromDelta(MotionOutput& output, const math::xform& delta);
// The rotation about w by the angle |w|; the identity for a zero vector.
math::float4 RotationFromVector(math::float4 w);

// Which parts of a record the copies and blends below touch. With the human flag clear only the root
// motion, and only when rootMotion is set; with it set the mask picks the human root and the feet, and
// the pivot factor always takes part. The delta time is never touched.
struct MotionOutputGroups
{
    bool m_Root = false;
    bool m_HumanRoot = false;
    bool m_LeftFoot = false;
    bool m_RightFoot = false;
    bool m_Pivot = false;
};
MotionOutputGroups SelectMotionOutputGroups(bool rootMotion, bool human, const human::HumanPoseMask& mask);

void CopyMotionOutput(MotionOutput& destination, const MotionOutput& source, bool rootMotion, bool human,
                      const human::HumanPoseMask& mask);
// A weighted sum: clear once, add each input, then normalise by the sum of the weights. Rotations add
// in the accumulator's hemisphere, the weight missing from 1 is filled with the identity rotation and
// translations and velocities stay as summed.
void ClearMotionOutput(MotionOutput& output);
void AddMotionOutput(MotionOutput& accumulator, const MotionOutput& source, bool rootMotion, bool human,
                     const human::HumanPoseMask& mask, float weight);
void NormalizeMotionOutput(MotionOutput& accumulator, bool rootMotion, bool human, const human::HumanPoseMask& mask,
                           float weightSum);
// Toward the source by weight; 1 or more copies it. Foot speeds take the larger value.
void LerpMotionOutput(MotionOutput& destination, const MotionOutput& source, bool rootMotion, bool human,
                      const human::HumanPoseMask& mask, float weight);
} // namespace kinetra
