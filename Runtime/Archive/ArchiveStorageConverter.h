#pragma once
#include <atomic>
#include <cstdint>

#include "Runtime/Archive/ArchiveStorageHeader.h"
#include "Runtime/Archive/CompressionType.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Threads/EngineThread.h"

class ArchiveStorageConverter;
class ArchiveStorageReader;
class ArchiveStorageWriter;
class FileAccessor;
class MemoryFile;
class RingBufferMemoryFileData;

// Told when the streamed archive's header and directory are known; the owner decides there where the
// output goes (BeginConversion). A false answer fails the conversion.
class IArchiveStorageConverterListener
{
public:
    virtual ~IArchiveStorageConverterListener() = default;
    virtual bool OnHeaderRead(ArchiveStorageConverter& converter, ArchiveStorageReader& reader) = 0;
    virtual bool OnDirectoryRead(ArchiveStorageConverter& converter, ArchiveStorageReader& reader) = 0;
};

// Writes an archive into a file while it arrives as a stream of bytes (a download): copied unchanged
// when its blocks already have the wanted compression, else decoded and rewritten as plain data or
// LZ4 blocks. The bytes go into a ring buffer that a reader reads from as soon as enough are there.
// One thread feeds and ends the conversion; in background mode the steps run on a worker thread of
// the converter's own (the listener is then called there), otherwise inside FeedData.
class ArchiveStorageConverter
{
public:
    ArchiveStorageConverter(IArchiveStorageConverterListener* listener, bool background);
    ~ArchiveStorageConverter();
    ArchiveStorageConverter(const ArchiveStorageConverter&) = delete;
    ArchiveStorageConverter& operator=(const ArchiveStorageConverter&) = delete;

    void SetPriority(int priority);
    // 0 all done for now, 1 more bytes are needed, -1 failure (in background mode 0 or -1).
    int FeedData(const void* bytes, uint64_t count);
    float GetProgress() const;

    // From OnHeaderRead: where the output goes, its compression (0 plain, 2 LZ4) and chunk size.
    bool BeginConversion(const char* path, CompressionType compression, uint32_t blockSize);
    // After the last FeedData: finishes the output; true only when the output opens as an archive.
    // checksum is 0 (none is computed).
    bool EndConversion(uint32_t& checksum);

    // Null until the reader exists and its directory is complete.
    const StorageNodeList* GetNodes() const;
    uint64_t GetArchiveTotalSize() const;
    // The size of the archive rewritten with plain blocks; 0 before the header is read.
    uint64_t GetRequiredSpace() const;

private:
    int Step();
    int StepOnce();
    // Tells the listener once the directory is complete; false when it refuses.
    bool ReportDirectoryOnce();
    int ReadHeaderStep();
    int CopyStep();
    int RewriteStep();
    bool ConversionNeeded(CompressionType compression) const;
    // Whether the finished output opens with the archive reader; reports why when it does not.
    bool OutputOpens() const;
    // Blocks the worker until the ring buffer holds more bytes, is finished or stops waiting.
    void WaitForMoreData();
    static void* WorkerMain(void* converter);

    IArchiveStorageConverterListener* m_Listener;
    RingBufferMemoryFileData* m_RingData;
    uint64_t m_ReadPosition;
    MemoryFile* m_MemoryFile;
    ArchiveStorageReader* m_Reader;
    uint64_t m_HeaderBytes;
    std::atomic<uint64_t> m_Processed;
    std::atomic<uint64_t> m_ProcessTotal;
    std::atomic<bool> m_HeaderRead;
    bool m_DirectoryReported;
    FileAccessor* m_CopyAccessor;
    ArchiveStorageWriter* m_Writer;
    dynamic_array<uint8_t> m_Transfer;
    uint32_t m_BlockSize;
    EngineString m_OutputPath;
    uint64_t m_FedTotal;
    EngineThread m_Worker;
    bool m_Background;
    // A step failed (on either thread): the conversion is over.
    std::atomic<bool> m_Failed;
};
