// Feeds LZMA blocks from outside to the engine's decompressor, whole and streamed, and checks that
// both forms agree. Input: 3 bytes of destination size (little-endian; at most 16 KiB when the low
// three bits of the next byte are 0, else at most 1 KiB), 1 byte that seeds the stream's piece sizes,
// then the block (5-byte header and LZMA1 data). Unless the seed byte is 0, the header
// is narrowed first: lc + lp at most 4 and a dictionary below 16 KiB, the most
// a destination here can use. The stream is told the destination size, which cuts its dictionary.
// Narrowed inputs also start the stream once and reset it before the streamed decode; the others
// decode in one form only.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "Runtime/Archive/CompressionType.h"
#include "Runtime/Archive/CompressorFactory.h"
#include "Runtime/Archive/IDecompressor.h"
#include "Runtime/Archive/LzmaDecompressor.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "fuzz/FuzzArena.h"
#include "fuzz/FuzzLog.h"

namespace lzmafuzz
{
constexpr size_t kPrefixSize = 4;
// Decoding is most of each run, and almost any bytes decode until the destination is full. One input
// in eight gets four times the smallest dictionary, so that streamed output wraps the decoder's
// window; the others stay small and keep the run at thousands of inputs a second.
constexpr uint64_t kMaxDestinationSize = 1u << 14;
constexpr uint64_t kSmallDestinationSize = 1u << 10;
constexpr uint64_t kHeaderSize = 5;
// Properties bytes from 225 on are refused by the decoder; narrowing leaves them as they are.
constexpr uint8_t kPropertiesLimit = 9 * 5 * 5;

IDecompressor* gDecompressor = nullptr;
// Made once: BeginStream on a used state resets it, as a reader reusing its decoder does.
void* gStream = nullptr;

// A broken promise of the interface is a finding: abort so that libFuzzer keeps the input.
void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// Piece sizes vary from call to call, so that pieces end at every position of the coder's state.
struct PieceSizes
{
    uint32_t state;

    uint64_t Next(uint64_t limit)
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return 1 + state % limit;
    }
};

// Each decode sets every probability of the model, 0x300 << (lc + lp) of them (6 MiB at lc + lp =
// 12), and a stream started without its output size allocates the dictionary its header names (up to
// 64 MiB, whose shadow the address sanitizer writes): that would be nearly all of a run. All inputs
// but those with a zero seed byte get the sizes real encoders use; the last keeps the header as
// given, so large models, and dictionaries cut to the output, are still reached. The dictionary
// limit is still checked on the header as given. Their models come from fresh pages each time (the sanitizer maps
// large blocks anew and writes their shadow), so they skip the reset probe, whose check does not
// depend on the model's size and runs on every narrowed input.
void NarrowHeader(uint8_t* header)
{
    if (header[0] < kPropertiesLimit)
    {
        const int lc = header[0] % 9;
        const int lp = header[0] / 9 % 5;
        const int pb = header[0] / 45;
        header[0] = uint8_t((pb * 5 + lp) * 9 + std::min(lc, 4 - lp));
    }
    header[2] &= 0x3F;
    header[3] = 0;
    header[4] = 0;
}

// Returns whether the stream was accepted; produced counts the bytes written to destination.
// probeReset first starts the stream and resets it.
bool DecompressInPieces(const uint8_t* block, uint64_t blockSize, uint8_t* destination, uint64_t capacity, uint8_t seed,
                        bool probeReset, uint64_t& produced)
{
    PieceSizes pieces{0x9E3779B9u ^ seed};
    void*& state = gStream;
    // Told the output size, as the archive reader tells it a block's size: a header dictionary
    // larger than that is cut to it. Untold, a kept header's dictionary (up to 64 MiB) was mapped
    // afresh and its shadow written on each such input, a third of the run.
    const bool probing = probeReset && blockSize >= kHeaderSize;
    Check(probing ? gDecompressor->BeginStream(state) : gDecompressor->BeginStreamWithOutputSize(state, capacity));

    // A reset of a stream that has already started must leave no trace in the next one. The probe's
    // start is untold, so a dictionary as its header names it is still set up.
    if (probing)
    {
        uint8_t scratch[64];
        uint64_t sourceSize = std::min<uint64_t>(blockSize, kHeaderSize + pieces.Next(32));
        uint64_t scratchSize = pieces.Next(sizeof(scratch));
        gDecompressor->DecompressStream(state, block, sourceSize, scratch, scratchSize, false);
        Check(gDecompressor->BeginStreamWithOutputSize(state, capacity));
    }

    bool accepted = true;
    uint64_t consumed = 0;
    produced = 0;
    while (produced < capacity)
    {
        // The first piece must hold the whole header.
        const uint64_t minimum = consumed == 0 ? kHeaderSize : 0;
        const uint64_t offered = std::min(blockSize - consumed, minimum + pieces.Next(64));
        const uint64_t room = std::min<uint64_t>(capacity - produced, pieces.Next(512));
        uint64_t sourceSize = offered;
        uint64_t destinationSize = room;
        const bool final = consumed + offered == blockSize;
        if (!gDecompressor->DecompressStream(state, block + consumed, sourceSize, destination + produced,
                                             destinationSize, final))
        {
            accepted = false;
            break;
        }
        Check(sourceSize <= offered && destinationSize <= room);
        consumed += sourceSize;
        produced += destinationSize;
        if (sourceSize == 0 && destinationSize == 0)
            break;
    }
    return accepted;
}
} // namespace lzmafuzz

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetCurrentThreadAsMain();
    InitializeMemory();
    fuzzlog::DropEngineLog();
    lzmafuzz::gDecompressor = CreateDecompressor(kCompressionLzma, kMemFile);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace lzmafuzz;
    if (size < kPrefixSize)
        return 0;
    const uint64_t requested = uint64_t(data[0]) | uint64_t(data[1]) << 8 | uint64_t(data[2]) << 16;
    const uint8_t seed = data[3];
    const uint64_t destinationCapacity =
        requested % (((seed & 7) == 0 ? kMaxDestinationSize : kSmallDestinationSize) + 1);
    const uint64_t blockSize = size - kPrefixSize;
    // Kept across inputs: fresh allocations of these sizes were a fifth of a run, in the allocator and
    // in the kernel's faults on their new pages.
    static FuzzArena s_Block, s_Whole, s_Streamed;
    uint8_t* const block = s_Block.Take(blockSize);
    if (blockSize > 0)
        std::memcpy(block, data + kPrefixSize, blockSize);
    const bool narrowed = seed != 0;
    if (narrowed && blockSize >= kHeaderSize)
        NarrowHeader(block);

    // A header kept as given may ask for a model of megabytes, which each decode allocates and sets
    // afresh: such an input runs one form only (bit 23 of the size field picks it), with that form's
    // promises checked. The two forms' agreement is checked on every narrowed input, where they run
    // the same decoding code with smaller tables.
    const bool wholeForm = narrowed || (data[2] & 0x80) != 0;
    const bool streamedForm = narrowed || !wholeForm;

    // Left as the last input left them: only produced bytes are ever read.
    uint8_t* const whole = s_Whole.Take(destinationCapacity);
    uint64_t wholeProduced = destinationCapacity;
    bool wholeSucceeded = false;
    if (wholeForm)
    {
        uint64_t wholeSource = blockSize;
        wholeSucceeded = gDecompressor->Decompress(block, wholeSource, whole, wholeProduced);
        if (wholeSucceeded)
            Check(wholeSource <= blockSize && wholeProduced <= destinationCapacity);
        else
            Check(wholeSource == blockSize && wholeProduced == destinationCapacity);
    }
    if (!streamedForm)
        return 0;

    uint8_t* const streamed = s_Streamed.Take(destinationCapacity);
    uint64_t streamedProduced = 0;
    const bool streamAccepted =
        DecompressInPieces(block, blockSize, streamed, destinationCapacity, seed, narrowed, streamedProduced);

    // Both forms run the same decoder over the same bytes; only the stream's dictionary limit may
    // refuse a block that decodes whole.
    if (wholeSucceeded)
    {
        const uint32_t dictionarySize =
            uint32_t(block[1]) | uint32_t(block[2]) << 8 | uint32_t(block[3]) << 16 | uint32_t(block[4]) << 24;
        if (dictionarySize <= LzmaDecompressor::kMaxStreamDictionarySize)
        {
            Check(streamAccepted && streamedProduced == wholeProduced);
            Check(std::memcmp(whole, streamed, wholeProduced) == 0);
        }
    }
    return 0;
}
