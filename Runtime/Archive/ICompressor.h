#pragma once
#include <cstdint>

// Block compressor created by compression type (CreateCompressor). Implementations keep no per-call
// state, so one object may serve several threads at once.
class ICompressor
{
public:
    virtual ~ICompressor() = default;

    virtual int GetCompressionType() const = 0;
    // Worst-case output size for a source of sourceSize bytes.
    virtual uint32_t GetMaxCompressedSize(uint32_t sourceSize) const = 0;
    // Compresses one block; destinationSize holds the room on entry and the bytes produced on return.
    virtual bool Compress(const void* source, uint64_t sourceSize, void* destination, uint64_t& destinationSize,
                          int level) const = 0;
    virtual bool BeginStream(void*& state, int level) const = 0;
    virtual void EndStream(void* state) const = 0;
    // sourceSize returns the bytes consumed, destinationSize the bytes produced; final flushes the stream.
    virtual bool CompressStream(void* state, const void* source, uint64_t& sourceSize, void* destination,
                                uint64_t& destinationSize, bool final) const = 0;
};
