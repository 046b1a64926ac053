#pragma once
#include <cstdint>

// FNV-1a over the zero-terminated text with every byte sign-extended (so bytes 0x80-0xFF hash as
// 0xFFFFFF80-0xFFFFFFFF), then a final avalanche. The text and GUI code rely on these exact values.
uint32_t ComputeStringHash32(const char* text);
