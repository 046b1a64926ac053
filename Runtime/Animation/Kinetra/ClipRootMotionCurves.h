#pragma once

#include "Runtime/Animation/Kinetra/ClipMuscleConstant.h"
#include "Runtime/Animation/Kinetra/Math/Xform.h"

namespace kinetra
{
// Bases of the seven-curve transforms in the human curve index table.
enum HumanCurveXformBase : int
{
    kMotionCurveBase = 0,
    kRootCurveBase = 7,
    kLeftFootGoalCurveBase = 14,
    kRightFootGoalCurveBase = 21,
};

bool HasMotionCurves(const ClipMuscleConstant& constant);
bool HasRootCurves(const ClipMuscleConstant& constant);

// The transform held by the seven curves from the base, from sampled values or from the clip's start
// or stop values. Missing curves read as the identity's components; the rotation is normalised.
math::xform ReadXformFromValues(const ClipMuscleConstant& constant, const float* values, HumanCurveXformBase base);
math::xform ReadXformFromDeltaStart(const ClipMuscleConstant& constant, HumanCurveXformBase base);
math::xform ReadXformFromDeltaStop(const ClipMuscleConstant& constant, HumanCurveXformBase base);

// The root, goal transforms, muscles, fingers and translation degrees of freedom from the human curves;
// missing curves read 0 (quaternion w 1). Goal weights and hints, the look-at and the hands' other
// values are left as they were.
void ReadHumanPoseFromValues(const ClipMuscleConstant& constant, const float* values, human::HumanPose& pose);
void ReadHumanPoseFromDeltaStart(const ClipMuscleConstant& constant, human::HumanPose& pose);
} // namespace kinetra
