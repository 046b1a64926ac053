#include "Platform/Pravix/Char.h"

namespace pravix
{
bool Char::IsWhiteSpace(char16_t unit)
{
    switch (unit)
    {
    case 0x20:
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
        return true;
    default:
        return (unit >= 0x09 && unit <= 0x0D) || (unit >= 0x2000 && unit <= 0x200A);
    }
}

char16_t Char::ToLowerInvariant(char16_t unit)
{
    auto shifted = [unit](int offset) { return static_cast<char16_t>(unit + offset); };
    if (unit < 0x80)
        return unit >= u'A' && unit <= u'Z' ? shifted(32) : unit;
    if ((unit >= 0xC0 && unit <= 0xDE && unit != 0xD7) || (unit >= 0x391 && unit <= 0x3AB && unit != 0x3A2) ||
        (unit >= 0x410 && unit <= 0x42F) || (unit >= 0xFF21 && unit <= 0xFF3A))
        return shifted(32);
    if (unit >= 0x400 && unit <= 0x40F)
        return shifted(80);
    if (unit >= 0x531 && unit <= 0x556)
        return shifted(48);
    // Latin Extended-A and the Cyrillic supplements pair each capital with the small letter after it; the
    // Latin block changes its parity at U+0139 and U+0178, and U+0130 and U+0178 have mappings of their own.
    if (unit == 0x130)
        return u'i';
    if (unit == 0x178)
        return 0xFF;
    if ((unit >= 0x100 && unit <= 0x12F) || (unit >= 0x132 && unit <= 0x137) || (unit >= 0x14A && unit <= 0x177) ||
        (unit >= 0x460 && unit <= 0x481) || (unit >= 0x48A && unit <= 0x4BF) || (unit >= 0x4D0 && unit <= 0x52F))
        return unit % 2 == 0 ? shifted(1) : unit;
    if ((unit >= 0x139 && unit <= 0x148) || (unit >= 0x179 && unit <= 0x17E) || (unit >= 0x4C1 && unit <= 0x4CE))
        return unit % 2 == 1 ? shifted(1) : unit;
    return unit;
}

char16_t Char::ToUpperInvariant(char16_t unit)
{
    auto shifted = [unit](int offset) { return static_cast<char16_t>(unit - offset); };
    if (unit < 0x80)
        return unit >= u'a' && unit <= u'z' ? shifted(32) : unit;
    if ((unit >= 0xE0 && unit <= 0xFE && unit != 0xF7) || (unit >= 0x3B1 && unit <= 0x3CB && unit != 0x3C2) ||
        (unit >= 0x430 && unit <= 0x44F) || (unit >= 0xFF41 && unit <= 0xFF5A))
        return shifted(32);
    if (unit >= 0x450 && unit <= 0x45F)
        return shifted(80);
    if (unit >= 0x561 && unit <= 0x586)
        return shifted(48);
    // The inverse of the lower-casing's pairs; the final sigma and the dotless i have capitals of their own.
    if (unit == 0x3C2)
        return 0x3A3;
    if (unit == 0x131)
        return u'I';
    if (unit == 0xFF)
        return 0x178;
    if ((unit >= 0x100 && unit <= 0x12F) || (unit >= 0x132 && unit <= 0x137) || (unit >= 0x14A && unit <= 0x177) ||
        (unit >= 0x460 && unit <= 0x481) || (unit >= 0x48A && unit <= 0x4BF) || (unit >= 0x4D0 && unit <= 0x52F))
        return unit % 2 == 1 ? shifted(1) : unit;
    if ((unit >= 0x139 && unit <= 0x148) || (unit >= 0x179 && unit <= 0x17E) || (unit >= 0x4C1 && unit <= 0x4CE))
        return unit % 2 == 0 ? shifted(1) : unit;
    return unit;
}
} // namespace pravix
