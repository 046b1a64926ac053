#pragma once
#include <cstdint>

#include "Runtime/Archive/IDecompressor.h"

// LZMA decoding (compression type 1) of blocks that start with a 5-byte header: a properties byte
// (lc, lp, pb) and a little-endian dictionary size. The block carries no uncompressed size: the
// caller's destination length ends the data, or the end marker does. All operations report
// failure through their result only, except a streamed dictionary too large to allocate, which is
// also reported as an error. Decoder memory is allocated under the "File" label.
class LzmaDecompressor final : public IDecompressor
{
public:
    // Streams may not ask for a larger dictionary: 64 MiB is the largest preset of the reference
    // encoders, and the header value is untrusted (up to 4 GiB).
    static constexpr uint32_t kMaxStreamDictionarySize = 64u << 20;

    int GetCompressionType() const override;
    // Decodes a whole block until the destination is full or the end marker. On success the sizes
    // return the source bytes used (header included) and the bytes produced; on failure neither
    // changes.
    bool Decompress(const void* source, uint64_t& sourceSize, void* destination,
                    uint64_t& destinationSize) const override;
    // Creates a stream state when state is null, otherwise resets it for a new stream.
    bool BeginStream(void*& state) const override;
    // The dictionary of the stream is then no larger than its output: no match reaches further back.
    bool BeginStreamWithOutputSize(void*& state, uint64_t outputSize) const override;
    void EndStream(void* state) const override;
    // Decodes one piece; the first piece must bring the whole header. Stops early, successfully, at
    // the end marker or when the input runs out; final changes nothing (see the definition).
    bool DecompressStream(void* state, const void* source, uint64_t& sourceSize, void* destination,
                          uint64_t& destinationSize, bool final) const override;
};
