#pragma once
#include "Platform/Pravix/Array.h"
#include "managed/engine/AnimationCurve.h"

// TessalyEngine.AnimationCurve's native curve: Init stores a new curve's address in the object, Cleanup frees
// it, Evaluate reads it with the curve's own cache.
void AnimationCurveInit(TessalyEngine::AnimationCurve* self, pravix::Array<TessalyEngine::Keyframe>* keys);
void AnimationCurveCleanup(TessalyEngine::AnimationCurve* self);
float AnimationCurveEvaluate(TessalyEngine::AnimationCurve* self, float time);
