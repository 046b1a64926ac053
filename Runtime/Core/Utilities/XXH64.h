#pragma once
#include <cstddef>
#include <cstdint>

// XXH64 of the xxHash project; input read little-endian, any alignment.
uint64_t ComputeXXH64(const void* data, size_t length, uint64_t seed);
