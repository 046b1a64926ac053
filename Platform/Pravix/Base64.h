#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/String.h"

namespace pravix
{
// System.Convert's Base64: the standard alphabet with padding and no line breaks.
class Convert
{
public:
    Convert() = delete;

    // Null raises ArgumentNullException's base, ArgumentException.
    static String* ToBase64String(Array<uint8_t>* bytes);
    // White space is skipped; a length that is no multiple of four once it is, a character outside the
    // alphabet or padding anywhere but the end raises FormatException. The empty text gives no bytes.
    static Array<uint8_t>* FromBase64String(String* text);
};
} // namespace pravix
