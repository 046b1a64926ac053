#pragma once
#include <string_view>

#include "Platform/Pravix/Object.h"

namespace pravix
{
// The text of a value in composite formatting: for boxed numbers the standard numeric formats "D", "F",
// "N" and "X" with an optional precision; any other object's ToString. Null gives the empty string.
String* FormatValue(Object* value, std::u16string_view format);
} // namespace pravix
