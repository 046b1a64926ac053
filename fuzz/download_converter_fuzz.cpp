// Converts archives from outside as a download brings them, fed in pieces to the converter that writes
// them into the cache: once copied or rewritten as plain blocks, once as LZ4 blocks. Header, directory
// and block sizes come from the data: each conversion must refuse or finish without touching memory
// outside what it allocated, and a finished one must open with the archive reader. The output goes to
// the engine's memory file system, so nothing is left on disk. Input: the archive file itself.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "Runtime/Archive/ArchiveStorageConverter.h"
#include "Runtime/Archive/ArchiveStorageReader.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/Files/FileUtilities.h"
#include "fuzz/FuzzLog.h"

namespace downloadconverterfuzz
{
constexpr const char* kOutput = "mem:/download-converter-fuzz.tessaly3d";
// Pieces of a size no block or header lines up with, as a network delivers them.
constexpr size_t kPiece = 7919;
constexpr uint32_t kOutputBlockSize = 0x20000;

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

class Listener : public IArchiveStorageConverterListener
{
public:
    explicit Listener(CompressionType compression) : m_Compression(compression) {}
    bool OnHeaderRead(ArchiveStorageConverter& converter, ArchiveStorageReader&) override
    {
        return converter.BeginConversion(kOutput, m_Compression, kOutputBlockSize);
    }
    bool OnDirectoryRead(ArchiveStorageConverter& converter, ArchiveStorageReader&) override
    {
        return converter.GetNodes() != nullptr;
    }

private:
    CompressionType m_Compression;
};

bool Convert(const uint8_t* data, size_t size, CompressionType compression)
{
    Listener listener(compression);
    ArchiveStorageConverter converter(&listener, false);
    for (size_t at = 0; at < size; at += kPiece)
    {
        const int fed = converter.FeedData(data + at, std::min(kPiece, size - at));
        Check(fed >= -1 && fed <= 1);
        if (fed < 0)
            return false;
    }
    uint32_t checksum = 0;
    return converter.EndConversion(checksum);
}

void ExpectReadable()
{
    void* memory =
        AllocateWithLabel(sizeof(ArchiveStorageReader), alignof(ArchiveStorageReader), kMemFile, 0, __FILE__, __LINE__);
    ArchiveStorageReader* reader = new (memory) ArchiveStorageReader();
    Check(reader->Open(kOutput, 0) == 0);
    reader->CloseArchiveFile();
    reader->DropReference(kMemFile);
}
} // namespace downloadconverterfuzz

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetCurrentThreadAsMain();
    InitializeMemory();
    fuzzlog::DropEngineLog();
    CreateFileSystemRoot();
    FileSystemRootInstance()->AcquireMemoryFileSystem();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace downloadconverterfuzz;
    for (CompressionType compression : {kCompressionNone, kCompressionLz4})
    {
        if (Convert(data, size, compression))
            ExpectReadable();
        DeletePath(kOutput, false);
    }
    return 0;
}
