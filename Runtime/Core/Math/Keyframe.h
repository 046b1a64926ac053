#pragma once
#include <type_traits>

#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"

// One key of a curve: the value at a time and the slopes of the segments on either side of it. An out
// or in slope of +infinity makes the segment a step that holds the earlier key's value.
template <class T> struct KeyframeTpl
{
    float time;
    T value;
    T inSlope;
    T outSlope;

    KeyframeTpl() = default;
    KeyframeTpl(float inTime, const T& inValue, const T& inIn, const T& inOut)
        : time(inTime), value(inValue), inSlope(inIn), outSlope(inOut)
    {
    }
};

using Keyframe = KeyframeTpl<float>;

static_assert(std::is_standard_layout_v<Keyframe> && sizeof(Keyframe) == 16);
static_assert(sizeof(KeyframeTpl<Vector3f>) == 40);
static_assert(sizeof(KeyframeTpl<Quaternionf>) == 52);
