#include "managed/engine/SliderHandler.h"
#include "managed/engine/EngineClass.h"

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/SystemType.h"
#include "managed/engine/Event.h"
#include "managed/engine/GUI.h"
#include "managed/engine/GUIClock.h"
#include "managed/engine/GUIContent.h"
#include "managed/engine/GUIStyle.h"
#include "managed/engine/GUIUtility.h"
#include "managed/engine/InternalCalls/GUICalls.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/RectOffset.h"

ENGINE_CLASS(SliderState, pravix::Object) {}

ENGINE_VALUE_TYPE(SliderHandler) {}

namespace TessalyEngine
{
namespace
{
constexpr double kFirstRepeatDelay = 250.0;
constexpr double kRepeatInterval = 30.0;
} // namespace

SliderHandler::SliderHandler(Rect inControlRect, float inValue, float inThumbSize, float inRangeStart, float inRangeEnd,
                             GUIStyle* inSlider, GUIStyle* inThumbStyle, bool inIsHorizontal, int32_t inControlId)
    : controlRect(inControlRect), value(inValue), thumbSize(inThumbSize), rangeStart(inRangeStart),
      rangeEnd(inRangeEnd), slider(inSlider), thumbStyle(inThumbStyle), isHorizontal(inIsHorizontal),
      controlId(inControlId)
{
}

float SliderHandler::Run() const
{
    if (slider.Get() == nullptr || thumbStyle.Get() == nullptr)
        return value;
    switch (pravix::Ref<Event>(Event::GetCurrent())->GetTypeForControl(controlId))
    {
    case kGUIEventMouseDown:
        return OnPress();
    case kGUIEventMouseUp:
        return OnRelease();
    case kGUIEventMouseDrag:
        return OnDrag();
    case kGUIEventRepaint:
        return OnRepaintEvent();
    default:
        return value;
    }
}

SliderState* SliderHandler::GetState() const
{
    return pravix::Cast<SliderState>(
        GUIUtility::GetStateObject(pravix::RuntimeType::Create(SliderState::StaticClass()), controlId));
}

float SliderHandler::OnPress() const
{
    pravix::Ref<Event> current = Event::GetCurrent();
    if (!controlRect.ContainsPoint(current->GetMousePosition()) || IsEmpty())
        return value;
    GUI::s_TroughSide = 0;
    GUIUtility::SetHotControl(controlId);
    current->Use();
    if (ThumbGrabRect().ContainsPoint(current->GetMousePosition()))
    {
        BeginDrag(ClampedValue());
        return value;
    }
    GUI::SetChanged(true);
    if (PagesOnTroughPress())
    {
        GetState()->isDragging = false;
        GUI::s_NextRepeatTime = GUIClock::Now() + kFirstRepeatDelay;
        GUI::s_TroughSide = TroughSideOfPointer();
        return PageStepValue();
    }
    const float atPointer = ValueAtPointer();
    BeginDrag(atPointer);
    return ClampValue(atPointer);
}

float SliderHandler::OnDrag() const
{
    if (GUIUtility::GetHotControl() != controlId)
        return value;
    pravix::Ref<SliderState> state = GetState();
    if (!state->isDragging)
        return value;
    GUI::SetChanged(true);
    pravix::Ref<Event>(Event::GetCurrent())->Use();
    return ClampValue(state->dragStartValue + (PointerAlongAxis() - state->dragStartPos) / PixelsPerValue());
}

float SliderHandler::OnRelease() const
{
    if (GUIUtility::GetHotControl() == controlId)
    {
        pravix::Ref<Event>(Event::GetCurrent())->Use();
        GUIUtility::SetHotControl(0);
    }
    return value;
}

float SliderHandler::OnRepaintEvent() const
{
    slider->Draw(controlRect, GUIContent::GetNone(), controlId, false);
    if (!IsEmpty())
        thumbStyle->Draw(GetThumbRect(), GUIContent::GetNone(), controlId, false);
    const Vector2 mouse = pravix::Ref<Event>(Event::GetCurrent())->GetMousePosition();
    if (GUIUtility::GetHotControl() != controlId || !controlRect.ContainsPoint(mouse) || IsEmpty())
        return value;
    if (GetThumbRect().ContainsPoint(mouse))
    {
        // Paging has reached the pointer.
        if (GUI::s_TroughSide != 0)
            GUIUtility::SetHotControl(0);
        return value;
    }
    InternalCalls::GUIInternalRepaintEditorWindow();
    const double now = GUIClock::Now();
    if (now < GUI::s_NextRepeatTime)
        return value;
    if (TroughSideOfPointer() != GUI::s_TroughSide)
        return value;
    GUI::s_NextRepeatTime = now + kRepeatInterval;
    if (PagesOnTroughPress())
    {
        GetState()->isDragging = false;
        GUI::SetChanged(true);
        return PageStepValue();
    }
    return ClampedValue();
}

bool SliderHandler::PagesOnTroughPress() const
{
    return thumbSize != 0.0f && InternalCalls::GUIGetUsePageScrollbars();
}

float SliderHandler::PointerAlongAxis() const
{
    const Vector2 mouse = pravix::Ref<Event>(Event::GetCurrent())->GetMousePosition();
    return isHorizontal ? mouse.x - controlRect.x : mouse.y - controlRect.y;
}

float SliderHandler::GetThumbSize() const
{
    if (isHorizontal)
        return thumbStyle->GetFixedWidth() != 0.0f
                   ? thumbStyle->GetFixedWidth()
                   : static_cast<float>(pravix::Ref<RectOffset>(thumbStyle->GetPadding())->GetHorizontal());
    return thumbStyle->GetFixedHeight() != 0.0f
               ? thumbStyle->GetFixedHeight()
               : static_cast<float>(pravix::Ref<RectOffset>(thumbStyle->GetPadding())->GetVertical());
}

float SliderHandler::PixelsPerValue() const
{
    pravix::Ref<RectOffset> padding = slider->GetPadding();
    const float track = isHorizontal ? controlRect.width - static_cast<float>(padding->GetHorizontal())
                                     : controlRect.height - static_cast<float>(padding->GetVertical());
    return (track - GetThumbSize()) / (rangeEnd - rangeStart);
}

Rect SliderHandler::GetThumbRect() const
{
    pravix::Ref<RectOffset> padding = slider->GetPadding();
    const float ppv = PixelsPerValue();
    const float thumb = GetThumbSize();
    const float clamped = ClampedValue();
    const float left = static_cast<float>(padding->GetLeft());
    const float top = static_cast<float>(padding->GetTop());
    if (isHorizontal)
    {
        if (rangeStart < rangeEnd)
            return Rect((clamped - rangeStart) * ppv + controlRect.x + left, controlRect.y + top,
                        thumbSize * ppv + thumb, controlRect.height - static_cast<float>(padding->GetVertical()));
        return Rect((clamped + thumbSize - rangeStart) * ppv + controlRect.x + left, controlRect.y,
                    thumb - thumbSize * ppv, controlRect.height);
    }
    const float x = controlRect.x + left;
    const float width = controlRect.width - static_cast<float>(padding->GetHorizontal());
    if (rangeStart < rangeEnd)
        return Rect(x, (clamped - rangeStart) * ppv + controlRect.y + top, width, thumbSize * ppv + thumb);
    return Rect(x, (clamped + thumbSize - rangeStart) * ppv + controlRect.y + top, width, thumb - thumbSize * ppv);
}

Rect SliderHandler::ThumbGrabRect() const
{
    // Thin thumbs are grabbed within 12 pixels about their centre.
    Rect grab = GetThumbRect();
    if (grab.width < 12.0f)
    {
        grab.x -= (12.0f - grab.width) * 0.5f;
        grab.width = 12.0f;
    }
    if (grab.height < 12.0f)
    {
        grab.y -= (12.0f - grab.height) * 0.5f;
        grab.height = 12.0f;
    }
    return grab;
}

float SliderHandler::ThumbFarEdge() const
{
    const Rect thumb = GetThumbRect();
    return isHorizontal ? thumb.GetXMax() - controlRect.x : thumb.GetYMax() - controlRect.y;
}

int32_t SliderHandler::TroughSideOfPointer() const
{
    const Vector2 mouse = pravix::Ref<Event>(Event::GetCurrent())->GetMousePosition();
    const Rect thumb = GetThumbRect();
    return (isHorizontal ? mouse.x > thumb.x : mouse.y > thumb.y) ? 1 : -1;
}

float SliderHandler::ValueAtPointer() const
{
    const Rect thumb = GetThumbRect();
    const float extent = isHorizontal ? thumb.width : thumb.height;
    return (PointerAlongAxis() - extent * 0.5f) / PixelsPerValue() + rangeStart - thumbSize * 0.5f;
}

float SliderHandler::PageStepValue() const
{
    const float sign = rangeStart > rangeEnd ? -1.0f : 1.0f;
    const float step = thumbSize * sign * 0.9f;
    return ClampValue(PointerAlongAxis() > ThumbFarEdge() ? value + step : value - step);
}

void SliderHandler::BeginDrag(float dragValue) const
{
    pravix::Ref<SliderState> state = GetState();
    state->dragStartPos = PointerAlongAxis();
    state->dragStartValue = dragValue;
    state->isDragging = true;
}

float SliderHandler::LowerBound() const
{
    return Mathf::MinOf(rangeStart, rangeEnd);
}

float SliderHandler::UpperBound() const
{
    return Mathf::MaxOf(rangeStart, rangeEnd) - thumbSize;
}

float SliderHandler::ClampValue(float v) const
{
    const float lower = LowerBound();
    if (v < lower)
        return lower;
    return Mathf::MinOf(v, UpperBound());
}
} // namespace TessalyEngine
