#include "managed/engine/GUIAutoLayout.h"

#include "Platform/Pravix/Cast.h"
#include "managed/engine/Event.h"
#include "managed/engine/GUI.h"
#include "managed/engine/GUIContent.h"
#include "managed/engine/GUILayoutCellGroup.h"
#include "managed/engine/GUILayoutUtility.h"
#include "managed/engine/GUIScrollItemGroup.h"
#include "managed/engine/GUISkin.h"
#include "managed/engine/GUIUtility.h"

namespace TessalyEngine
{
bool GUIAutoLayout::Button(pravix::String* text, GUILayoutSizeOptions* options)
{
    return ButtonCore(GUIContent::TempText(text), GUI::GetSkin()->GetBuiltinStyle(GUISkin::kButton), options);
}

bool GUIAutoLayout::ButtonCore(GUIContent* content, GUIStyle* style, GUILayoutSizeOptions* options)
{
    return GUI::Button(GUILayoutUtility::GetRect(content, style, options), content, style);
}

void GUIAutoLayout::Label(pravix::String* text, GUILayoutSizeOptions* options)
{
    LabelCore(GUIContent::TempText(text), GUI::GetSkin()->GetBuiltinStyle(GUISkin::kLabel), options);
}

void GUIAutoLayout::LabelCore(GUIContent* content, GUIStyle* style, GUILayoutSizeOptions* options)
{
    GUI::Label(GUILayoutUtility::GetRect(content, style, options), content, style);
}

float GUIAutoLayout::HorizontalSlider(float value, float leftValue, float rightValue, GUILayoutSizeOptions* options)
{
    pravix::Ref<GUISkin> skin = GUI::GetSkin();
    return HorizontalSliderCore(value, leftValue, rightValue, skin->GetBuiltinStyle(GUISkin::kHorizontalSlider),
                                skin->GetBuiltinStyle(GUISkin::kHorizontalSliderThumb), options);
}

float GUIAutoLayout::HorizontalSliderCore(float value, float leftValue, float rightValue, GUIStyle* slider,
                                          GUIStyle* thumb, GUILayoutSizeOptions* options)
{
    const Rect position = GUILayoutUtility::GetRect(GUIContent::GetNone(), slider, options);
    return GUI::SliderCore(position, value, 0.0f, leftValue, rightValue, slider, thumb, true, 0);
}

void GUIAutoLayout::Space(float pixels)
{
    GUIUtility::CheckOnGUI();
    GUIStyle* space = GUILayoutUtility::GetSpacerStyle();
    if (GUILayoutUtility::GetCurrent()->currentGroup->isVertical)
        GUILayoutUtility::GetRect(0.0f, pixels, space,
                                  GUILayoutSizeOptions::From({GUILayoutSizeOption::FixedHeight(pixels)}));
    else
        GUILayoutUtility::GetRect(pixels, 0.0f, space,
                                  GUILayoutSizeOptions::From({GUILayoutSizeOption::FixedWidth(pixels)}));
}

Vector2 GUIAutoLayout::BeginScrollView(Vector2 scrollPosition, GUILayoutSizeOptions* options)
{
    pravix::Ref<GUISkin> skin = GUI::GetSkin();
    return BeginScrollViewCore(scrollPosition, false, false, skin->GetBuiltinStyle(GUISkin::kHorizontalScrollbar),
                               skin->GetBuiltinStyle(GUISkin::kVerticalScrollbar),
                               skin->GetBuiltinStyle(GUISkin::kScrollView), options);
}

Vector2 GUIAutoLayout::BeginScrollViewCore(Vector2 scrollPosition, bool alwaysShowHorizontal, bool alwaysShowVertical,
                                           GUIStyle* horizontalScrollbar, GUIStyle* verticalScrollbar,
                                           GUIStyle* background, GUILayoutSizeOptions* options)
{
    GUIUtility::CheckOnGUI();
    pravix::Ref<GUIScrollItemGroup> group = pravix::Cast<GUIScrollItemGroup>(
        GUILayoutUtility::BeginGroup(background, nullptr, GUIScrollItemGroup::StaticClass()));
    if (pravix::Ref<Event>(Event::GetCurrent())->GetType() == kGUIEventLayout)
    {
        group->placesAtOrigin = true;
        group->isVertical = true;
        group->widthStretch = 1;
        group->heightStretch = 1;
        group->horizontalScrollbar = horizontalScrollbar;
        group->verticalScrollbar = verticalScrollbar;
        group->needsHorizontalScrollbar = alwaysShowHorizontal;
        group->needsVerticalScrollbar = alwaysShowVertical;
        group->TakeOptions(options);
    }
    return GUI::BeginScrollViewCore(group->placedRect, scrollPosition,
                                    Rect(0.0f, 0.0f, group->clientWidth, group->clientHeight), alwaysShowHorizontal,
                                    alwaysShowVertical, horizontalScrollbar, verticalScrollbar, background);
}

void GUIAutoLayout::EndScrollView(bool handleScrollWheel)
{
    GUILayoutUtility::EndGroup();
    GUI::EndScrollViewCore(handleScrollWheel);
}
} // namespace TessalyEngine
