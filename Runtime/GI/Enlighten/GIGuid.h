#pragma once
#include <cstring>

#include "Platform/Enlighten/GeoGuid.h"
#include "Runtime/Transfer/Hash128.h"

// The solver knows an object by its hash read as two 64-bit words, first word first.
inline Geo::GeoGuid GuidFromHash(const Hash128& hash)
{
    Geo::GeoGuid guid;
    std::memcpy(&guid.A, hash.bytes, 8);
    std::memcpy(&guid.B, hash.bytes + 8, 8);
    return guid;
}
