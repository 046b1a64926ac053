// Decoding of one archive block through the engine's decompressors and through the reference
// libraries, on the same data: 512 KiB of generated text, compressed once at start-up by liblz4 and
// by liblzma's raw LZMA1 encoder. For LZ4 the difference is the engine's own cost (object dispatch);
// for LZMA it also compares decoders: the engine's (the LZMA SDK's, decoding straight into the
// destination) against liblzma's, which sets up its own dictionary.
#include <benchmark/benchmark.h>
#include <lz4.h>
#include <lzma.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "Runtime/Archive/CompressionType.h"
#include "Runtime/Archive/CompressorFactory.h"
#include "Runtime/Archive/IDecompressor.h"
#include "Runtime/Core/Allocator/MemoryManager.h"

namespace blockdecodingbench
{
constexpr size_t kPlainSize = 512 * 1024;
// As large as the block: the library allocates a dictionary of this size per block, the engine none.
constexpr uint32_t kDictionarySize = kPlainSize;
constexpr size_t kLzmaHeaderSize = 5;

struct Blocks
{
    std::vector<uint8_t> plain;
    std::vector<uint8_t> lz4;
    // The engine's layout: properties byte, little-endian dictionary size, then the LZMA1 data.
    std::vector<uint8_t> lzma;
};

// Words drawn with a skew, as in scene and asset text: compressible, yet with real literals.
std::vector<uint8_t> MakePlainData()
{
    static const char* const kWords[] = {
        "transform", "position", "rotation", "scale", "m_Name", "m_Component", "GameObject", "MeshRenderer",
        "material",  "texture",  "fileID",   "guid",  "0",      "1",           "-1",         "0.5",
        "true",      "false",    "{",        "}",     "\n",     "  "};
    std::mt19937 random(20240611);
    std::geometric_distribution<size_t> word(0.18);
    std::uniform_int_distribution<int> number(0, 99999);
    std::string text;
    while (text.size() < kPlainSize)
    {
        const size_t index = word(random) % std::size(kWords);
        text += kWords[index];
        text += (index % 3 == 0) ? std::to_string(number(random)) : " ";
    }
    return std::vector<uint8_t>(text.begin(), text.begin() + kPlainSize);
}

std::vector<uint8_t> CompressLz4(const std::vector<uint8_t>& plain)
{
    std::vector<uint8_t> block(LZ4_compressBound(static_cast<int>(plain.size())));
    const int size =
        LZ4_compress_default(reinterpret_cast<const char*>(plain.data()), reinterpret_cast<char*>(block.data()),
                             static_cast<int>(plain.size()), static_cast<int>(block.size()));
    block.resize(size > 0 ? size : 0);
    return block;
}

std::vector<uint8_t> CompressLzma(const std::vector<uint8_t>& plain)
{
    lzma_options_lzma options;
    if (lzma_lzma_preset(&options, 6))
        return {};
    options.dict_size = kDictionarySize;
    const lzma_filter filters[] = {{LZMA_FILTER_LZMA1, &options}, {LZMA_VLI_UNKNOWN, nullptr}};

    std::vector<uint8_t> block(kLzmaHeaderSize + plain.size() + plain.size() / 2 + 4096);
    block[0] = static_cast<uint8_t>((options.pb * 5 + options.lp) * 9 + options.lc);
    for (int i = 0; i < 4; ++i)
        block[1 + i] = static_cast<uint8_t>(options.dict_size >> (8 * i));
    size_t position = kLzmaHeaderSize;
    if (lzma_raw_buffer_encode(filters, nullptr, plain.data(), plain.size(), block.data(), &position, block.size()) !=
        LZMA_OK)
        return {};
    block.resize(position);
    return block;
}

const Blocks& SharedBlocks()
{
    static const Blocks blocks = []
    {
        Blocks made;
        made.plain = MakePlainData();
        made.lz4 = CompressLz4(made.plain);
        made.lzma = CompressLzma(made.plain);
        return made;
    }();
    return blocks;
}

// Skips the case when the round trip did not give the plain data back: a fast wrong decoder proves
// nothing.
template <class Decode> void RunDecoding(benchmark::State& state, const std::vector<uint8_t>& block, Decode decode)
{
    const Blocks& blocks = SharedBlocks();
    std::vector<uint8_t> output(blocks.plain.size());
    if (block.empty() || decode(block, output) != blocks.plain.size() || output != blocks.plain)
    {
        state.SkipWithError("decoding does not give the plain data back");
        return;
    }
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(decode(block, output));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(blocks.plain.size()));
    state.counters["ratio"] = double(blocks.plain.size()) / double(block.size());
}

void RunEngineDecoding(benchmark::State& state, int type, const std::vector<uint8_t>& block)
{
    IDecompressor* decompressor = CreateDecompressor(type, kMemFile);
    RunDecoding(state, block,
                [decompressor](const std::vector<uint8_t>& source, std::vector<uint8_t>& destination) -> size_t
                {
                    uint64_t sourceSize = source.size();
                    uint64_t destinationSize = destination.size();
                    return decompressor->Decompress(source.data(), sourceSize, destination.data(), destinationSize)
                               ? destinationSize
                               : 0;
                });
    decompressor->~IDecompressor();
    FreeWithLabel(decompressor, kMemFile);
}

void BM_Lz4Engine(benchmark::State& state)
{
    RunEngineDecoding(state, kCompressionLz4, SharedBlocks().lz4);
}

void BM_Lz4Library(benchmark::State& state)
{
    RunDecoding(state, SharedBlocks().lz4,
                [](const std::vector<uint8_t>& source, std::vector<uint8_t>& destination) -> size_t
                {
                    const int result = LZ4_decompress_safe(
                        reinterpret_cast<const char*>(source.data()), reinterpret_cast<char*>(destination.data()),
                        static_cast<int>(source.size()), static_cast<int>(destination.size()));
                    return result > 0 ? static_cast<size_t>(result) : 0;
                });
}

void BM_LzmaEngine(benchmark::State& state)
{
    RunEngineDecoding(state, kCompressionLzma, SharedBlocks().lzma);
}

// What a plain liblzma caller does per block: set the decoder up from the header, decode, tear down.
void BM_LzmaLibrary(benchmark::State& state)
{
    RunDecoding(state, SharedBlocks().lzma,
                [](const std::vector<uint8_t>& source, std::vector<uint8_t>& destination) -> size_t
                {
                    lzma_options_lzma options = {};
                    const uint8_t properties = source[0];
                    options.lc = properties % 9;
                    options.lp = (properties / 9) % 5;
                    options.pb = properties / 45;
                    std::memcpy(&options.dict_size, source.data() + 1, sizeof(options.dict_size));
                    const lzma_filter filters[] = {{LZMA_FILTER_LZMA1, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
                    lzma_stream stream = LZMA_STREAM_INIT;
                    if (lzma_raw_decoder(&stream, filters) != LZMA_OK)
                        return 0;
                    stream.next_in = source.data() + kLzmaHeaderSize;
                    stream.avail_in = source.size() - kLzmaHeaderSize;
                    stream.next_out = destination.data();
                    stream.avail_out = destination.size();
                    lzma_ret result = LZMA_OK;
                    while (result == LZMA_OK && stream.avail_out > 0)
                        result = lzma_code(&stream, LZMA_RUN);
                    const size_t produced = stream.total_out;
                    lzma_end(&stream);
                    return result == LZMA_OK || result == LZMA_STREAM_END ? produced : 0;
                });
}
} // namespace blockdecodingbench

BENCHMARK(blockdecodingbench::BM_Lz4Engine);
BENCHMARK(blockdecodingbench::BM_Lz4Library);
BENCHMARK(blockdecodingbench::BM_LzmaEngine);
BENCHMARK(blockdecodingbench::BM_LzmaLibrary);
