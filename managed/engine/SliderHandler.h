#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/Rect.h"

namespace TessalyEngine
{
class GUIStyle;

// TessalyEngine.SliderHandler: what a slider or scroll bar control works with while it handles one
// event. The thumb size is the extent the thumb covers in value units (0 for a plain slider).
struct SliderHandler
{
    PRAVIX_VALUE_TYPE(SliderHandler)

    SliderHandler() = default;
    SliderHandler(Rect controlRect, float value, float thumbSize, float rangeStart, float rangeEnd, GUIStyle* slider,
                  GUIStyle* thumbStyle, bool isHorizontal, int32_t controlId);

    Rect controlRect;
    float value = 0.0f;
    float thumbSize = 0.0f;
    float rangeStart = 0.0f;
    float rangeEnd = 0.0f;
    pravix::Ref<GUIStyle> slider;
    pravix::Ref<GUIStyle> thumbStyle;
    bool isHorizontal = false;
    int32_t controlId = 0;
};
} // namespace TessalyEngine
