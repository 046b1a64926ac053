#pragma once
#include <cstdint>
#include <type_traits>

#include "Platform/Pravix/ClassBuilder.h"

namespace TessalyEngine
{
// TessalyEngine.TouchScreenKeyboard_InternalConstructorHelperArguments: how a new on-screen keyboard is
// asked for; the last four are truth values, 0 or 1.
struct TouchScreenKeyboard_InternalConstructorHelperArguments
{
    PRAVIX_VALUE_TYPE(TouchScreenKeyboard_InternalConstructorHelperArguments)

    uint32_t keyboardType = 0;
    uint32_t autocorrection = 0;
    uint32_t multiline = 0;
    uint32_t secure = 0;
    uint32_t alert = 0;
};

static_assert(std::is_standard_layout_v<TouchScreenKeyboard_InternalConstructorHelperArguments> &&
              sizeof(TouchScreenKeyboard_InternalConstructorHelperArguments) == 20);
} // namespace TessalyEngine
