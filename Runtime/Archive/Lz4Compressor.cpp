#include "Runtime/Archive/Lz4Compressor.h"

#include <lz4.h>

#include "Runtime/Archive/CompressionType.h"

namespace lz4compressordetail
{
// The library works on int sizes; larger blocks are refused rather than truncated.
constexpr uint64_t kMaxBlockSize = 0x7FFFFFFE;
} // namespace lz4compressordetail

int Lz4Compressor::GetCompressionType() const
{
    return kCompressionLz4;
}

uint32_t Lz4Compressor::GetMaxCompressedSize(uint32_t sourceSize) const
{
    if (sourceSize > LZ4_MAX_INPUT_SIZE)
        return 0;
    return static_cast<uint32_t>(LZ4_compressBound(static_cast<int>(sourceSize)));
}

bool Lz4Compressor::Compress(const void* source, uint64_t sourceSize, void* destination, uint64_t& destinationSize,
                             int) const
{
    if (sourceSize > lz4compressordetail::kMaxBlockSize || destinationSize > lz4compressordetail::kMaxBlockSize)
        return false;
    const int result = LZ4_compress_default(static_cast<const char*>(source), static_cast<char*>(destination),
                                            static_cast<int>(sourceSize), static_cast<int>(destinationSize));
    destinationSize = result > 0 ? static_cast<uint64_t>(result) : 0;
    return result > 0;
}

bool Lz4Compressor::BeginStream(void*&, int) const
{
    return false;
}

void Lz4Compressor::EndStream(void*) const {}

bool Lz4Compressor::CompressStream(void*, const void*, uint64_t&, void*, uint64_t&, bool) const
{
    return false;
}
