#include "Runtime/Archive/LzmaDecompressor.h"

#include <lzma.h>

#include <algorithm>
#include <new>

#include "Runtime/Archive/CompressionType.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"

namespace lzmadecompressordetail
{
constexpr size_t kHeaderSize = 5;
// The header plus the 5 bytes that start the range decoder.
constexpr uint64_t kMinBlockSize = kHeaderSize + 5;
constexpr uint8_t kMaxPropertiesByte = 9 * 5 * 5;

struct StreamState
{
    lzma_stream stream;
    bool headerRead;
    // liblzma refuses calls after the end marker; later pieces then produce nothing.
    bool ended;
};

void* Allocate(void*, size_t count, size_t size)
{
    if (size != 0 && count > SIZE_MAX / size)
        return nullptr;
    return AllocateWithLabel(count * size, 16, kMemFile, 0, __FILE__, __LINE__);
}

void Free(void*, void* pointer)
{
    FreeWithLabel(pointer, kMemFile);
}

const lzma_allocator kAllocator = {Allocate, Free, nullptr};

struct Header
{
    lzma_options_lzma options;
    uint32_t dictionarySize;
};

bool ReadHeader(const uint8_t* bytes, Header& header)
{
    const uint8_t properties = bytes[0];
    if (properties >= kMaxPropertiesByte)
        return false;
    header = {};
    header.options.lc = properties % 9;
    header.options.lp = (properties / 9) % 5;
    header.options.pb = properties / 45;
    const uint32_t size = uint32_t(bytes[1]) | uint32_t(bytes[2]) << 8 | uint32_t(bytes[3]) << 16 | uint32_t(bytes[4]) << 24;
    header.dictionarySize = std::max(size, LZMA_DICT_SIZE_MIN);
    return true;
}

bool StartDecoder(lzma_stream& stream, lzma_options_lzma& options, uint32_t dictionarySize)
{
    options.dict_size = dictionarySize;
    const lzma_filter filters[] = {{LZMA_FILTER_LZMA1, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
    stream = LZMA_STREAM_INIT;
    stream.allocator = &kAllocator;
    return lzma_raw_decoder(&stream, filters) == LZMA_OK;
}

void ResetState(StreamState& state)
{
    if (state.headerRead)
        lzma_end(&state.stream);
    state.headerRead = false;
    state.ended = false;
}
} // namespace lzmadecompressordetail

int LzmaDecompressor::GetCompressionType() const
{
    return kCompressionLzma;
}

bool LzmaDecompressor::Decompress(const void* source, uint64_t& sourceSize, void* destination, uint64_t& destinationSize) const
{
    using namespace lzmadecompressordetail;
    if (sourceSize < kMinBlockSize)
        return false;
    const uint8_t* bytes = static_cast<const uint8_t*>(source);
    Header header;
    if (!ReadHeader(bytes, header))
        return false;
    // No match reaches further back than the block's own output, so a larger dictionary than the
    // destination would only waste memory the untrusted header asked for.
    const uint64_t needed = std::max<uint64_t>(destinationSize, LZMA_DICT_SIZE_MIN);
    const uint32_t dictionarySize = static_cast<uint32_t>(std::min<uint64_t>(header.dictionarySize, needed));

    lzma_stream stream;
    if (!StartDecoder(stream, header.options, dictionarySize))
    {
        lzma_end(&stream);
        return false;
    }
    stream.next_in = bytes + kHeaderSize;
    stream.avail_in = sourceSize - kHeaderSize;
    stream.next_out = static_cast<uint8_t*>(destination);
    stream.avail_out = destinationSize;

    bool succeeded = false;
    while (true)
    {
        const size_t inBefore = stream.avail_in;
        const size_t outBefore = stream.avail_out;
        const lzma_ret result = lzma_code(&stream, LZMA_RUN);
        if (result == LZMA_STREAM_END || (result == LZMA_OK && stream.avail_out == 0))
        {
            succeeded = true;
            break;
        }
        // Input that ends before the destination is full, without an end marker, is truncated.
        if (result != LZMA_OK || stream.avail_in == 0 || (stream.avail_in == inBefore && stream.avail_out == outBefore))
            break;
    }
    if (succeeded)
    {
        sourceSize = kHeaderSize + stream.total_in;
        destinationSize = stream.total_out;
    }
    lzma_end(&stream);
    return succeeded;
}

bool LzmaDecompressor::BeginStream(void*& state) const
{
    using namespace lzmadecompressordetail;
    if (state == nullptr)
    {
        void* memory = AllocateWithLabel(sizeof(StreamState), 16, kMemFile, 0, __FILE__, __LINE__);
        if (memory == nullptr)
            return false;
        state = new (memory) StreamState{LZMA_STREAM_INIT, false, false};
        return true;
    }
    ResetState(*static_cast<StreamState*>(state));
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

bool LzmaDecompressor::DecompressStream(void* state, const void* source, uint64_t& sourceSize, void* destination, uint64_t& destinationSize, bool) const
{
    using namespace lzmadecompressordetail;
    if (state == nullptr)
        return false;
    StreamState& streamState = *static_cast<StreamState*>(state);
    const uint8_t* input = static_cast<const uint8_t*>(source);
    size_t inputSize = source != nullptr ? sourceSize : 0;
    uint64_t headerBytes = 0;

    if (!streamState.headerRead)
    {
        Header header;
        if (inputSize < kHeaderSize || !ReadHeader(input, header))
            return false;
        if (header.dictionarySize > kMaxStreamDictionarySize)
        {
            ErrorString(FormatToString("LZMA stream dictionary size %u is larger than the supported %u bytes.",
                                       header.dictionarySize, kMaxStreamDictionarySize).c_str());
            return false;
        }
        if (!StartDecoder(streamState.stream, header.options, header.dictionarySize))
        {
            lzma_end(&streamState.stream);
            return false;
        }
        streamState.headerRead = true;
        headerBytes = kHeaderSize;
        input += kHeaderSize;
        inputSize -= kHeaderSize;
    }

    lzma_stream& stream = streamState.stream;
    stream.next_in = input;
    stream.avail_in = inputSize;
    stream.next_out = static_cast<uint8_t*>(destination);
    stream.avail_out = destination != nullptr ? destinationSize : 0;
    const uint64_t inStart = stream.total_in;
    const uint64_t outStart = stream.total_out;
    while (!streamState.ended && stream.avail_out > 0)
    {
        const size_t inBefore = stream.avail_in;
        const size_t outBefore = stream.avail_out;
        // Always LZMA_RUN: liblzma's LZMA_FINISH forbids any later input, yet the final piece of
        // output may still arrive with its input in several pieces. Finishing differs only in
        // whether an end marker right after the last output byte is read, which nothing relies on.
        const lzma_ret result = lzma_code(&stream, LZMA_RUN);
        if (result == LZMA_STREAM_END)
        {
            streamState.ended = true;
            break;
        }
        // liblzma answers a second call without progress with LZMA_BUF_ERROR: it needs more input.
        if (result == LZMA_BUF_ERROR)
            break;
        if (result != LZMA_OK)
            return false;
        if (stream.avail_in == 0 || (stream.avail_in == inBefore && stream.avail_out == outBefore))
            break;
    }

    sourceSize = headerBytes + (stream.total_in - inStart);
    destinationSize = stream.total_out - outStart;
    return true;
}
