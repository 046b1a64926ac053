#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Collections.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// An easing curve: the value between start and end at a pass's progress.
using TweenEaseFunction = float (*)(float start, float end, float value);

// Game.TweenEngine: one running tween on the game object it animates, and the tween library's statics.
// Each tween is described by an argument table, a hashtable from lower-case texts (TweenText) to boxed
// values; the registry holds the table of every live tween, newest first. Main thread only.
class TweenEngine : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(TweenEngine, TessalyEngine::PravixBehaviour)
public:
    TweenEngine() = default;

    // A table of alternating keys and values, added so that a key given twice raises the table's
    // duplicate-key error; an odd count logs an error and answers null.
    static pravix::Hashtable* MakeArgs(pravix::Array<pravix::Ref<pravix::Object>>* elements);
    // A new table with every key in invariant lower case. 32-bit integers and doubles become floats, in
    // the given table too; other values pass as they are. Keys that differ only in case raise the
    // duplicate-key error.
    static pravix::Hashtable* NormalizeArgs(pravix::Hashtable* args);
    // A random version-4 identifier in its 36-character text form.
    static pravix::String* NewTweenId();

    // The easing curves, selected by the codes of EaseFunctionFor. s = start, c = end - s, t = value.
    static float EaseLinear(float start, float end, float value);
    static float EaseSpring(float start, float end, float value);
    static float EaseInQuadratic(float start, float end, float value);
    static float EaseOutQuadratic(float start, float end, float value);
    static float EaseInOutQuadratic(float start, float end, float value);
    static float EaseInCubic(float start, float end, float value);
    static float EaseOutCubic(float start, float end, float value);
    static float EaseInOutCubic(float start, float end, float value);
    static float EaseInQuartic(float start, float end, float value);
    static float EaseOutQuartic(float start, float end, float value);
    static float EaseInOutQuartic(float start, float end, float value);
    static float EaseInQuintic(float start, float end, float value);
    static float EaseOutQuintic(float start, float end, float value);
    static float EaseInOutQuintic(float start, float end, float value);
    static float EaseInSine(float start, float end, float value);
    static float EaseOutSine(float start, float end, float value);
    static float EaseInOutSine(float start, float end, float value);
    static float EaseInExponential(float start, float end, float value);
    static float EaseOutExponential(float start, float end, float value);
    static float EaseInOutExponential(float start, float end, float value);
    static float EaseInCircular(float start, float end, float value);
    static float EaseOutCircular(float start, float end, float value);
    static float EaseInOutCircular(float start, float end, float value);
    static float EaseInBounce(float start, float end, float value);
    static float EaseOutBounce(float start, float end, float value);
    static float EaseInOutBounce(float start, float end, float value);
    static float EaseInBack(float start, float end, float value);
    static float EaseOutBack(float start, float end, float value);
    static float EaseInOutBack(float start, float end, float value);
    static float EaseInElastic(float start, float end, float value);
    static float EaseOutElastic(float start, float end, float value);
    static float EaseInOutElastic(float start, float end, float value);

    static constexpr int32_t kEaseCodeCount = 32;
    // The curve of an ease code: the families quadratic to circular (in, out, in-out) from 0, then linear
    // (21), spring, bounce, back and elastic; null for any other code.
    static TweenEaseFunction EaseFunctionFor(int32_t code);
    // The code's name, the curve's name without "Ease" ("OutExponential"), as a table may give it; null
    // for a code without a curve.
    static const char* EaseName(int32_t code);
};
} // namespace Game
