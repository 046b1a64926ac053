#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/engine/Color.h"
#include "managed/engine/Rect.h"

namespace TessalyEngine
{
// TessalyEngine.Internal_DrawArguments: what a style draw hands to native code; the flags are 0 or 1.
struct Internal_DrawArguments
{
    PRAVIX_VALUE_TYPE(Internal_DrawArguments)

    PRAVIX_FIELD(target, pravix::kFieldPublic, intptr_t) = 0;
    PRAVIX_FIELD(position, pravix::kFieldPublic, Rect);
    PRAVIX_FIELD(isHover, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(isActive, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(on, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(hasKeyboardFocus, pravix::kFieldPublic, int32_t) = 0;
};

// TessalyEngine.Internal_DrawWithTextSelectionArguments: the same for a text field's editing, with the
// selected indices and the cursor and selection colours.
struct Internal_DrawWithTextSelectionArguments
{
    PRAVIX_VALUE_TYPE(Internal_DrawWithTextSelectionArguments)

    PRAVIX_FIELD(target, pravix::kFieldPublic, intptr_t) = 0;
    PRAVIX_FIELD(position, pravix::kFieldPublic, Rect);
    PRAVIX_FIELD(firstPos, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(lastPos, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(cursorColor, pravix::kFieldPublic, Color);
    PRAVIX_FIELD(selectionColor, pravix::kFieldPublic, Color);
    PRAVIX_FIELD(isHover, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(isActive, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(on, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(hasKeyboardFocus, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(drawSelectionAsComposition, pravix::kFieldPublic, int32_t) = 0;
};

static_assert(std::is_standard_layout_v<Internal_DrawArguments> && offsetof(Internal_DrawArguments, position) == 8 &&
              offsetof(Internal_DrawArguments, isHover) == 24 && sizeof(Internal_DrawArguments) == 40);
static_assert(std::is_standard_layout_v<Internal_DrawWithTextSelectionArguments> &&
              offsetof(Internal_DrawWithTextSelectionArguments, firstPos) == 24 &&
              offsetof(Internal_DrawWithTextSelectionArguments, cursorColor) == 32 &&
              offsetof(Internal_DrawWithTextSelectionArguments, isHover) == 64 &&
              offsetof(Internal_DrawWithTextSelectionArguments, drawSelectionAsComposition) == 80);
} // namespace TessalyEngine
