// Opens archives from outside through the engine's reader and reads every node, as the archive file
// system and bundle loading do. Input: the archive file itself.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#include "Runtime/Archive/ArchiveStorageReader.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/Files/Memory/MakeMemoryFileEntry.h"
#include "fuzz/FuzzLog.h"

namespace archivefuzz
{
// Enough to cross several blocks and stream windows of any node.
constexpr uint32_t kMaxReadPerNode = 1u << 20;
constexpr uint32_t kPiece = 40000;
// The start of a legacy stream, where its directory lies.
constexpr uint32_t kDirectoryProbe = 65536;

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

void ReadRange(ArchiveStorageReader& reader, uint64_t offset, uint64_t size, std::vector<uint8_t>& buffer)
{
    uint64_t done = 0;
    while (done < size)
    {
        const uint32_t want = uint32_t(std::min<uint64_t>(kPiece, size - done));
        uint32_t got = 0;
        if (!reader.ReadAt(offset + done, want, buffer.data(), got) || got == 0)
            return;
        Check(got <= want);
        done += got;
    }
}
} // namespace archivefuzz

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetCurrentThreadAsMain();
    InitializeMemory();
    fuzzlog::DropEngineLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace archivefuzz;
    // The reader only reads; the wrapped bytes stay the fuzzer's.
    FileEntryRecord entry = MakeMemoryFileEntry(kMemFile, kFileModeRead, const_cast<uint8_t*>(data), size, false);
    void* memory =
        AllocateWithLabel(sizeof(ArchiveStorageReader), alignof(ArchiveStorageReader), kMemFile, 0, __FILE__, __LINE__);
    ArchiveStorageReader* reader = new (memory) ArchiveStorageReader();
    const int result = reader->OpenEntry(entry, 0);
    Check(result >= -1 && result <= 1);
    if (result == 0)
    {
        // Made once: a fresh one cost each input an allocation and the clearing of its new pages.
        static std::vector<uint8_t> buffer(kPiece);
        const uint64_t total = reader->GetUncompressedSize();
        if (!reader->IsDirectoryLoaded())
            ReadRange(*reader, 0, std::min<uint64_t>(total, kDirectoryProbe), buffer);
        if (reader->IsDirectoryLoaded())
        {
            for (const StorageNode& node : reader->GetNodes())
            {
                Check(node.offset <= total && node.size <= total - node.offset);
                ReadRange(*reader, node.offset, std::min<uint64_t>(node.size, kMaxReadPerNode), buffer);
            }
        }
        // A read backwards into the first block restarts a streamed block.
        ReadRange(*reader, total / 2, std::min<uint64_t>(total / 2, kPiece), buffer);
        ReadRange(*reader, 0, std::min<uint64_t>(total, kPiece), buffer);
        reader->CloseArchiveFile();
    }
    reader->DropReference(kMemFile);
    return 0;
}
