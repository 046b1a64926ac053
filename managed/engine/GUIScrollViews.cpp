// The GUI's scroll views.
#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/SystemType.h"
#include "managed/engine/EngineClass.h"
#include "managed/engine/Event.h"
#include "managed/engine/GUI.h"
#include "managed/engine/GUIClip.h"
#include "managed/engine/GUIScrollViewState.h"
#include "managed/engine/GUIStyle.h"
#include "managed/engine/GUIUtility.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/RectOffset.h"

ENGINE_CLASS(GUIScrollViewState, pravix::Object) {}

namespace TessalyEngine
{
namespace
{
// A bar takes three ids whether it shows or not, so that ids line up from event to event.
void TakeBarIDs()
{
    GUIUtility::GetControlID(GUI::SliderHint(), kFocusTypePassive);
    GUIUtility::GetControlID(GUI::RepeatButtonHint(), kFocusTypePassive);
    GUIUtility::GetControlID(GUI::RepeatButtonHint(), kFocusTypePassive);
}

float ClampLowerFirst(float value, float min, float max)
{
    return value < min ? min : Mathf::MinOf(value, max);
}
} // namespace

int32_t GUI::ScrollViewHint()
{
    static const int32_t hint = pravix::Str("scrollView")->GetHashCode();
    return hint;
}

pravix::List<pravix::Ref<GUIScrollViewState>>* GUI::ScrollViewStack()
{
    if (s_ScrollViewStack.Get() == nullptr)
        s_ScrollViewStack = pravix::New<pravix::List<pravix::Ref<GUIScrollViewState>>>();
    return s_ScrollViewStack.Get();
}

Vector2 GUI::BeginScrollViewCore(Rect position, Vector2 scrollPosition, Rect viewRect, bool alwaysShowHorizontal,
                                 bool alwaysShowVertical, GUIStyle* horizontalScrollbar, GUIStyle* verticalScrollbar,
                                 GUIStyle* background)
{
    GUIUtility::CheckOnGUI();
    const int32_t id = GUIUtility::GetControlID(ScrollViewHint(), kFocusTypePassive);
    pravix::Ref<GUIScrollViewState> state = pravix::Cast<GUIScrollViewState>(
        GUIUtility::GetStateObject(pravix::RuntimeType::Create(GUIScrollViewState::StaticClass()), id));
    if (state->apply)
    {
        scrollPosition = state->scrollPosition;
        state->apply = false;
    }
    state->position = position;
    state->viewRect = viewRect;
    state->visibleRect = viewRect;
    state->visibleRect.width = position.width;
    state->visibleRect.height = position.height;
    state->scrollPosition = scrollPosition;
    ScrollViewStack()->Add(state);

    Rect clip = position;
    pravix::Ref<Event> current = Event::GetCurrent();
    const GUIEventKind kind = current->GetType();
    if (kind == kGUIEventLayout)
    {
        TakeBarIDs();
        TakeBarIDs();
    }
    else if (kind != kGUIEventUsed)
    {
        GUIStyle* none = GUIStyle::GetNone();
        pravix::Ref<GUIStyle> horizontal = horizontalScrollbar;
        pravix::Ref<GUIStyle> vertical = verticalScrollbar;
        // As stored layouts expect, the bar's margin widens the visible part while it narrows the clip.
        const auto takeHorizontalBar = [&]
        {
            const float margin = static_cast<float>(pravix::Ref<RectOffset>(horizontal->GetMargin())->GetTop());
            state->visibleRect.height = position.height - horizontal->GetFixedHeight() + margin;
            clip.height -= horizontal->GetFixedHeight() + margin;
        };
        bool needsHorizontal = alwaysShowHorizontal || viewRect.width > position.width;
        if (needsHorizontal)
            takeHorizontalBar();
        const bool needsVertical = alwaysShowVertical || viewRect.height > clip.height;
        if (needsVertical)
        {
            const float margin = static_cast<float>(pravix::Ref<RectOffset>(vertical->GetMargin())->GetLeft());
            state->visibleRect.width = position.width - vertical->GetFixedWidth() + margin;
            clip.width -= vertical->GetFixedWidth() + margin;
            if (!needsHorizontal && viewRect.width > clip.width)
            {
                takeHorizontalBar();
                needsHorizontal = true;
            }
        }
        if (kind == kGUIEventRepaint && background != none)
            pravix::Ref<GUIStyle>(background)
                ->Draw(position, position.ContainsPoint(current->GetMousePosition()), false,
                       needsHorizontal && needsVertical, false);

        if (needsHorizontal && horizontal.Get() != none)
        {
            scrollPosition.x = HorizontalScrollbar(Rect(position.x, position.GetYMax() - horizontal->GetFixedHeight(),
                                                        clip.width, horizontal->GetFixedHeight()),
                                                   scrollPosition.x, Mathf::MinOf(clip.width, viewRect.width), 0.0f,
                                                   viewRect.width, horizontal);
        }
        else
        {
            TakeBarIDs();
            scrollPosition.x =
                horizontal.Get() != none
                    ? 0.0f
                    : ClampLowerFirst(scrollPosition.x, 0.0f, Mathf::MaxOf(viewRect.width - position.width, 0.0f));
        }
        if (needsVertical && vertical.Get() != none)
        {
            const float margin = static_cast<float>(pravix::Ref<RectOffset>(vertical->GetMargin())->GetLeft());
            scrollPosition.y = VerticalScrollbar(
                Rect(clip.GetXMax() + margin, clip.y, vertical->GetFixedWidth(), clip.height), scrollPosition.y,
                Mathf::MinOf(clip.height, viewRect.height), 0.0f, viewRect.height, vertical);
        }
        else
        {
            TakeBarIDs();
            scrollPosition.y =
                vertical.Get() != none
                    ? 0.0f
                    : ClampLowerFirst(scrollPosition.y, 0.0f, Mathf::MaxOf(viewRect.height - position.height, 0.0f));
        }
    }
    GUIClip::Push(
        clip,
        Vector2(Mathf::RoundValue(-scrollPosition.x - viewRect.x), Mathf::RoundValue(-scrollPosition.y - viewRect.y)),
        Vector2(0.0f, 0.0f), false);
    return scrollPosition;
}

void GUI::EndScrollViewCore(bool handleScrollWheel)
{
    GUIUtility::CheckOnGUI();
    pravix::List<pravix::Ref<GUIScrollViewState>>& stack = *ScrollViewStack();
    if (stack.Count() == 0)
        pravix::Throw(pravix::NewObject<pravix::InvalidOperationException>(pravix::Str("Stack empty.")));
    pravix::Ref<GUIScrollViewState> state = stack[stack.Count() - 1];
    GUIClip::Pop();
    stack.RemoveAt(stack.Count() - 1);
    pravix::Ref<Event> current = Event::GetCurrent();
    if (!handleScrollWheel || current->GetType() != kGUIEventScrollWheel ||
        !state->position.ContainsPoint(current->GetMousePosition()))
        return;
    const Vector2 delta = current->GetMouseDelta();
    state->scrollPosition.x = ClampLowerFirst(state->scrollPosition.x + delta.x * 20.0f, 0.0f,
                                              state->viewRect.width - state->visibleRect.width);
    state->scrollPosition.y = ClampLowerFirst(state->scrollPosition.y + delta.y * 20.0f, 0.0f,
                                              state->viewRect.height - state->visibleRect.height);
    state->apply = true;
    current->Use();
}
} // namespace TessalyEngine
