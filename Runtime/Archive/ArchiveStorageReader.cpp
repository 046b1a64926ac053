#include "Runtime/Archive/ArchiveStorageReader.h"

#include <algorithm>
#include <cfloat>
#include <cstring>
#include <new>

#include "Runtime/Archive/CompressionType.h"
#include "Runtime/Archive/CompressorFactory.h"
#include "Runtime/Archive/IDecompressor.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"

struct BlockCacheEntry
{
    static constexpr uint32_t kNoBlock = 0xFFFFFFFF;

    uint32_t block = kNoBlock;
    uint32_t windowStart = 0;
    dynamic_array<uint8_t> output{kMemFile};
    std::atomic<int> readers{0};
    std::atomic<int> busy{0};
    uint32_t stamp = 0;
    void* streamState = nullptr;
    // The decompressor that owns streamState.
    IDecompressor* streamDecompressor = nullptr;
    dynamic_array<uint8_t> input{kMemFile};
    uint32_t inputPosition = 0;
    uint32_t inputTotal = 0;

    // A thread that waits to copy from the entry sleeps on busy until the decoding thread lets go.
    void ClearBusy()
    {
        busy.store(0, std::memory_order_release);
        busy.notify_all();
    }
};

namespace
{
constexpr uint32_t kStreamWindow = 65536;
// Compressed bytes of consecutive whole blocks fetched with one read and decoded together: small
// enough to stay in cache while they are decoded.
constexpr uint64_t kRunBytes = 512 << 10;
constexpr uint32_t kMinReadAhead = 65536;
constexpr uint32_t kLegacyDirectoryChunk = 65536;
constexpr uint32_t kLzmaLengthField = 8;
constexpr uint32_t kLzmaPropertiesSize = 5;
// A compressed section or block may claim at most this expansion (LZ4's own limit is below 255:1)
// plus a fixed allowance, so a few hostile bytes cannot make us allocate gigabytes.
constexpr uint64_t kMaxExpansion = 256;
constexpr uint64_t kExpansionAllowance = 1 << 20;

bool ExpansionIsPlausible(uint64_t compressed, uint64_t uncompressed)
{
    return uncompressed <= compressed * kMaxExpansion + kExpansionAllowance;
}

bool NodesFitStream(const StorageNodeList& nodes, uint64_t streamSize)
{
    for (const StorageNode& node : nodes)
    {
        if (node.offset > streamSize || node.size > streamSize - node.offset)
            return false;
    }
    return true;
}

bool ReadWhole(FileAccessor& stream, void* buffer, uint64_t length)
{
    if (length == 0)
        return true;
    uint64_t got = 0;
    return stream.Read(length, buffer, got) && got == length;
}

bool Skip(FileAccessor& stream, int64_t count)
{
    return stream.Seek(count, kFileSeekCurrent);
}
} // namespace

ArchiveStorageReader::ArchiveStorageReader()
    : m_Hash{}, m_UncompressedEnds(kMemDynamicArray), m_CompressedEnds(kMemDynamicArray), m_ReadAheadSize(0),
      m_DirectoryBytes(kMemFile), m_DirectoryLoaded(false), m_DirectoryRejected(false), m_DataStart(0), m_OpenCount(0),
      m_SkipLzmaLength(false), m_Cache(kMemFile), m_UseCounter(0), m_Decompressors{}, m_WorkerRun(-1)
{
    for (StagedRun& run : m_Runs)
        run.reader = this;
}

ArchiveStorageReader::~ArchiveStorageReader()
{
    // The worker may still be finishing a block of a run; it uses the decompressors.
    m_Worker.Stop();
    FreeCache();
    for (IDecompressor*& decompressor : m_Decompressors)
    {
        if (decompressor != nullptr)
        {
            decompressor->~IDecompressor();
            FreeWithLabel(decompressor, kMemFile);
            decompressor = nullptr;
        }
    }
}

int ArchiveStorageReader::Open(const char* path, uint64_t startOffset)
{
    FileEntryRecord entry(path);
    return OpenEntry(entry, startOffset);
}

int ArchiveStorageReader::OpenEntry(const FileEntryRecord& entry, uint64_t startOffset)
{
    m_Entry = entry;
    if (!OpenArchiveFile())
        return kArchiveReadInvalid;

    const uint64_t fileSize = m_Accessor.Size();
    int result = kArchiveReadShort;
    if (m_Accessor.Seek(int64_t(startOffset), kFileSeekBegin))
        result = ReadSignature(m_Accessor, m_Header);
    if (result == kArchiveReadOk)
    {
        const EngineString& signature = m_Header.signature;
        if (signature == kArchiveSignature)
            result = ReadCurrentFormat(startOffset, fileSize);
        else if (signature == kArchiveV5Signature)
            result = ReadV5Format(startOffset, fileSize);
        else
            result = ReadRawFormat(startOffset, fileSize);
    }
    if (result == kArchiveReadOk && !m_Accessor.Seek(int64_t(m_DataStart), kFileSeekBegin))
        result = kArchiveReadShort;
    if (result == kArchiveReadOk && m_Header.signature == kArchiveWebSignature &&
        m_Blocks[0].compressedSize > kLzmaLengthField)
    {
        m_SkipLzmaLength = true;
        m_Blocks[0].compressedSize -= kLzmaLengthField;
    }
    if (result != kArchiveReadOk)
    {
        if (result == kArchiveReadInvalid)
            ErrorString(FormatToString("Unable to read header from archive file: %s", m_Entry.path).c_str());
        m_Blocks.clear();
        m_Nodes.clear();
        m_DirectoryLoaded.store(false, std::memory_order_release);
        CloseArchiveFile();
        return result;
    }
    BuildBlockTables();
    if (m_DirectoryLoaded.load(std::memory_order_relaxed) && !NodesFitStream(m_Nodes, GetUncompressedSize()))
    {
        ErrorString(FormatToString("Unable to read header from archive file: %s", m_Entry.path).c_str());
        m_Nodes.clear();
        m_Blocks.clear();
        m_UncompressedEnds.clear();
        m_CompressedEnds.clear();
        m_DirectoryLoaded.store(false, std::memory_order_release);
        CloseArchiveFile();
        return kArchiveReadInvalid;
    }
    return kArchiveReadOk;
}

int ArchiveStorageReader::ReadCurrentFormat(uint64_t startOffset, uint64_t fileSize)
{
    int result = ReadHeaderFields(m_Accessor, m_Header);
    if (result != kArchiveReadOk)
        return result;
    const uint32_t compressedSize = m_Header.compressedBlocksInfoSize;
    const uint32_t uncompressedSize = m_Header.uncompressedBlocksInfoSize;
    if ((m_Header.flags & kBlocksInfoAtEnd) != 0 && (m_Header.totalSize == 0 || m_Header.totalSize < compressedSize))
        return kArchiveReadInvalid;
    const uint64_t sectionStart = startOffset + BlocksInfoOffset(m_Header);
    if (sectionStart > fileSize || compressedSize > fileSize - sectionStart)
        return kArchiveReadShort;
    if (!m_Accessor.Seek(int64_t(sectionStart), kFileSeekBegin))
        return kArchiveReadShort;

    dynamic_array<uint8_t> stored(kMemTempAlloc);
    if (!stored.resize(compressedSize) || !ReadWhole(m_Accessor, stored.data(), compressedSize))
        return kArchiveReadShort;

    const int type = m_Header.flags & kCompressionTypeMask;
    dynamic_array<uint8_t> section(kMemTempAlloc);
    if (type == kCompressionNone)
        section = static_cast<dynamic_array<uint8_t>&&>(stored);
    else
    {
        if (!ExpansionIsPlausible(compressedSize, uncompressedSize))
            return kArchiveReadInvalid;
        IDecompressor* decompressor = CreateDecompressor(type, kMemTempAlloc);
        if (decompressor == nullptr)
            return kArchiveReadInvalid;
        uint64_t consumed = compressedSize;
        uint64_t produced = uncompressedSize;
        const bool decoded = section.resize(uncompressedSize) &&
                             decompressor->Decompress(stored.data(), consumed, section.data(), produced) &&
                             produced == uncompressedSize;
        decompressor->~IDecompressor();
        FreeWithLabel(decompressor, kMemTempAlloc);
        if (!decoded)
            return kArchiveReadShort;
    }

    result = ParseBlocksInfo(section.data(), section.size(), (m_Header.flags & kDirectoryWithBlocksInfo) != 0, m_Hash,
                             m_Blocks, m_Nodes);
    if (result != kArchiveReadOk)
        return result;
    m_DirectoryLoaded.store(true, std::memory_order_release);
    m_DataStart = startOffset + DataOffset(m_Header);
    return kArchiveReadOk;
}

int ArchiveStorageReader::ReadRawFormat(uint64_t startOffset, uint64_t fileSize)
{
    const int result = ReadLegacyHeader(m_Accessor, m_Header, m_Blocks);
    if (result != kArchiveReadOk)
        return result;
    m_DataStart = startOffset + DataOffset(m_Header);
    if (m_Header.signature == kArchiveWebSignature)
        return kArchiveReadOk;

    // Plain data: the directory opens the stream. Read as much as it needs, never past the data.
    const uint64_t available =
        m_DataStart < fileSize ? std::min<uint64_t>(fileSize - m_DataStart, m_Blocks[0].uncompressedSize) : 0;
    if (available == 0)
        return kArchiveReadShort;
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    uint64_t wanted = std::min<uint64_t>(available, kLegacyDirectoryChunk);
    for (;;)
    {
        uint64_t got = 0;
        if (!bytes.resize(wanted) || !m_Accessor.ReadAt(m_DataStart, wanted, bytes.data(), got) || got != wanted)
            return kArchiveReadShort;
        const int parsed = ParseLegacyDirectory(bytes.data(), bytes.size(), m_Nodes);
        if (parsed != kArchiveReadShort)
        {
            if (parsed == kArchiveReadOk)
                m_DirectoryLoaded.store(true, std::memory_order_release);
            return parsed;
        }
        if (wanted == available)
            return kArchiveReadShort;
        wanted = std::min<uint64_t>(available, wanted * 2);
    }
}

int ArchiveStorageReader::ReadV5Format(uint64_t startOffset, uint64_t fileSize)
{
    uint64_t headerOffset = 0;
    if (!ReadU64BE(m_Accessor, headerOffset))
        return kArchiveReadShort;
    const uint64_t bodyStart = startOffset + headerOffset;
    if (bodyStart < startOffset || !m_Accessor.Seek(int64_t(bodyStart), kFileSeekBegin))
        return kArchiveReadShort;
    if (!ReadU32BE(m_Accessor, m_Header.formatVersion))
        return kArchiveReadShort;
    if (m_Header.formatVersion != 5)
        return kArchiveReadInvalid;
    uint32_t directoryOffset = 0;
    if (!ReadString(m_Accessor, m_Header.engineVersion) || !ReadString(m_Accessor, m_Header.engineRevision) ||
        !Skip(m_Accessor, 16 + 4 + 4) || !ReadU32BE(m_Accessor, directoryOffset) ||
        !m_Accessor.Seek(int64_t(bodyStart + directoryOffset), kFileSeekBegin))
        return kArchiveReadShort;

    uint32_t dataOffset = 0, nodeCount = 0;
    if (!ReadU32BE(m_Accessor, dataOffset) || !ReadU32BE(m_Accessor, nodeCount))
        return kArchiveReadShort;
    const uint64_t position = m_Accessor.Position();
    const uint64_t remaining = position < fileSize ? fileSize - position : 0;
    if (nodeCount > remaining / 21)
        return kArchiveReadShort;
    m_Nodes.clear();
    m_Nodes.reserve(nodeCount);
    for (uint32_t i = 0; i < nodeCount; ++i)
    {
        StorageNode node;
        if (!ReadU64BE(m_Accessor, node.offset) || !ReadU64BE(m_Accessor, node.size) ||
            !ReadU32BE(m_Accessor, node.flags) || !ReadString(m_Accessor, node.path))
            return kArchiveReadShort;
        if (!IsSafeNodePath(node.path))
            return kArchiveReadInvalid;
        m_Nodes.push_back(static_cast<StorageNode&&>(node));
    }

    uint32_t blockCount = 0;
    if (!ReadU32BE(m_Accessor, blockCount))
        return kArchiveReadShort;
    m_Blocks.clear();
    if (blockCount > 0)
    {
        // (M + 1) uncompressed offsets of 8 bytes and (M + 1) compressed entries of 16 bytes.
        const uint64_t entries = uint64_t(blockCount) + 1;
        const uint64_t tableStart = m_Accessor.Position();
        const uint64_t tableRoom = tableStart < fileSize ? fileSize - tableStart : 0;
        if (entries * 24 > tableRoom)
            return kArchiveReadShort;
        dynamic_array<uint8_t> table(kMemTempAlloc);
        if (!table.resize(size_t(entries * 24)) || !ReadWhole(m_Accessor, table.data(), table.size()))
            return kArchiveReadShort;
        auto load64 = [&](size_t at)
        {
            uint64_t value = 0;
            for (int i = 0; i < 8; ++i)
                value = (value << 8) | table[at + i];
            return value;
        };
        auto load32 = [&](size_t at) { return uint32_t(load64(at) >> 32); };
        m_Blocks.resize(blockCount);
        const size_t compressedTable = size_t(entries * 8);
        for (uint32_t i = 0; i < blockCount; ++i)
        {
            StorageBlock& block = m_Blocks[i];
            block.uncompressedSize = uint32_t(load64(size_t(i + 1) * 8) - load64(size_t(i) * 8));
            const size_t entry = compressedTable + size_t(i) * 16;
            block.compressedSize = uint32_t(load64(entry + 16) - load64(entry));
            const uint32_t type = load32(entry + 8);
            const uint32_t streamed = load32(entry + 12);
            block.flags = uint16_t((type & kBlockCompressionMask) | ((streamed & 1) != 0 ? kBlockStreamed : 0));
        }
    }
    m_Header.compressedBlocksInfoSize = dataOffset;
    m_Header.uncompressedBlocksInfoSize = dataOffset;
    m_Header.flags = kDirectoryWithBlocksInfo;
    m_DataStart = startOffset + dataOffset;
    m_DirectoryLoaded.store(true, std::memory_order_release);
    return kArchiveReadOk;
}

void ArchiveStorageReader::BuildBlockTables()
{
    m_UncompressedEnds.clear();
    m_CompressedEnds.clear();
    m_UncompressedEnds.reserve(m_Blocks.size() + 1);
    m_CompressedEnds.reserve(m_Blocks.size() + 1);
    m_UncompressedEnds.push_back(0);
    m_CompressedEnds.push_back(0);
    uint32_t largestCompressed = kMinReadAhead;
    float smallestRatio = FLT_MAX;
    for (const StorageBlock& block : m_Blocks)
    {
        m_UncompressedEnds.push_back(m_UncompressedEnds.back() + block.uncompressedSize);
        m_CompressedEnds.push_back(m_CompressedEnds.back() + block.compressedSize);
        if ((block.flags & kBlockStreamed) == 0)
            largestCompressed = std::max(largestCompressed, block.compressedSize);
        const float ratio = float(block.compressedSize) / float(block.uncompressedSize);
        if (ratio < smallestRatio)
            smallestRatio = ratio;
    }
    if (m_Blocks.empty())
    {
        m_ReadAheadSize = 0;
        return;
    }
    const float readAhead = float(largestCompressed) / smallestRatio;
    m_ReadAheadSize = readAhead >= 4294967295.0f ? 0xFFFFFFFFu : uint32_t(readAhead);
}

bool ArchiveStorageReader::OpenArchiveFile()
{
    ScopedMutexLock lock(m_FileMutex);
    if (m_OpenCount++ == 0 && !m_Accessor.Open(m_Entry, kFileModeRead))
    {
        --m_OpenCount;
        m_Accessor.Close();
        ErrorString(FormatToString("Unable to open archive file: %s", m_Entry.path).c_str());
        return false;
    }
    return true;
}

void ArchiveStorageReader::CloseArchiveFile()
{
    {
        ScopedMutexLock lock(m_FileMutex);
        if (m_OpenCount <= 0 || --m_OpenCount > 0)
            return;
        m_Accessor.Close();
        ScopedMutexLock cacheLock(m_CacheMutex);
        FreeCache();
    }
    // Outside the file lock: a direct decode holds its staging buffer's lock while it reads the file.
    ScopedMutexLock directLock(m_DirectMutex);
    // A closed archive keeps no idle thread; the next run of blocks starts it again. It goes before
    // the buffers do, as it may still be in a run.
    m_Worker.Stop();
    m_WorkerRun = -1;
    for (StagedRun& run : m_Runs)
    {
        run.input = dynamic_array<uint8_t>(kMemFile);
        run.workerOutput = dynamic_array<uint8_t>(kMemFile);
    }
}

void ArchiveStorageReader::FreeCache()
{
    for (BlockCacheEntry* entry : m_Cache)
    {
        if (entry->streamState != nullptr)
            entry->streamDecompressor->EndStream(entry->streamState);
        entry->~BlockCacheEntry();
        FreeWithLabel(entry, kMemFile);
    }
    m_Cache.clear();
}

bool ArchiveStorageReader::HasStreamedCompressedBlocks() const
{
    for (const StorageBlock& block : m_Blocks)
    {
        if ((block.flags & kBlockCompressionMask) != 0 && (block.flags & kBlockStreamed) != 0)
            return true;
    }
    return false;
}

bool ArchiveStorageReader::ReadAt(uint64_t offset, uint32_t size, void* buffer, uint32_t& bytesRead)
{
    bytesRead = 0;
    if (m_UncompressedEnds.empty() || m_Blocks.empty() || offset >= GetUncompressedSize())
        return false;
    uint32_t block = uint32_t(std::upper_bound(m_UncompressedEnds.begin(), m_UncompressedEnds.end(), offset) -
                              m_UncompressedEnds.begin()) -
                     1;
    uint8_t* out = static_cast<uint8_t*>(buffer);
    uint32_t done = 0;
    for (; block < m_Blocks.size() && done < size; ++block)
    {
        const uint64_t blockStart = m_UncompressedEnds[block];
        const uint32_t inner = done == 0 ? uint32_t(offset - blockStart) : 0;
        const uint32_t want = std::min<uint32_t>(size - done, m_Blocks[block].uncompressedSize - inner);
        if (want == 0)
            continue;
        uint32_t got = 0;
        if (inner == 0)
        {
            const int decoded = DecodeBlockRun(block, WholeBlockRun(block, size - done), out + done, got);
            if (decoded < 0)
                return false;
            if (decoded > 0)
            {
                done += got;
                block += uint32_t(decoded) - 1;
                continue;
            }
        }
        if (!ReadFromBlock(block, inner, want, out + done, got))
            return false;
        if (got == 0)
            break;
        done += got;
        if (got < want)
            break;
    }
    if (done > 0 && !m_DirectoryLoaded.load(std::memory_order_acquire))
        GatherDirectory(offset, out, done);
    bytesRead = done;
    return true;
}

uint32_t ArchiveStorageReader::WholeBlockRun(uint32_t first, uint32_t room)
{
    uint32_t count = 0;
    uint64_t compressed = 0;
    for (uint32_t block = first; block < m_Blocks.size(); ++block)
    {
        const StorageBlock& b = m_Blocks[block];
        if (count == StagedRun::kMaxBlocks || b.uncompressedSize > room || IsStreamed(block) ||
            BlockType(block) == kCompressionNone || b.compressedSize == b.uncompressedSize ||
            compressed + b.compressedSize > kRunBytes)
            break;
        room -= b.uncompressedSize;
        compressed += b.compressedSize;
        ++count;
    }
    return count;
}

int ArchiveStorageReader::DecodeBlockRun(uint32_t first, uint32_t count, uint8_t* destination, uint32_t& produced)
{
    produced = 0;
    if (count < 2)
        return 0;
    for (uint32_t block = first; block < first + count; ++block)
    {
        if (IsBlockCached(block))
            return 0;
    }
    if (!m_DirectMutex.TryLock())
        return 0;
    uint64_t fileSize = 0;
    {
        ScopedMutexLock lock(m_FileMutex);
        fileSize = m_Accessor.Size();
    }
    // Only the blocks that lie whole in the file (a file cut short, or still growing, ends the run);
    // a short read means it was cut meanwhile, and the blocks go the single-block way that reports it.
    const uint64_t start = m_CompressedEnds[first];
    uint32_t inFile = 0;
    while (inFile < count && m_DataStart + m_CompressedEnds[first + inFile + 1] <= fileSize)
        ++inFile;
    const uint64_t total = m_CompressedEnds[first + inFile] - start;
    int result = 0;
    uint64_t got = 0;
    StagedRun& run = IdleRun();
    if (inFile >= 2 && (!run.input.resize(size_t(total)) || !ReadRaw(start, total, run.input.data(), got)))
        result = -1;
    else if (inFile >= 2 && got == total)
        result = DecodeStagedRun(run, first, first + inFile, destination, produced);
    m_DirectMutex.Unlock();
    if (result <= 0)
        produced = 0;
    return result;
}

ArchiveStorageReader::StagedRun& ArchiveStorageReader::IdleRun()
{
    if (m_WorkerRun >= 0 && !m_Worker.Busy())
    {
        m_Worker.Finish();
        m_WorkerRun = -1;
    }
    return m_Runs[m_WorkerRun == 0 ? 1 : 0];
}

bool ArchiveStorageReader::DecodeStagedBlock(const StagedRun& run, uint32_t block, uint8_t* output)
{
    const StorageBlock& b = m_Blocks[block];
    IDecompressor* decompressor = GetDecompressor(BlockType(block));
    uint64_t consumed = b.compressedSize;
    uint64_t decoded = b.uncompressedSize;
    return decompressor != nullptr && ExpansionIsPlausible(b.compressedSize, b.uncompressedSize) &&
           decompressor->Decompress(run.input.data() + (m_CompressedEnds[block] - m_CompressedEnds[run.first]),
                                    consumed, output, decoded) &&
           decoded == b.uncompressedSize;
}

void ArchiveStorageReader::WorkerDecodes(void* context)
{
    StagedRun& run = *static_cast<StagedRun*>(context);
    ArchiveStorageReader& reader = *run.reader;
    for (uint32_t i = run.end - run.first; i-- > 0 && !run.failed.load(std::memory_order_relaxed);)
    {
        // A block the reading thread has claimed or taken over ends the worker's part.
        uint32_t seen = StagedRun::kUnclaimed;
        if (!run.states[i].compare_exchange_strong(seen, StagedRun::kWorkerDecodes, std::memory_order_acq_rel))
            return;
        const uint32_t block = run.first + i;
        const bool decoded = reader.DecodeStagedBlock(run, block, run.workerOutput.data());
        seen = StagedRun::kWorkerDecodes;
        if (!run.states[i].compare_exchange_strong(seen, StagedRun::kWorkerCopies, std::memory_order_acq_rel))
            return;
        if (decoded)
            std::memcpy(run.destination + (reader.m_UncompressedEnds[block] - reader.m_UncompressedEnds[run.first]),
                        run.workerOutput.data(), reader.m_Blocks[block].uncompressedSize);
        else
            run.failed.store(true, std::memory_order_relaxed);
        run.states[i].store(StagedRun::kWorkerDone, std::memory_order_release);
        run.states[i].notify_one();
    }
}

int ArchiveStorageReader::DecodeStagedRun(StagedRun& run, uint32_t first, uint32_t end, uint8_t* destination,
                                          uint32_t& produced)
{
    const uint32_t count = end - first;
    run.first = first;
    run.end = end;
    run.destination = destination;
    run.failed.store(false, std::memory_order_relaxed);
    uint32_t largest = 0;
    for (uint32_t i = 0; i < count; ++i)
    {
        run.states[i].store(StagedRun::kUnclaimed, std::memory_order_relaxed);
        largest = std::max(largest, m_Blocks[first + i].uncompressedSize);
    }
    // With the worker still in the other run, or no room for its output, this thread goes alone.
    if (m_WorkerRun < 0 && run.workerOutput.resize(largest) && m_Worker.Begin(&WorkerDecodes, &run))
        m_WorkerRun = int(&run - m_Runs);

    // Every block ends up this thread's or copied out by the worker before the read returns, so the
    // worker never writes into the caller's buffer afterwards, even after a failure.
    for (uint32_t i = 0; i < count; ++i)
    {
        std::atomic<uint32_t>& state = run.states[i];
        uint32_t seen = StagedRun::kUnclaimed;
        bool mine = false;
        while (!mine && seen != StagedRun::kWorkerDone)
        {
            if (seen == StagedRun::kWorkerCopies)
            {
                state.wait(StagedRun::kWorkerCopies, std::memory_order_acquire);
                seen = state.load(std::memory_order_acquire);
            }
            else
                mine = state.compare_exchange_weak(seen, StagedRun::kReaderOwns, std::memory_order_acq_rel,
                                                   std::memory_order_acquire);
        }
        if (mine && !run.failed.load(std::memory_order_relaxed) &&
            !DecodeStagedBlock(run, first + i,
                               destination + (m_UncompressedEnds[first + i] - m_UncompressedEnds[first])))
            run.failed.store(true, std::memory_order_relaxed);
    }
    if (run.failed.load(std::memory_order_relaxed))
        return -1;
    produced = uint32_t(m_UncompressedEnds[end] - m_UncompressedEnds[first]);
    return int(end - first);
}

bool ArchiveStorageReader::ReadFromBlock(uint32_t block, uint32_t offsetInBlock, uint32_t count, uint8_t* buffer,
                                         uint32_t& copied)
{
    copied = 0;
    if (BlockType(block) == kCompressionNone)
    {
        uint64_t got = 0;
        if (!ReadRaw(m_CompressedEnds[block] + offsetInBlock, count, buffer, got))
            return false;
        copied = uint32_t(got);
        return true;
    }

    // A read that takes the whole of a block no cache entry holds is decoded straight into the
    // caller's buffer: caching it would cost a copy that a sequential reader never gets back. The
    // staging buffer is one per reader; a thread that finds it taken goes through the cache instead.
    if (!IsStreamed(block) && offsetInBlock == 0 && count == m_Blocks[block].uncompressedSize &&
        !IsBlockCached(block) && m_DirectMutex.TryLock())
    {
        IDecompressor* decompressor = nullptr;
        int result = CheckWholeBlock(block, decompressor);
        if (result == 0)
            result = DecodeBlockInto(block, decompressor, IdleRun().input, buffer);
        m_DirectMutex.Unlock();
        if (result == 0)
            copied = count;
        return result >= 0;
    }

    bool failed = false;
    BlockCacheEntry* entry = FindCachedBlock(block, offsetInBlock);
    if (entry == nullptr)
        entry = AcquireCacheEntry(block, failed);
    if (entry == nullptr)
        return !failed;

    uint32_t position = offsetInBlock;
    while (copied < count)
    {
        const uint32_t windowEnd = entry->windowStart + uint32_t(entry->output.size());
        if (position >= entry->windowStart && position < windowEnd)
        {
            const uint32_t n = std::min(count - copied, windowEnd - position);
            std::memcpy(buffer + copied, entry->output.data() + (position - entry->windowStart), n);
            copied += n;
            position += n;
            continue;
        }
        if (!IsStreamed(block) || position < entry->windowStart)
            break;
        const int step = DecodeStreamStep(*entry);
        if (step < 0)
        {
            failed = true;
            break;
        }
        if (entry->output.empty())
            break;
    }
    if (failed)
    {
        // The stream state is past its window now: start the block over on the next read.
        ScopedMutexLock lock(m_CacheMutex);
        AssignCacheEntry(*entry, BlockCacheEntry::kNoBlock);
    }
    ReleaseCacheEntry(*entry);
    return !failed;
}

bool ArchiveStorageReader::ReadRaw(uint64_t position, uint64_t count, void* buffer, uint64_t& bytesRead)
{
    bytesRead = 0;
    if (count == 0)
        return true;
    ScopedMutexLock lock(m_FileMutex);
    uint8_t* out = static_cast<uint8_t*>(buffer);
    if (m_SkipLzmaLength && position < kLzmaPropertiesSize)
    {
        // The properties are read where they are; the stored length that follows them is skipped.
        const uint64_t head = std::min<uint64_t>(count, kLzmaPropertiesSize - position);
        uint64_t got = 0;
        if (!m_Accessor.ReadAt(m_DataStart + position, head, out, got))
            return false;
        bytesRead = got;
        if (got < head || head == count)
            return true;
        out += head;
        count -= head;
        position = kLzmaPropertiesSize;
    }
    const uint64_t shift = m_SkipLzmaLength ? kLzmaLengthField : 0;
    uint64_t got = 0;
    if (!m_Accessor.ReadAt(m_DataStart + position + shift, count, out, got))
        return false;
    bytesRead += got;
    return true;
}

BlockCacheEntry* ArchiveStorageReader::FindCachedBlock(uint32_t block, uint32_t offsetInBlock)
{
    ScopedMutexLock lock(m_CacheMutex);
    for (BlockCacheEntry* entry : m_Cache)
    {
        if (entry->block != block)
            continue;
        if (!IsStreamed(block))
        {
            // Counted as a reader before the lock goes, so the entry cannot be reassigned meanwhile.
            entry->readers.fetch_add(1);
            m_CacheMutex.Unlock();
            for (int state; (state = entry->busy.load(std::memory_order_acquire)) != 0;)
                entry->busy.wait(state, std::memory_order_acquire);
            m_CacheMutex.Lock();
            if (entry->block != block)
            {
                entry->readers.fetch_sub(1);
                return nullptr;
            }
            entry->stamp = m_UseCounter++;
            return entry;
        }
        int expected = 0;
        if (!entry->busy.compare_exchange_strong(expected, 1))
            continue;
        const uint32_t windowEnd = entry->windowStart + uint32_t(entry->output.size());
        if (offsetInBlock >= entry->windowStart && offsetInBlock <= windowEnd)
        {
            entry->readers.fetch_add(1);
            entry->stamp = m_UseCounter++;
            return entry;
        }
        entry->ClearBusy();
    }
    return nullptr;
}

BlockCacheEntry* ArchiveStorageReader::AcquireCacheEntry(uint32_t block, bool& failed)
{
    failed = false;
    BlockCacheEntry* chosen = nullptr;
    {
        ScopedMutexLock lock(m_CacheMutex);
        for (BlockCacheEntry* entry : m_Cache)
        {
            if (entry->readers.load() != 0)
                continue;
            int expected = 0;
            if (!entry->busy.compare_exchange_strong(expected, 1))
                continue;
            if (chosen == nullptr || entry->stamp < chosen->stamp)
            {
                if (chosen != nullptr)
                    chosen->ClearBusy();
                chosen = entry;
            }
            else
                entry->ClearBusy();
        }
        if (chosen == nullptr)
        {
            void* memory =
                AllocateWithLabel(sizeof(BlockCacheEntry), alignof(BlockCacheEntry), kMemFile, 0, __FILE__, __LINE__);
            if (memory == nullptr)
                return nullptr;
            chosen = new (memory) BlockCacheEntry();
            chosen->busy.store(1);
            chosen->stamp = m_UseCounter++;
            if (!m_Cache.push_back(chosen))
            {
                chosen->~BlockCacheEntry();
                FreeWithLabel(chosen, kMemFile);
                return nullptr;
            }
        }
        AssignCacheEntry(*chosen, block);
        chosen->readers.store(1);
    }

    const bool streamed = IsStreamed(block);
    const int result = streamed ? DecodeStreamStep(*chosen) : DecodeWholeBlock(*chosen);
    if (streamed ? result >= 0 : result == 0)
    {
        if (!streamed)
            chosen->ClearBusy();
        return chosen;
    }
    failed = result < 0;
    ScopedMutexLock lock(m_CacheMutex);
    AssignCacheEntry(*chosen, BlockCacheEntry::kNoBlock);
    chosen->readers.fetch_sub(1);
    chosen->ClearBusy();
    return nullptr;
}

void ArchiveStorageReader::AssignCacheEntry(BlockCacheEntry& entry, uint32_t block)
{
    // A stream state is never carried into another block or a restart of the same one: it is
    // positioned where the previous reader left it.
    if (entry.streamState != nullptr)
    {
        entry.streamDecompressor->EndStream(entry.streamState);
        entry.streamState = nullptr;
        entry.streamDecompressor = nullptr;
    }
    entry.block = block;
    entry.windowStart = 0;
    entry.output.clear();
    entry.input.clear();
    entry.inputPosition = 0;
    entry.inputTotal = 0;
    if (block != BlockCacheEntry::kNoBlock && IsStreamed(block) && BlockType(block) != kCompressionNone)
    {
        // The block size bounds the stream's dictionary, so it must be one its compressed bytes can
        // produce, as for a whole block; without a stream state every read of the block fails. The
        // compressed size is not held against the file: a stream is read while it arrives.
        const StorageBlock& b = m_Blocks[block];
        IDecompressor* decompressor = GetDecompressor(BlockType(block));
        void* state = nullptr;
        if (decompressor != nullptr && ExpansionIsPlausible(b.compressedSize, b.uncompressedSize) &&
            decompressor->BeginStreamWithOutputSize(state, b.uncompressedSize))
        {
            entry.streamState = state;
            entry.streamDecompressor = decompressor;
        }
    }
    entry.stamp = m_UseCounter++;
}

void ArchiveStorageReader::ReleaseCacheEntry(BlockCacheEntry& entry)
{
    // Decided before the count drops: from then on another thread may reassign the entry.
    const bool owned = entry.block == BlockCacheEntry::kNoBlock || IsStreamed(entry.block);
    entry.readers.fetch_sub(1);
    if (owned)
        entry.ClearBusy();
}

IDecompressor* ArchiveStorageReader::GetDecompressor(int type)
{
    ScopedMutexLock lock(m_CacheMutex);
    if (type < 5 && m_Decompressors[type] != nullptr)
        return m_Decompressors[type];
    IDecompressor* decompressor = CreateDecompressor(type, kMemFile);
    if (decompressor != nullptr && type < 5)
        m_Decompressors[type] = decompressor;
    return decompressor;
}

int ArchiveStorageReader::DecodeWholeBlock(BlockCacheEntry& entry)
{
    entry.windowStart = 0;
    IDecompressor* decompressor = nullptr;
    int result = CheckWholeBlock(entry.block, decompressor);
    if (result != 0)
        return result;
    if (!entry.output.resize(m_Blocks[entry.block].uncompressedSize))
        return -2;
    result = DecodeBlockInto(entry.block, decompressor, entry.input, entry.output.data());
    entry.input.clear();
    if (result != 0)
        entry.output.clear();
    return result;
}

int ArchiveStorageReader::CheckWholeBlock(uint32_t blockIndex, IDecompressor*& decompressor)
{
    const StorageBlock& block = m_Blocks[blockIndex];
    const int type = BlockType(blockIndex);
    decompressor = type != kCompressionNone ? GetDecompressor(type) : nullptr;
    if (type != kCompressionNone && decompressor == nullptr)
        return -1;
    // Asked each time: a reader over a download sees its file grow.
    uint64_t fileSize = 0;
    {
        ScopedMutexLock lock(m_FileMutex);
        fileSize = m_Accessor.Size();
    }
    const uint64_t start = m_DataStart + m_CompressedEnds[blockIndex];
    if (start > fileSize || block.compressedSize > fileSize - start)
        return 1;
    const bool stored = block.compressedSize == block.uncompressedSize;
    if (!stored && !ExpansionIsPlausible(block.compressedSize, block.uncompressedSize))
        return -1;
    return 0;
}

int ArchiveStorageReader::DecodeBlockInto(uint32_t blockIndex, IDecompressor* decompressor,
                                          dynamic_array<uint8_t>& input, uint8_t* destination)
{
    const StorageBlock& block = m_Blocks[blockIndex];
    const bool stored = block.compressedSize == block.uncompressedSize;
    // A stored block needs no staging: its bytes are already the output.
    uint8_t* staging = destination;
    if (!stored)
    {
        if (!input.resize(block.compressedSize))
            return -2;
        staging = input.data();
    }
    uint64_t got = 0;
    if (!ReadRaw(m_CompressedEnds[blockIndex], block.compressedSize, staging, got))
        return -2;
    if (got != block.compressedSize)
        return 1;
    if (stored)
        return 0;
    uint64_t consumed = block.compressedSize;
    uint64_t produced = block.uncompressedSize;
    const bool decoded = decompressor->Decompress(staging, consumed, destination, produced);
    return decoded && produced == block.uncompressedSize ? 0 : -1;
}

bool ArchiveStorageReader::IsBlockCached(uint32_t block)
{
    ScopedMutexLock lock(m_CacheMutex);
    for (const BlockCacheEntry* entry : m_Cache)
    {
        if (entry->block == block)
            return true;
    }
    return false;
}

int ArchiveStorageReader::DecodeStreamStep(BlockCacheEntry& entry)
{
    if (entry.streamState == nullptr)
        return -1;
    const StorageBlock& block = m_Blocks[entry.block];
    const uint32_t windowStart = entry.windowStart + uint32_t(entry.output.size());
    const uint32_t windowLength = std::min<uint32_t>(block.uncompressedSize - windowStart, kStreamWindow);
    entry.windowStart = windowStart;
    entry.output.clear();
    if (windowLength == 0)
        return 1;
    if (!entry.output.resize(windowLength))
        return -2;

    // A download may bring the stream's first bytes in pieces; the decoder wants its whole header in
    // the first call, so a short start is kept and topped up.
    const uint32_t headerBytes =
        BlockType(entry.block) == kCompressionLzma ? std::min(block.compressedSize, kLzmaPropertiesSize) : 0;
    uint32_t produced = 0;
    int result = 0;
    while (produced < windowLength)
    {
        const bool headerShort = entry.inputTotal < headerBytes;
        if ((entry.inputPosition == entry.input.size() || headerShort) && entry.inputTotal < block.compressedSize)
        {
            const size_t leftover = entry.input.size() - entry.inputPosition;
            if (leftover != 0 && entry.inputPosition != 0)
                std::memmove(entry.input.data(), entry.input.data() + entry.inputPosition, leftover);
            const uint32_t next = std::min<uint32_t>(block.compressedSize - entry.inputTotal, kStreamWindow);
            uint64_t got = 0;
            if (!entry.input.resize(leftover + next) ||
                !ReadRaw(m_CompressedEnds[entry.block] + entry.inputTotal, next, entry.input.data() + leftover, got))
            {
                result = -2;
                break;
            }
            entry.input.resize(leftover + size_t(got));
            entry.inputPosition = 0;
            entry.inputTotal += uint32_t(got);
        }
        if (entry.inputTotal < headerBytes)
        {
            result = 1;
            break;
        }
        const bool inputLeft = entry.inputPosition < entry.input.size();
        const bool final =
            entry.inputTotal == block.compressedSize && windowStart + windowLength == block.uncompressedSize;
        if (!inputLeft && !final)
        {
            result = 1;
            break;
        }
        // The first call reads the header and allocates the dictionary: until the file backs it, the
        // block is as short as a download that has not brought those bytes yet.
        const bool firstCall = windowStart == 0 && produced == 0 && entry.inputTotal == entry.input.size();
        if (firstCall && headerBytes == kLzmaPropertiesSize && !StreamDictionaryIsBacked(entry))
        {
            result = 1;
            break;
        }
        uint64_t consumed = entry.input.size() - entry.inputPosition;
        uint64_t room = windowLength - produced;
        const void* source = inputLeft ? entry.input.data() + entry.inputPosition : nullptr;
        if (!entry.streamDecompressor->DecompressStream(entry.streamState, source, consumed,
                                                        entry.output.data() + produced, room, final))
        {
            result = -1;
            break;
        }
        entry.inputPosition += uint32_t(consumed);
        produced += uint32_t(room);
        if (consumed == 0 && room == 0)
        {
            result = 1;
            break;
        }
    }
    entry.output.resize(produced);
    return result;
}

bool ArchiveStorageReader::StreamDictionaryIsBacked(const BlockCacheEntry& entry)
{
    const StorageBlock& block = m_Blocks[entry.block];
    const uint8_t* header = entry.input.data();
    const uint32_t claimed =
        uint32_t(header[1]) | uint32_t(header[2]) << 8 | uint32_t(header[3]) << 16 | uint32_t(header[4]) << 24;
    uint64_t fileSize = 0;
    {
        ScopedMutexLock lock(m_FileMutex);
        fileSize = m_Accessor.Size();
    }
    const uint64_t start = m_DataStart + m_CompressedEnds[entry.block];
    const uint64_t inFile = start < fileSize ? std::min<uint64_t>(fileSize - start, block.compressedSize) : 0;
    return ExpansionIsPlausible(inFile, std::min(claimed, block.uncompressedSize));
}

void ArchiveStorageReader::GatherDirectory(uint64_t offset, const uint8_t* bytes, uint32_t count)
{
    ScopedMutexLock lock(m_DirectoryMutex);
    if (m_DirectoryLoaded.load(std::memory_order_relaxed) || m_DirectoryRejected || offset != m_DirectoryBytes.size())
        return;
    // The first read from the stream start usually holds the whole directory: parse it in place.
    const uint8_t* parseFrom = bytes;
    size_t parseSize = count;
    if (!m_DirectoryBytes.empty())
    {
        const size_t at = m_DirectoryBytes.size();
        if (!m_DirectoryBytes.resize(at + count))
            return;
        std::memcpy(m_DirectoryBytes.data() + at, bytes, count);
        parseFrom = m_DirectoryBytes.data();
        parseSize = m_DirectoryBytes.size();
    }
    StorageNodeList nodes;
    const int parsed = ParseLegacyDirectory(parseFrom, parseSize, nodes);
    if (parsed == kArchiveReadShort)
    {
        if (m_DirectoryBytes.empty())
            m_DirectoryBytes.assign(bytes, bytes + count);
        return;
    }
    m_DirectoryBytes = dynamic_array<uint8_t>(kMemFile);
    if (parsed != kArchiveReadOk || !NodesFitStream(nodes, GetUncompressedSize()))
    {
        ErrorString(FormatToString("Unable to read header from archive file: %s", m_Entry.path).c_str());
        m_DirectoryRejected = true;
        return;
    }
    m_Nodes.swap(nodes);
    m_DirectoryLoaded.store(true, std::memory_order_release);
}
