#pragma once
#include <cstdint>

// Block decompressor created by compression type (CreateDecompressor). Implementations keep no
// per-call state in the object: one object serves several threads at once, each stream having its
// own state.
class IDecompressor
{
public:
    virtual ~IDecompressor() = default;

    virtual int GetCompressionType() const = 0;
    // Decodes one block; destinationSize holds the room on entry and the bytes produced on return.
    virtual bool Decompress(const void* source, uint64_t& sourceSize, void* destination,
                            uint64_t& destinationSize) const = 0;
    virtual bool BeginStream(void*& state) const = 0;
    // As BeginStream for a stream known to produce at most outputSize bytes, which bounds what a
    // decoder may allocate for it (an untrusted header may claim far more).
    virtual bool BeginStreamWithOutputSize(void*& state, uint64_t /*outputSize*/) const { return BeginStream(state); }
    virtual void EndStream(void* state) const = 0;
    // The sizes return the bytes consumed and produced.
    virtual bool DecompressStream(void* state, const void* source, uint64_t& sourceSize, void* destination,
                                  uint64_t& destinationSize, bool final) const = 0;
};
