#include "Runtime/Archive/LzmaDecompressor.h"

#include <lzma/LzmaDec.h>

#include <cstring>
#include <new>

#include "Runtime/Archive/CompressionType.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"

namespace lzmadecompressordetail
{
constexpr size_t kHeaderSize = LZMA_PROPS_SIZE;
// The header plus the 5 bytes that start the range decoder.
constexpr uint64_t kMinBlockSize = kHeaderSize + 5;

struct StreamState
{
    CLzmaDec decoder;
    bool headerRead;
    // The decoder would report the end marker again on every later call; later pieces produce nothing.
    bool ended;
    // The most the stream may produce, which bounds its dictionary.
    uint64_t outputLimit;
};

void* Allocate(void*, size_t size)
{
    return AllocateWithLabel(size, 16, kMemFile, 0, __FILE__, __LINE__);
}

void Free(void*, void* pointer)
{
    if (pointer != nullptr)
        FreeWithLabel(pointer, kMemFile);
}

// Only read by the decoder, so one instance serves every thread.
ISzAlloc gAllocator = {Allocate, Free};

uint32_t ReadDictionarySize(const uint8_t* header)
{
    return uint32_t(header[1]) | uint32_t(header[2]) << 8 | uint32_t(header[3]) << 16 | uint32_t(header[4]) << 24;
}

void WriteDictionarySize(uint8_t* header, uint32_t size)
{
    for (int i = 0; i < 4; i++)
        header[1 + i] = uint8_t(size >> (8 * i));
}

void ResetState(StreamState& state)
{
    if (state.headerRead)
        LzmaDec_Free(&state.decoder, &gAllocator);
    state.headerRead = false;
    state.ended = false;
    state.outputLimit = UINT64_MAX;
}
} // namespace lzmadecompressordetail

int LzmaDecompressor::GetCompressionType() const
{
    return kCompressionLzma;
}

bool LzmaDecompressor::Decompress(const void* source, uint64_t& sourceSize, void* destination,
                                  uint64_t& destinationSize) const
{
    using namespace lzmadecompressordetail;
    if (sourceSize < kMinBlockSize)
        return false;
    const uint8_t* bytes = static_cast<const uint8_t*>(source);
    // The destination serves as the dictionary: no match reaches further back than the block's own
    // output, so the untrusted header's dictionary size allocates nothing here.
    SizeT produced = destinationSize;
    SizeT consumed = sourceSize - kHeaderSize;
    ELzmaStatus status = LZMA_STATUS_NOT_SPECIFIED;
    const SRes result = LzmaDecode(static_cast<Byte*>(destination), &produced, bytes + kHeaderSize, &consumed, bytes,
                                   kHeaderSize, LZMA_FINISH_ANY, &status, &gAllocator);
    // Input that ends before the destination is full, without an end marker, is truncated.
    if (result != SZ_OK || (produced < destinationSize && status != LZMA_STATUS_FINISHED_WITH_MARK))
        return false;
    sourceSize = kHeaderSize + consumed;
    destinationSize = produced;
    return true;
}

bool LzmaDecompressor::BeginStream(void*& state) const
{
    return BeginStreamWithOutputSize(state, UINT64_MAX);
}

bool LzmaDecompressor::BeginStreamWithOutputSize(void*& state, uint64_t outputSize) const
{
    using namespace lzmadecompressordetail;
    if (state == nullptr)
    {
        void* memory = AllocateWithLabel(sizeof(StreamState), 16, kMemFile, 0, __FILE__, __LINE__);
        if (memory == nullptr)
            return false;
        StreamState* created = new (memory) StreamState{};
        LzmaDec_Construct(&created->decoder);
        state = created;
    }
    else
        ResetState(*static_cast<StreamState*>(state));
    static_cast<StreamState*>(state)->outputLimit = outputSize;
    return true;
}

void LzmaDecompressor::EndStream(void* state) const
{
    using namespace lzmadecompressordetail;
    if (state == nullptr)
        return;
    StreamState* streamState = static_cast<StreamState*>(state);
    ResetState(*streamState);
    streamState->~StreamState();
    FreeWithLabel(streamState, kMemFile);
}

// Always LZMA_FINISH_ANY: finishing differs only in whether an end marker right after the last
// output byte is read, which nothing relies on, and the final piece of output may still arrive with
// its input in several pieces.
bool LzmaDecompressor::DecompressStream(void* state, const void* source, uint64_t& sourceSize, void* destination,
                                        uint64_t& destinationSize, bool) const
{
    using namespace lzmadecompressordetail;
    if (state == nullptr)
        return false;
    StreamState& streamState = *static_cast<StreamState*>(state);
    // The decoder forms pointer + size even for empty buffers, which is undefined on a null pointer.
    static uint8_t s_Empty = 0;
    const uint8_t* input = source != nullptr ? static_cast<const uint8_t*>(source) : &s_Empty;
    SizeT inputSize = source != nullptr ? sourceSize : 0;
    uint64_t headerBytes = 0;

    if (!streamState.headerRead)
    {
        CLzmaProps properties;
        if (inputSize < kHeaderSize || LzmaProps_Decode(&properties, input, kHeaderSize) != SZ_OK)
            return false;
        const uint32_t dictionarySize = ReadDictionarySize(input);
        if (dictionarySize > kMaxStreamDictionarySize)
        {
            ErrorString(FormatToString("LZMA stream dictionary size %u is larger than the supported %u bytes.",
                                       dictionarySize, kMaxStreamDictionarySize)
                            .c_str());
            return false;
        }
        // The decoder's dictionary is its window of past output; a stream never looks back further
        // than its own output, so a header claiming more only costs memory.
        uint8_t header[kHeaderSize];
        std::memcpy(header, input, kHeaderSize);
        if (dictionarySize > streamState.outputLimit)
            WriteDictionarySize(header, uint32_t(streamState.outputLimit));
        if (LzmaDec_Allocate(&streamState.decoder, header, kHeaderSize, &gAllocator) != SZ_OK)
            return false;
        LzmaDec_Init(&streamState.decoder);
        streamState.headerRead = true;
        headerBytes = kHeaderSize;
        input += kHeaderSize;
        inputSize -= kHeaderSize;
    }

    SizeT produced = destination != nullptr ? destinationSize : 0;
    Byte* output = destination != nullptr ? static_cast<Byte*>(destination) : &s_Empty;
    if (streamState.ended)
        produced = inputSize = 0;
    else
    {
        ELzmaStatus status = LZMA_STATUS_NOT_SPECIFIED;
        if (LzmaDec_DecodeToBuf(&streamState.decoder, output, &produced, input, &inputSize, LZMA_FINISH_ANY, &status) !=
            SZ_OK)
            return false;
        streamState.ended = status == LZMA_STATUS_FINISHED_WITH_MARK;
    }
    sourceSize = headerBytes + inputSize;
    destinationSize = produced;
    return true;
}
