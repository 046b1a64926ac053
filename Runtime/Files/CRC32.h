#pragma once
#include <cstddef>
#include <cstdint>

// One step of the reflected CRC-32 (polynomial 0xEDB88320) without the initial or final inversion, so
// that blocks can be fed in pieces: start from 0xFFFFFFFF and invert the last value for the standard
// CRC-32 (ISO-HDLC).
uint32_t UpdateCRC32(uint32_t crc, const void* bytes, size_t length);
