#pragma once
#include <cstddef>
#include <cstdint>

// Text-to-number conversions. Stateless; any thread.

int64_t ParseDecimalInt(const char* text);
uint64_t ParseUInt64(const char* text);
// An optional sign, decimal digits, optionally a point and more digits: no exponent, no spaces.
// `consumed`, when given, receives the characters used, sign and point included.
float ParseFloat(const char* text, size_t* consumed = nullptr);
// Writes count bytes from 2 * count hex digits, high nibble first. The digits are not validated.
void HexToBytes(const char* hex, size_t count, void* out);
