#pragma once
#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

namespace pravix
{
template <class T> class Array;
} // namespace pravix

namespace TessalyEngine
{
class AnimationCurve;
struct Keyframe;
} // namespace TessalyEngine

// TessalyEngine.AnimationCurve
#define TESSALY_ANIMATION_CURVE_INTERNAL_CALLS(X)                                                                      \
    X(AnimationCurveCleanup, "TessalyEngine.AnimationCurve", "Cleanup", "()", void(TessalyEngine::AnimationCurve*))    \
    X(AnimationCurveEvaluate, "TessalyEngine.AnimationCurve", "Evaluate", "(System.Single)",                           \
      float(TessalyEngine::AnimationCurve*, float))                                                                    \
    X(AnimationCurveInit, "TessalyEngine.AnimationCurve", "Init", "(TessalyEngine.Keyframe[])",                        \
      void(TessalyEngine::AnimationCurve*, pravix::Array<TessalyEngine::Keyframe>*))

namespace TessalyEngine::InternalCalls
{
TESSALY_ANIMATION_CURVE_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
