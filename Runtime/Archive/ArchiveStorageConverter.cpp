#include "Runtime/Archive/ArchiveStorageConverter.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "Runtime/Archive/ArchiveStorageReader.h"
#include "Runtime/Archive/ArchiveStorageWriter.h"
#include "Runtime/Archive/CompressionType.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Files/FileAccessor.h"
#include "Runtime/Files/Memory/IFileAdapter.h"
#include "Runtime/Files/Memory/MemoryFile.h"
#include "Runtime/Files/Memory/RingBufferMemoryFileData.h"

namespace
{
constexpr uint64_t kCopyChunkSize = 65536;
// Bytes the header step wants before it tries to parse anything.
constexpr uint64_t kMinimumHeaderBytes = 12;

template <class T, class... Args> T* NewInFileMemory(Args&&... args)
{
    void* memory = AllocateWithLabel(sizeof(T), alignof(T), kMemFile, kAllocateOptionNone, __FILE__, __LINE__);
    return memory != nullptr ? new (memory) T(static_cast<Args&&>(args)...) : nullptr;
}

template <class T> void DeleteInFileMemory(T* object)
{
    if (object == nullptr)
        return;
    object->~T();
    FreeWithLabel(object, kMemFile);
}

bool IsLegacySignature(const EngineString& signature)
{
    return signature == kArchiveWebSignature || signature == kArchiveRawSignature;
}
} // namespace

ArchiveStorageConverter::ArchiveStorageConverter(IArchiveStorageConverterListener* listener, bool background)
    : m_Listener(listener), m_RingData(nullptr), m_ReadPosition(0), m_MemoryFile(nullptr), m_Reader(nullptr),
      m_HeaderBytes(0), m_Processed(0), m_ProcessTotal(0), m_HeaderRead(false), m_DirectoryReported(false),
      m_CopyAccessor(nullptr), m_Writer(nullptr), m_Transfer(kMemFile), m_BlockSize(0), m_FedTotal(0),
      m_Background(background), m_Failed(false)
{
    m_RingData = NewMemoryFileData<RingBufferMemoryFileData>(kMemFile);
    if (m_RingData == nullptr)
        return;
    m_RingData->SetUnlimited(true);
    m_RingData->SetWaiting(background);
    m_MemoryFile =
        NewLabelledFile<MemoryFile>(kMemFile, kMemFile, static_cast<MemoryFileData*>(m_RingData), kFileModeRead);
    // The memory file holds the only reference; m_RingData stays a view of it.
    m_RingData->Release();
    if (m_MemoryFile == nullptr)
        m_RingData = nullptr;
}

ArchiveStorageConverter::~ArchiveStorageConverter()
{
    if (m_RingData != nullptr)
        m_RingData->SetWaiting(false);
    m_Worker.Join(1);
    if (m_CopyAccessor != nullptr)
        DeleteInFileMemory(m_CopyAccessor);
    DeleteInFileMemory(m_Writer);
    if (m_Reader != nullptr)
    {
        m_Reader->CloseArchiveFile();
        m_Reader->DropReference(kMemFile);
    }
    DeleteLabelledFile(m_MemoryFile, kMemFile);
}

void ArchiveStorageConverter::SetPriority(int priority)
{
    m_Worker.ChangePriority(priority);
}

int ArchiveStorageConverter::FeedData(const void* bytes, uint64_t count)
{
    // Nobody reads after a failed worker: a bounded ring buffer would keep the feeder waiting.
    if (m_Background && m_Failed.load())
        return -1;
    if (m_RingData == nullptr || m_RingData->Write(m_FedTotal, count, bytes) != count)
        return -1;
    m_FedTotal += count;
    if (!m_Background)
        return Step();
    if (m_Failed.load())
        return -1;
    if (!m_Worker.IsRunning() && !m_Worker.Start(&ArchiveStorageConverter::WorkerMain, this))
        return -1;
    return 0;
}

float ArchiveStorageConverter::GetProgress() const
{
    const uint64_t total = m_ProcessTotal.load();
    if (!m_HeaderRead.load() || total == 0)
        return 0.0f;
    return static_cast<float>(static_cast<double>(m_Processed.load()) / static_cast<double>(total));
}

const StorageNodeList* ArchiveStorageConverter::GetNodes() const
{
    if (!m_HeaderRead.load() || !m_Reader->IsDirectoryLoaded())
        return nullptr;
    return &m_Reader->GetNodes();
}

uint64_t ArchiveStorageConverter::GetArchiveTotalSize() const
{
    return m_HeaderRead.load() ? m_Reader->GetHeader().totalSize : 0;
}

uint64_t ArchiveStorageConverter::GetRequiredSpace() const
{
    if (!m_HeaderRead.load())
        return 0;
    return m_ProcessTotal.load() + HeaderSize(m_Reader->GetHeader()) +
           BlocksInfoSize(m_Reader->GetBlocks(), m_Reader->GetNodes());
}

bool ArchiveStorageConverter::ConversionNeeded(CompressionType compression) const
{
    for (const StorageBlock& block : m_Reader->GetBlocks())
    {
        const int type = block.flags & kBlockCompressionMask;
        if (type != kCompressionNone && (block.flags & kBlockStreamed) != 0)
            return true;
        if (compression == kCompressionLz4 ? (type != kCompressionLz4 && type != kCompressionLz4Alternate)
                                           : type != compression)
            return true;
    }
    return false;
}

bool ArchiveStorageConverter::BeginConversion(const char* path, CompressionType compression, uint32_t blockSize)
{
    if (m_CopyAccessor != nullptr || m_Writer != nullptr || !m_HeaderRead.load())
        return false;
    m_OutputPath = path;

    if (ConversionNeeded(compression))
    {
        m_BlockSize = blockSize;
        m_Writer = NewInFileMemory<ArchiveStorageWriter>();
        const bool streamed = compression == kCompressionNone;
        const bool begun = m_Writer != nullptr && m_Writer->Open(path) &&
                           m_Writer->BeginBlock(streamed, compression, 1, streamed ? 0xFFFFFFFFu : blockSize);
        if (!begun)
        {
            DeleteInFileMemory(m_Writer);
            m_Writer = nullptr;
            return false;
        }
        if (m_Background)
        {
            // Bounded, so that feeding waits while the worker lags behind.
            const uint64_t wanted = std::max<uint64_t>(3ull * m_Reader->GetReadAheadSize(), blockSize) * 2 /
                                        RingBufferMemoryFileData::kBlockSize +
                                    2;
            m_RingData->SetUnlimited(false);
            m_RingData->SetMaxBlocks(static_cast<uint32_t>(std::min<uint64_t>(wanted, 0xFFFFFFFFu)));
        }
        return true;
    }

    m_CopyAccessor = NewInFileMemory<FileAccessor>();
    if (m_CopyAccessor != nullptr && m_CopyAccessor->Open(path, kFileModeWrite))
    {
        // The copy takes the whole archive: a stated total size that ends before the blocks do (or a
        // legacy header that states none) would leave a file the reader cannot open.
        const ArchiveStorageHeader& header = m_Reader->GetHeader();
        uint64_t contentEnd = DataOffset(header);
        for (const StorageBlock& block : m_Reader->GetBlocks())
            contentEnd += block.compressedSize;
        m_ProcessTotal = std::max<uint64_t>(header.totalSize, contentEnd);
        return true;
    }
    DeleteInFileMemory(m_CopyAccessor);
    m_CopyAccessor = nullptr;
    ErrorString(FormatToString("Unable to open archive file for writing: '%s'", path).c_str());
    return false;
}

bool ArchiveStorageConverter::EndConversion(uint32_t& checksum)
{
    if (m_RingData == nullptr)
        return false;
    m_RingData->FinishWriting();
    m_RingData->SetWaiting(false);
    m_Worker.Join(1);

    if (Step() != 0)
        return false;
    if (m_CopyAccessor != nullptr)
    {
        const bool closed = m_CopyAccessor->Close();
        DeleteInFileMemory(m_CopyAccessor);
        m_CopyAccessor = nullptr;
        if (!closed)
        {
            ErrorString("Failed to close archive file after conversion");
            return false;
        }
        checksum = 0;
        return OutputOpens();
    }
    if (m_Writer == nullptr)
        return true;
    if (!m_Reader->IsDirectoryLoaded())
        return false;
    // Refused nodes (a duplicate path, say) are left out; the rest of the archive is still good.
    for (const StorageNode& node : m_Reader->GetNodes())
        m_Writer->AddNode(node.path.c_str(), node.flags, node.offset, node.size);
    return m_Writer->Finish(checksum) && OutputOpens();
}

bool ArchiveStorageConverter::OutputOpens() const
{
    // Every step can succeed on a damaged archive whose header disagrees with itself (a legacy data
    // offset inside the header: the stream's reader reads the directory there, the copy ends before the
    // header does), and the owner would publish a file that no reader takes.
    ArchiveStorageReader* reader = NewInFileMemory<ArchiveStorageReader>();
    if (reader == nullptr)
        return false;
    const int result = reader->Open(m_OutputPath.c_str(), 0);
    if (result == kArchiveReadOk)
        reader->CloseArchiveFile();
    reader->DropReference(kMemFile);
    if (result == kArchiveReadOk)
        return true;
    ErrorString(FormatToString("The converted archive file '%s' does not open: %s", m_OutputPath.c_str(),
                               result == kArchiveReadShort ? "it ends within its header or directory"
                                                           : "its header or directory is invalid")
                    .c_str());
    return false;
}

int ArchiveStorageConverter::Step()
{
    // A failure ends the conversion: later steps must not finish an output that was refused.
    if (m_Failed.load())
        return -1;
    const int result = StepOnce();
    if (result < 0)
        m_Failed = true;
    return result;
}

int ArchiveStorageConverter::StepOnce()
{
    if (m_MemoryFile == nullptr)
        return -1;
    if (!m_HeaderRead.load())
    {
        const int result = ReadHeaderStep();
        if (result != 0)
            return result;
        if (m_Listener != nullptr && !m_Listener->OnHeaderRead(*this, *m_Reader))
            return -1;
    }
    if (!ReportDirectoryOnce())
        return -1;
    int result = -1;
    if (m_CopyAccessor != nullptr)
        result = CopyStep();
    else if (m_Writer != nullptr)
        result = RewriteStep();
    // A legacy directory lies inside the stream and completes while it is read.
    if (result >= 0 && !ReportDirectoryOnce())
        return -1;
    return result;
}

bool ArchiveStorageConverter::ReportDirectoryOnce()
{
    if (m_DirectoryReported || !m_Reader->IsDirectoryLoaded())
        return true;
    m_DirectoryReported = true;
    return m_Listener == nullptr || m_Listener->OnDirectoryRead(*this, *m_Reader);
}

int ArchiveStorageConverter::ReadHeaderStep()
{
    while (m_HeaderBytes == 0)
    {
        if (m_MemoryFile->Size() <= kMinimumHeaderBytes)
            return 1;
        if (!m_MemoryFile->Seek(0, kFileSeekBegin))
            return -1;
        FileAccessor stream;
        if (!stream.Open(MakeFileEntryForFile(kMemTempAlloc, m_MemoryFile, false), kFileModeRead))
            return -1;
        ArchiveStorageHeader header;
        int result = ReadSignature(stream, header);
        if (result == 0)
        {
            StorageBlockList blocks;
            result = IsLegacySignature(header.signature) ? ReadLegacyHeader(stream, header, blocks)
                                                         : ReadHeaderFields(stream, header);
        }
        if (result != 0)
            return result;
        m_HeaderBytes = BytesBeforeData(header);
        if (m_HeaderBytes == 0)
            return 1;
    }
    if (m_MemoryFile->Size() < m_HeaderBytes)
        return 1;

    if (!m_MemoryFile->Seek(0, kFileSeekBegin))
        return -1;
    ArchiveStorageReader* reader = NewInFileMemory<ArchiveStorageReader>();
    if (reader == nullptr)
        return -1;
    const int result = reader->OpenEntry(MakeFileEntryForFile(kMemFile, m_MemoryFile, false), 0);
    if (result != 0)
    {
        reader->DropReference(kMemFile);
        return result;
    }
    m_Reader = reader;
    m_ReadPosition = m_MemoryFile->Position();
    m_Processed = 0;
    m_ProcessTotal = reader->GetUncompressedSize();
    m_HeaderRead = true;
    return 0;
}

int ArchiveStorageConverter::CopyStep()
{
    if (!m_Transfer.resize(kCopyChunkSize))
        return -1;
    while (m_Processed < m_ProcessTotal)
    {
        const uint64_t processed = m_Processed.load();
        const uint64_t wanted = std::min<uint64_t>(kCopyChunkSize, m_ProcessTotal - processed);
        uint64_t got = 0;
        if (!m_MemoryFile->ReadAt(processed, wanted, m_Transfer.data(), got))
            return -1;
        if (got == 0)
            return 1;
        uint64_t written = 0;
        if (!m_CopyAccessor->Write(got, m_Transfer.data(), written) || written != got)
            return -1;
        m_Processed = processed + got;
        // The copy reads the stream in order: everything before what it read is done with.
        m_ReadPosition = m_MemoryFile->Position();
        m_RingData->Discard(m_ReadPosition);
    }
    return 0;
}

int ArchiveStorageConverter::RewriteStep()
{
    if (!m_Transfer.resize(m_BlockSize))
        return -1;
    while (m_Processed < m_ProcessTotal)
    {
        const uint64_t processed = m_Processed.load();
        const uint32_t wanted = static_cast<uint32_t>(std::min<uint64_t>(m_BlockSize, m_ProcessTotal - processed));
        uint32_t got = 0;
        if (!m_Reader->ReadAt(processed, wanted, m_Transfer.data(), got))
            return -1;
        if (got == 0)
            return 1;
        if (!m_Writer->AddData(m_Transfer.data(), got))
            return -1;
        m_Processed = processed + got;
        m_ReadPosition = m_MemoryFile->Position();
        m_RingData->Discard(m_ReadPosition);
    }
    return 0;
}

void ArchiveStorageConverter::WaitForMoreData()
{
    // A read at the end of what has arrived waits for the next block, the end of the stream, or
    // SetWaiting(false); the memory file does not wait there, so the step would spin.
    uint8_t next = 0;
    m_RingData->Read(m_RingData->Size(), 1, &next);
}

void* ArchiveStorageConverter::WorkerMain(void* object)
{
    ArchiveStorageConverter& converter = *static_cast<ArchiveStorageConverter*>(object);
    while (!converter.m_Worker.IsQuitRequested())
    {
        const int result = converter.Step();
        if (result < 0)
        {
            // Frees every block, so that a FeedData waiting for room returns.
            converter.m_RingData->Discard(~0ull);
            break;
        }
        converter.WaitForMoreData();
    }
    return nullptr;
}
