#pragma once
#include <cstddef>
#include <cstdint>

// SpookyHash V2 Hash128: the two words are the seeds on entry and the 128-bit hash on return, so that
// callers can chain fields into one running hash.
void SpookyHash128(const void* message, size_t length, uint64_t* hash1, uint64_t* hash2);
// The short-message path, used below 192 bytes.
void SpookyHashShort(const void* message, size_t length, uint64_t* hash1, uint64_t* hash2);
