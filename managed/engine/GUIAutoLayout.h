#pragma once
#include "Platform/Pravix/String.h"
#include "managed/engine/GUILayoutSizeOption.h"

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
    // Empty room along the current group: a height in a column, a width in a row.
    static void Space(float pixels);
};
} // namespace TessalyEngine
