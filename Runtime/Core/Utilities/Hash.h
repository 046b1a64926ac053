#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Containers/EngineString.h"

// 64-bit hash for hash-table keys; unaligned input is fine.
uint64_t MurmurHash64A(const void* data, size_t length, uint64_t seed);

// 32-bit hash of shader and scripting lookups. Only the low 32 bits of the length take part.
uint32_t MurmurHash2A(const void* data, size_t length, uint32_t seed);

// SHA-1 of the bytes as 40 lowercase hexadecimal characters; empty when the digest cannot be computed.
EngineString Sha1HexDigest(const void* data, size_t length);

// MD5 of the bytes as 32 lowercase hexadecimal characters; empty when the digest cannot be computed.
EngineString Md5HexDigest(const void* data, size_t length);
