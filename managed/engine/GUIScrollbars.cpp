// The GUI's sliders and scroll bars.
#include "Platform/Pravix/String.h"
#include "managed/engine/Event.h"
#include "managed/engine/GUI.h"
#include "managed/engine/GUIClock.h"
#include "managed/engine/GUIContent.h"
#include "managed/engine/GUISkin.h"
#include "managed/engine/GUIStyle.h"
#include "managed/engine/InternalCalls/GUICalls.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/SliderHandler.h"

namespace TessalyEngine
{
namespace
{
GUIStyle* SkinStyle(GUIStyle* style, const char* suffix)
{
    return pravix::Ref<GUISkin>(GUI::GetSkin())
        ->GetStyle(pravix::String::Concat(pravix::Ref<GUIStyle>(style)->GetName(), pravix::Str(suffix)));
}
} // namespace

int32_t GUI::SliderHint()
{
    static const int32_t hint = pravix::Str("Slider")->GetHashCode();
    return hint;
}

float GUI::SliderCore(Rect position, float value, float size, float start, float end, GUIStyle* slider, GUIStyle* thumb,
                      bool horizontal, int32_t id)
{
    GUIUtility::CheckOnGUI();
    if (id == 0)
        id = GUIUtility::GetControlID(SliderHint(), kFocusTypePassive, position);
    return SliderHandler(position, value, size, start, end, slider, thumb, horizontal, id).Run();
}

float GUI::HorizontalScrollbar(Rect position, float value, float size, float leftValue, float rightValue,
                               GUIStyle* style)
{
    return Scroller(position, value, size, leftValue, rightValue, style, SkinStyle(style, "Thumb"),
                    SkinStyle(style, "LeftButton"), SkinStyle(style, "RightButton"), true);
}

float GUI::VerticalScrollbar(Rect position, float value, float size, float topValue, float bottomValue, GUIStyle* style)
{
    return Scroller(position, value, size, topValue, bottomValue, style, SkinStyle(style, "Thumb"),
                    SkinStyle(style, "UpButton"), SkinStyle(style, "DownButton"), false);
}

float GUI::Scroller(Rect position, float value, float size, float leftValue, float rightValue, GUIStyle* slider,
                    GUIStyle* thumb, GUIStyle* leftButton, GUIStyle* rightButton, bool horizontal)
{
    GUIUtility::CheckOnGUI();
    const int32_t id = GUIUtility::GetControlID(SliderHint(), kFocusTypePassive, position);
    Rect track;
    Rect first;
    Rect second;
    if (horizontal)
    {
        const float firstWidth = leftButton->GetFixedWidth();
        const float secondWidth = rightButton->GetFixedWidth();
        track = Rect(position.x + firstWidth, position.y, position.width - firstWidth - secondWidth, position.height);
        first = Rect(position.x, position.y, firstWidth, position.height);
        second = Rect(position.GetXMax() - secondWidth, position.y, secondWidth, position.height);
    }
    else
    {
        const float firstHeight = leftButton->GetFixedHeight();
        const float secondHeight = rightButton->GetFixedHeight();
        track =
            Rect(position.x, position.y + firstHeight, position.width, position.height - firstHeight - secondHeight);
        first = Rect(position.x, position.y, position.width, firstHeight);
        second = Rect(position.x, position.GetYMax() - secondHeight, position.width, secondHeight);
    }
    value = SliderCore(track, value, size, leftValue, rightValue, slider, thumb, horizontal, id);

    pravix::Ref<Event> current = Event::GetCurrent();
    const bool wasMouseUp = current->GetType() == kGUIEventMouseUp;
    const float direction = leftValue < rightValue ? 1.0f : -1.0f;
    if (ScrollerRepeatButton(id, first, leftButton))
        value -= s_ScrollStep * direction;
    if (ScrollerRepeatButton(id, second, rightButton))
        value += s_ScrollStep * direction;
    if (wasMouseUp && current->GetType() == kGUIEventUsed)
        s_LastScrollerId = 0;

    if (leftValue < rightValue)
        return value < leftValue ? leftValue : Mathf::MinOf(value, rightValue - size);
    return value < rightValue ? rightValue : Mathf::MinOf(value, leftValue - size);
}

bool GUI::ScrollerRepeatButton(int32_t scrollerID, Rect rect, GUIStyle* style)
{
    if (!RepeatButtonCore(rect, GUIContent::GetNone(), style, kFocusTypePassive))
        return false;
    const double now = GUIClock::Now();
    bool step = false;
    if (s_LastScrollerId != scrollerID)
    {
        s_LastScrollerId = scrollerID;
        step = true;
        s_NextRepeatTime = now + 250.0;
    }
    else if (now >= s_NextRepeatTime)
    {
        step = true;
        s_NextRepeatTime = now + 30.0;
    }
    if (pravix::Ref<Event>(Event::GetCurrent())->GetType() == kGUIEventRepaint)
        InternalCalls::GUIInternalRepaintEditorWindow();
    return step;
}
} // namespace TessalyEngine
