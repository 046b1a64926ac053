#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/Color.h"
#include "managed/engine/Rect.h"

namespace TessalyEngine
{
// TessalyEngine.Internal_DrawArguments: what a style draw hands to native code; the flags are 0 or 1.
struct Internal_DrawArguments
{
    PRAVIX_VALUE_TYPE(Internal_DrawArguments)

    intptr_t target = 0;
    Rect position;
    int32_t isHover = 0;
    int32_t isActive = 0;
    int32_t on = 0;
    int32_t hasKeyboardFocus = 0;
};

// TessalyEngine.Internal_DrawWithTextSelectionArguments: the same for a text field's editing, with the
// selected indices and the cursor and selection colours.
struct Internal_DrawWithTextSelectionArguments
{
    PRAVIX_VALUE_TYPE(Internal_DrawWithTextSelectionArguments)

    intptr_t target = 0;
    Rect position;
    int32_t firstPos = 0;
    int32_t lastPos = 0;
    Color cursorColor;
    Color selectionColor;
    int32_t isHover = 0;
    int32_t isActive = 0;
    int32_t on = 0;
    int32_t hasKeyboardFocus = 0;
    int32_t drawSelectionAsComposition = 0;
};
} // namespace TessalyEngine
