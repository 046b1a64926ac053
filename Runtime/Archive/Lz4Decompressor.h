#pragma once
#include "Runtime/Archive/IDecompressor.h"

// Bounds-checked LZ4 block decoding, for compression types 2 and 3. There is no stream form.
class Lz4Decompressor final : public IDecompressor
{
public:
    // 2, also when created for type 3.
    int GetCompressionType() const override;
    // Decodes exactly sourceSize bytes (all of them count as consumed) into at most destinationSize
    // bytes. Fails when either size exceeds 0x7FFFFFFE or the input is corrupt; destinationSize is
    // then 0.
    bool Decompress(const void* source, uint64_t& sourceSize, void* destination,
                    uint64_t& destinationSize) const override;
    bool BeginStream(void*& state) const override;
    void EndStream(void* state) const override;
    bool DecompressStream(void* state, const void* source, uint64_t& sourceSize, void* destination,
                          uint64_t& destinationSize, bool final) const override;
};
