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
    // From here on drawn from a generator started at the seed instead, so that a replayed run (the
    // player's fixed clock) makes the same identifiers in every run.
    static void UseRepeatableSource(uint64_t seed);
    // The 36-character hyphenated lower-case form, "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx".
    String* ToString() const;
};
} // namespace pravix
