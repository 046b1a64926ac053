#include "Runtime/Files/ChunkedFileCopy.h"

#include <algorithm>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Files/FileAccessor.h"

namespace
{
constexpr uint64_t kCopyChunkSize = 65536;

class TempBuffer
{
public:
    explicit TempBuffer(size_t size) : m_Data(TESSALY_MALLOC(kMemTempAlloc, size)) {}
    ~TempBuffer() { TESSALY_FREE(kMemTempAlloc, m_Data); }
    TempBuffer(const TempBuffer&) = delete;
    TempBuffer& operator=(const TempBuffer&) = delete;
    void* Data() const { return m_Data; }

private:
    void* m_Data;
};
} // namespace

bool CopyFileThroughAccessors(const FileEntryRecord& source, const FileEntryRecord& destination)
{
    FileAccessor reader;
    FileAccessor writer;
    if (!reader.Open(source, kFileModeRead) || !writer.Open(destination, kFileModeWrite))
        return false;

    const uint64_t size = reader.Size();
    if (size == 0)
        return true;

    const uint64_t chunk = std::min(size, kCopyChunkSize);
    TempBuffer buffer(static_cast<size_t>(chunk));
    if (buffer.Data() == nullptr)
        return false;

    uint64_t copied = 0;
    while (copied < size)
    {
        uint64_t bytesRead = 0;
        if (!reader.Read(std::min(chunk, size - copied), buffer.Data(), bytesRead) || bytesRead == 0)
            return false;
        uint64_t bytesWritten = 0;
        // A short write would shift every later chunk: the copy has failed.
        if (!writer.Write(bytesRead, buffer.Data(), bytesWritten) || bytesWritten != bytesRead)
            return false;
        copied += bytesWritten;
    }
    return writer.Close();
}
