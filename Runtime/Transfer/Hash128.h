#pragma once
#include <cstdint>
#include <type_traits>

// A 16-byte hash, serialized byte by byte as "bytes[0]" to "bytes[15]".
struct Hash128
{
    uint8_t bytes[16] = {};

    friend bool operator==(const Hash128&, const Hash128&) = default;
};

static_assert(std::is_standard_layout_v<Hash128> && sizeof(Hash128) == 16);
