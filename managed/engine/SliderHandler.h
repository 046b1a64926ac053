#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/Rect.h"

namespace TessalyEngine
{
class GUIStyle;

// TessalyEngine.SliderState: a slider control's drag: where along the track the pointer was when it
// began, and the value then.
class SliderState : public pravix::Object
{
    PRAVIX_OBJECT(SliderState, pravix::Object)
public:
    SliderState() = default;

    PRAVIX_FIELD(dragStartPos, pravix::kFieldPublic, float) = 0.0f;
    PRAVIX_FIELD(dragStartValue, pravix::kFieldPublic, float) = 0.0f;
    PRAVIX_FIELD(isDragging, pravix::kFieldPublic, bool) = false;
};

// TessalyEngine.SliderHandler: what a slider or scroll bar control works with while it handles one
// event. The thumb size is the extent the thumb covers in value units (0 for a plain slider); the range
// may run backwards.
struct SliderHandler
{
    PRAVIX_VALUE_TYPE(SliderHandler)

    SliderHandler() = default;
    SliderHandler(Rect controlRect, float value, float thumbSize, float rangeStart, float rangeEnd, GUIStyle* slider,
                  GUIStyle* thumbStyle, bool isHorizontal, int32_t controlId);

    // The value after the current event: a press on the thumb starts a drag, a press on the trough pages
    // towards the pointer (or, without a thumb size, jumps there and drags), repaints keep paging while
    // held. Without both styles the value stays.
    float Run() const;
    SliderState* GetState() const;
    Rect GetThumbRect() const;
    float PixelsPerValue() const;

    PRAVIX_FIELD(controlRect, pravix::kFieldPrivate, Rect);
    PRAVIX_FIELD(value, pravix::kFieldPrivate, float) = 0.0f;
    PRAVIX_FIELD(thumbSize, pravix::kFieldPrivate, float) = 0.0f;
    PRAVIX_FIELD(rangeStart, pravix::kFieldPrivate, float) = 0.0f;
    PRAVIX_FIELD(rangeEnd, pravix::kFieldPrivate, float) = 0.0f;
    PRAVIX_FIELD(slider, pravix::kFieldPrivate, pravix::Ref<GUIStyle>);
    PRAVIX_FIELD(thumbStyle, pravix::kFieldPrivate, pravix::Ref<GUIStyle>);
    PRAVIX_FIELD(isHorizontal, pravix::kFieldPrivate, bool) = false;
    PRAVIX_FIELD(controlId, pravix::kFieldPrivate, int32_t) = 0;

private:
    float OnPress() const;
    float OnDrag() const;
    float OnRelease() const;
    float OnRepaintEvent() const;
    bool IsEmpty() const { return rangeStart == rangeEnd; }
    bool PagesOnTroughPress() const;
    float PointerAlongAxis() const;
    float GetThumbSize() const;
    Rect ThumbGrabRect() const;
    float ThumbFarEdge() const;
    int32_t TroughSideOfPointer() const;
    float ValueAtPointer() const;
    float PageStepValue() const;
    void BeginDrag(float dragValue) const;
    float ClampValue(float v) const;
    float ClampedValue() const { return ClampValue(value); }
    float LowerBound() const;
    float UpperBound() const;
};
} // namespace TessalyEngine
