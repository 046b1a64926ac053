#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/EngineString.h"

// 32 lower-case hexadecimal digits: the 16 bytes in memory order, two digits each.
EngineString FormatHash128Hex(const uint8_t (&hash)[16]);

// 32 lower-case hexadecimal digits: the bytes read as four little-endian 32-bit words, each written
// most significant digit first.
EngineString FormatUUIDHex(const uint8_t (&uuid)[16]);
