#include "Runtime/Archive/Lz4Decompressor.h"

#include <lz4.h>

#include "Runtime/Archive/CompressionType.h"

namespace lz4decompressordetail
{
// The library works on int sizes; larger blocks are refused rather than truncated.
constexpr uint64_t kMaxBlockSize = 0x7FFFFFFE;
} // namespace lz4decompressordetail

int Lz4Decompressor::GetCompressionType() const
{
    return kCompressionLz4;
}

bool Lz4Decompressor::Decompress(const void* source, uint64_t& sourceSize, void* destination,
                                 uint64_t& destinationSize) const
{
    if (sourceSize > lz4decompressordetail::kMaxBlockSize || destinationSize > lz4decompressordetail::kMaxBlockSize)
        return false;
    const int result = LZ4_decompress_safe(static_cast<const char*>(source), static_cast<char*>(destination),
                                           static_cast<int>(sourceSize), static_cast<int>(destinationSize));
    // A negative error code would read as a huge byte count to a caller that trusts the size.
    destinationSize = result > 0 ? static_cast<uint64_t>(result) : 0;
    return result > 0;
}

bool Lz4Decompressor::BeginStream(void*&) const
{
    return false;
}

void Lz4Decompressor::EndStream(void*) const {}

bool Lz4Decompressor::DecompressStream(void*, const void*, uint64_t&, void*, uint64_t&, bool) const
{
    return false;
}
