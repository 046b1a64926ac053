#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"

namespace pravix
{
// System.Guid: 128 bits, made here only as random version-4 identifiers (RFC 4122).
struct Guid
{
    uint8_t bytes[16];

    // Drawn from the operating system's random source, with the version and variant bits set.
    static Guid NewGuid();
    // The 36-character hyphenated lower-case form, "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx".
    String* ToString() const;
};
} // namespace pravix
