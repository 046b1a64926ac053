#pragma once
#include "Runtime/Archive/ICompressor.h"

// LZ4 block compression with the library's default acceleration. There is no stream form.
class Lz4Compressor final : public ICompressor
{
public:
    int GetCompressionType() const override;
    // sourceSize + sourceSize / 255 + 16, or 0 above the largest input LZ4 accepts.
    uint32_t GetMaxCompressedSize(uint32_t sourceSize) const override;
    // Fails without touching anything when either size exceeds 0x7FFFFFFE; sets destinationSize to 0
    // when the output does not fit. level is ignored.
    bool Compress(const void* source, uint64_t sourceSize, void* destination, uint64_t& destinationSize,
                  int level) const override;
    bool BeginStream(void*& state, int level) const override;
    void EndStream(void* state) const override;
    bool CompressStream(void* state, const void* source, uint64_t& sourceSize, void* destination,
                        uint64_t& destinationSize, bool final) const override;
};
