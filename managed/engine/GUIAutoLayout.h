#pragma once
#include "Platform/Pravix/String.h"
#include "managed/engine/GUILayoutSizeOption.h"
#include "managed/engine/Vector2.h"

namespace TessalyEngine
{
class GUIContent;
class GUIStyle;

// TessalyEngine.GUIAutoLayout: the GUI calls that take their rectangle from the automatic layout.
class GUIAutoLayout
{
public:
    GUIAutoLayout() = delete;

    // A button of the current skin's button style.
    static bool Button(pravix::String* text, GUILayoutSizeOptions* options);
    static bool ButtonCore(GUIContent* content, GUIStyle* style, GUILayoutSizeOptions* options);
    // A label of the current skin's label style.
    static void Label(pravix::String* text, GUILayoutSizeOptions* options);
    static void LabelCore(GUIContent* content, GUIStyle* style, GUILayoutSizeOptions* options);
    // A slider over left..right in the current skin's horizontal slider and thumb styles, as tall as the
    // slider style measures empty content.
    static float HorizontalSlider(float value, float leftValue, float rightValue, GUILayoutSizeOptions* options);
    static float HorizontalSliderCore(float value, float leftValue, float rightValue, GUIStyle* slider, GUIStyle* thumb,
                                      GUILayoutSizeOptions* options);
    // Empty room along the current group: a height in a column, a width in a row.
    static void Space(float pixels);
    // A scroll view over a layout group of its own, in the current skin's scroll bar and view styles.
    static Vector2 BeginScrollView(Vector2 scrollPosition, GUILayoutSizeOptions* options);
    static Vector2 BeginScrollViewCore(Vector2 scrollPosition, bool alwaysShowHorizontal, bool alwaysShowVertical,
                                       GUIStyle* horizontalScrollbar, GUIStyle* verticalScrollbar, GUIStyle* background,
                                       GUILayoutSizeOptions* options);
    static void EndScrollView(bool handleScrollWheel = true);
};
} // namespace TessalyEngine
