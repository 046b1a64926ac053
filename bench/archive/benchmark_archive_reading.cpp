// A 32 MiB node of an LZ4 archive written by the engine's writer in 128 KiB blocks, read whole
// through the root, the archive file system and the shared reader, against LZ4_decompress_safe over
// the same compressed blocks held in memory. The difference is the engine's cost: file reads, block
// lookup and, for reads that do not cover whole blocks, the decoded-block cache. The reader shares a
// run of whole blocks out between the reading thread and a worker of its own, so compare real time:
// the CPU time counts the reading thread only.
#include <benchmark/benchmark.h>
#include <lz4.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "Runtime/Archive/ArchiveFileSystem.h"
#include "Runtime/Archive/ArchiveStorageReader.h"
#include "Runtime/Archive/ArchiveStorageWriter.h"
#include "Runtime/Files/FileAccessor.h"
#include "Runtime/Files/FileSystemRoot.h"

namespace archivereadingbench
{
constexpr size_t kNodeSize = 32u << 20;
constexpr uint64_t kBlockSize = 0x20000;
constexpr uint64_t kReadSize = 1u << 20;

std::vector<uint8_t> MakePlainData()
{
    static const char* const kWords[] = {"transform",  "position", "rotation", "scale",  "m_Name", "m_Component",
                                         "GameObject", "material", "texture",  "fileID", "guid",   "0",
                                         "1",          "-1",       "0.5",      "true",   "\n",     "  "};
    std::mt19937 random(20240611);
    std::geometric_distribution<size_t> word(0.18);
    std::uniform_int_distribution<int> number(0, 99999);
    std::string text;
    while (text.size() < kNodeSize)
    {
        const size_t index = word(random) % std::size(kWords);
        text += kWords[index];
        text += (index % 3 == 0) ? std::to_string(number(random)) : " ";
    }
    return std::vector<uint8_t>(text.begin(), text.begin() + kNodeSize);
}

// The archive on disk, mounted under "bench:", plus its blocks as the raw decoder sees them.
struct Fixture
{
    std::string folder;
    std::string path;
    ArchiveFileSystem* archive = nullptr;
    std::vector<std::vector<uint8_t>> compressedBlocks;
    std::vector<uint32_t> blockSizes;
    uint64_t dataStart = 0;

    Fixture()
    {
        CreateFileSystemRoot();
        char pattern[] = "/tmp/tessaly-archive-bench-XXXXXX";
        if (mkdtemp(pattern) == nullptr)
            std::abort();
        folder = pattern;
        path = folder + "/large.tessaly3d";
        const std::vector<uint8_t> plain = MakePlainData();
        ArchiveStorageWriter writer;
        uint32_t checksum = 0;
        if (!writer.Open(path.c_str()) || !writer.BeginBlock(false, kCompressionLz4, 5, kBlockSize) ||
            !writer.AddData(plain.data(), plain.size()) || !writer.AddNode("CAB-large", 4, 0, plain.size()) ||
            !writer.Finish(checksum))
            std::abort();

        archive = new ArchiveFileSystem("bench:");
        if (!archive->MountArchive(path.c_str(), nullptr) || !FileSystemRootInstance()->Mount(archive))
            std::abort();

        // The same blocks, straight from the file.
        FILE* file = std::fopen(path.c_str(), "rb");
        const uint64_t headerSize = HeaderSize(writer.GetHeader());
        dataStart = headerSize;
        std::fseek(file, long(headerSize), SEEK_SET);
        for (const StorageBlock& block : writer.GetBlocks())
        {
            std::vector<uint8_t> bytes(block.compressedSize);
            if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
                (block.flags & kBlockCompressionMask) != 2)
                std::abort();
            compressedBlocks.push_back(std::move(bytes));
            blockSizes.push_back(block.uncompressedSize);
        }
        std::fclose(file);
    }

    // Only the file goes; the engine objects live until the process ends.
    ~Fixture()
    {
        std::remove(path.c_str());
        rmdir(folder.c_str());
    }
};

Fixture& GetFixture()
{
    static Fixture fixture;
    return fixture;
}

void BM_ArchiveFileSystemRead(benchmark::State& state)
{
    GetFixture();
    std::vector<uint8_t> buffer(kReadSize);
    for (auto _ : state)
    {
        FileAccessor file;
        if (!file.Open("bench:/CAB-large", kFileModeRead))
            std::abort();
        uint64_t total = 0;
        uint64_t got = 0;
        while (file.Read(kReadSize, buffer.data(), got) && got > 0)
            total += got;
        file.Close();
        if (total != kNodeSize)
            std::abort();
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kNodeSize));
}

void BM_RawLz4DecompressSafe(benchmark::State& state)
{
    const Fixture& fixture = GetFixture();
    std::vector<uint8_t> buffer(kBlockSize);
    for (auto _ : state)
    {
        uint64_t total = 0;
        for (size_t i = 0; i < fixture.compressedBlocks.size(); ++i)
        {
            const std::vector<uint8_t>& block = fixture.compressedBlocks[i];
            const int produced =
                LZ4_decompress_safe(reinterpret_cast<const char*>(block.data()), reinterpret_cast<char*>(buffer.data()),
                                    int(block.size()), int(fixture.blockSizes[i]));
            if (produced != int(fixture.blockSizes[i]))
                std::abort();
            total += uint64_t(produced);
        }
        if (total != kNodeSize)
            std::abort();
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kNodeSize));
}
// The least any reader of the file pays: each compressed block read from the file with pread into
// one buffer, then decoded. The engine's read sits between this and the in-memory decode above.
void BM_FileReadThenLz4DecompressSafe(benchmark::State& state)
{
    const Fixture& fixture = GetFixture();
    const int descriptor = open(fixture.path.c_str(), O_RDONLY);
    if (descriptor < 0)
        std::abort();
    std::vector<uint8_t> compressed;
    std::vector<uint8_t> buffer(kBlockSize);
    for (auto _ : state)
    {
        off_t position = off_t(fixture.dataStart);
        uint64_t total = 0;
        for (size_t i = 0; i < fixture.compressedBlocks.size(); ++i)
        {
            const size_t size = fixture.compressedBlocks[i].size();
            compressed.resize(std::max(compressed.size(), size));
            if (pread(descriptor, compressed.data(), size, position) != ssize_t(size))
                std::abort();
            position += off_t(size);
            const int produced =
                LZ4_decompress_safe(reinterpret_cast<const char*>(compressed.data()),
                                    reinterpret_cast<char*>(buffer.data()), int(size), int(fixture.blockSizes[i]));
            if (produced != int(fixture.blockSizes[i]))
                std::abort();
            total += uint64_t(produced);
        }
        if (total != kNodeSize)
            std::abort();
        benchmark::DoNotOptimize(buffer.data());
    }
    close(descriptor);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kNodeSize));
}
} // namespace archivereadingbench

BENCHMARK(archivereadingbench::BM_ArchiveFileSystemRead)->Unit(benchmark::kMillisecond);
BENCHMARK(archivereadingbench::BM_RawLz4DecompressSafe)->Unit(benchmark::kMillisecond);
BENCHMARK(archivereadingbench::BM_FileReadThenLz4DecompressSafe)->Unit(benchmark::kMillisecond);
