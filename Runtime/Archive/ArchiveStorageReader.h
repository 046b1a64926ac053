#pragma once
#include <atomic>
#include <cstdint>

#include "Runtime/Archive/ArchiveStorageHeader.h"
#include "Runtime/Archive/ArchiveWorkerThread.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Core/Containers/ThreadSharedObject.h"
#include "Runtime/Core/Threads/EngineMutex.h"
#include "Runtime/Files/FileAccessor.h"
#include "Runtime/Files/FileEntryRecord.h"

class IDecompressor;
struct BlockCacheEntry;

// Opens one archive and serves reads of any byte range of its uncompressed data stream. Blocks are
// decoded on demand into a cache shared by every thread that reads through the reader, so repeated
// reads of a block decode it once. Shared by reference count; create it under kMemFile and drop the
// last reference with kMemFile. Any thread may call ReadAt between OpenArchiveFile/CloseArchiveFile.
// A read of several whole blocks shares their decoding with a worker thread the reader starts with
// its first such read and keeps until the last CloseArchiveFile.
class ArchiveStorageReader : public ThreadSharedObject
{
public:
    ArchiveStorageReader();

    // 0 success (the file stays open once, for the opener to close), 1 the file ended or a read
    // failed, -1 the archive is invalid or unsupported.
    int Open(const char* path, uint64_t startOffset);
    int OpenEntry(const FileEntryRecord& entry, uint64_t startOffset);

    // Counted open and close of the archive file; the last close frees the decoded blocks.
    bool OpenArchiveFile();
    void CloseArchiveFile();

    // Reads up to size bytes of the stream at offset; false at or past the end or on a failed decode.
    bool ReadAt(uint64_t offset, uint32_t size, void* buffer, uint32_t& bytesRead);
    bool HasStreamedCompressedBlocks() const;

    const ArchiveStorageHeader& GetHeader() const { return m_Header; }
    const StorageBlockList& GetBlocks() const { return m_Blocks; }
    const StorageNodeList& GetNodes() const { return m_Nodes; }
    bool IsDirectoryLoaded() const { return m_DirectoryLoaded.load(std::memory_order_acquire); }
    uint32_t GetReadAheadSize() const { return m_ReadAheadSize; }
    uint64_t GetUncompressedSize() const { return m_UncompressedEnds.empty() ? 0 : m_UncompressedEnds.back(); }
    const EngineString& GetPrefix() const { return m_Prefix; }
    void SetPrefix(const EngineString& prefix) { m_Prefix = prefix; }

protected:
    ~ArchiveStorageReader() override;

private:
    int ReadCurrentFormat(uint64_t startOffset, uint64_t fileSize);
    int ReadRawFormat(uint64_t startOffset, uint64_t fileSize);
    int ReadV5Format(uint64_t startOffset, uint64_t fileSize);
    void BuildBlockTables();

    // How many blocks from first on a read of room bytes takes whole, each compressed (not stored,
    // not streamed), their compressed bytes within one run's limit.
    uint32_t WholeBlockRun(uint32_t first, uint32_t room);
    // Such a run of count blocks, none cached, straight into destination: their compressed bytes lie
    // back to back in the file and come in with one read. Returns how many blocks were decoded
    // (produced bytes): 0 when the run is shorter than two blocks in the file or the staging buffer is
    // taken, so the blocks go one by one; -1 on invalid data or a failed read.
    int DecodeBlockRun(uint32_t first, uint32_t count, uint8_t* destination, uint32_t& produced);

    // A run of whole blocks being decoded into a caller's buffer, shared out between the reading thread
    // (from the front) and the worker (from the back). The worker decodes into a buffer of its own and
    // copies a block out only while it is still its own; the reading thread takes over a block the
    // worker is still decoding rather than wait for it, so it waits at most for a copy. The worker may
    // thus still be in a run after the read returns: two runs alternate, and a run is not reused
    // while the worker may be in it.
    struct StagedRun
    {
        static constexpr uint32_t kMaxBlocks = 64;
        enum BlockState : uint32_t
        {
            kUnclaimed,
            kReaderOwns,
            kWorkerDecodes,
            kWorkerCopies,
            kWorkerDone
        };

        ArchiveStorageReader* reader = nullptr;
        dynamic_array<uint8_t> input{kMemFile};
        dynamic_array<uint8_t> workerOutput{kMemFile};
        uint8_t* destination = nullptr;
        uint32_t first = 0;
        uint32_t end = 0;
        std::atomic<bool> failed{false};
        std::atomic<uint32_t> states[kMaxBlocks];
    };
    // The run the worker is not in, reaping a worker that has left its run.
    StagedRun& IdleRun();
    // Blocks first to end of a run, their compressed bytes in the run's input, into destination.
    // Returns as DecodeBlockRun.
    int DecodeStagedRun(StagedRun& run, uint32_t first, uint32_t end, uint8_t* destination, uint32_t& produced);
    // One block of a run into output (its uncompressed size); false on invalid data.
    bool DecodeStagedBlock(const StagedRun& run, uint32_t block, uint8_t* output);
    static void WorkerDecodes(void* run);
    bool ReadFromBlock(uint32_t block, uint32_t offsetInBlock, uint32_t count, uint8_t* buffer, uint32_t& copied);
    bool ReadRaw(uint64_t position, uint64_t count, void* buffer, uint64_t& bytesRead);
    BlockCacheEntry* FindCachedBlock(uint32_t block, uint32_t offsetInBlock);
    BlockCacheEntry* AcquireCacheEntry(uint32_t block, bool& failed);
    void AssignCacheEntry(BlockCacheEntry& entry, uint32_t block);
    void ReleaseCacheEntry(BlockCacheEntry& entry);
    void FreeCache();
    int DecodeWholeBlock(BlockCacheEntry& entry);
    // Before anything is allocated for a whole block: 0 when its bytes are in the file, its sizes
    // plausible and its decompressor there (null for a plain block); else as DecodeBlockInto.
    int CheckWholeBlock(uint32_t block, IDecompressor*& decompressor);
    // A checked block whole into destination (its uncompressed size), compressed bytes staged in
    // input: 0 decoded, 1 the file ends inside the block, -1 invalid data, -2 a failed read or
    // allocation.
    int DecodeBlockInto(uint32_t block, IDecompressor* decompressor, dynamic_array<uint8_t>& input,
                        uint8_t* destination);
    bool IsBlockCached(uint32_t block);
    int DecodeStreamStep(BlockCacheEntry& entry);
    // Whether the file holds enough of an LZMA block for the dictionary its stream header asks (at
    // most the block's size) to be a plausible expansion of them.
    bool StreamDictionaryIsBacked(const BlockCacheEntry& entry);
    IDecompressor* GetDecompressor(int type);
    void GatherDirectory(uint64_t offset, const uint8_t* bytes, uint32_t count);
    bool IsStreamed(uint32_t block) const { return (m_Blocks[block].flags & kBlockStreamed) != 0; }
    int BlockType(uint32_t block) const { return m_Blocks[block].flags & kBlockCompressionMask; }

    ArchiveStorageHeader m_Header;
    uint8_t m_Hash[16];
    StorageBlockList m_Blocks;
    StorageNodeList m_Nodes;
    dynamic_array<uint64_t> m_UncompressedEnds;
    dynamic_array<uint64_t> m_CompressedEnds;
    uint32_t m_ReadAheadSize;
    // The first bytes of a legacy stream, gathered until its directory parses.
    dynamic_array<uint8_t> m_DirectoryBytes;
    std::atomic<bool> m_DirectoryLoaded;
    // A legacy directory that failed to parse is never gathered again.
    bool m_DirectoryRejected;
    FileEntryRecord m_Entry;
    FileAccessor m_Accessor;
    uint64_t m_DataStart;
    int m_OpenCount;
    EngineMutex m_FileMutex;
    EngineString m_Prefix;
    bool m_SkipLzmaLength;
    dynamic_array<BlockCacheEntry*> m_Cache;
    EngineMutex m_CacheMutex;
    uint32_t m_UseCounter;
    IDecompressor* m_Decompressors[5];
    // Guards the gathering of a legacy directory.
    EngineMutex m_DirectoryMutex;
    // Staged compressed bytes of blocks decoded straight into a caller's buffer; the input of the idle
    // run also serves a single block.
    StagedRun m_Runs[2];
    // The run the worker was last given, or -1.
    int m_WorkerRun;
    EngineMutex m_DirectMutex;
    // Decodes blocks of a run beside the thread that reads it; m_DirectMutex's, as the staging buffers
    // are.
    ArchiveWorkerThread m_Worker;
};
