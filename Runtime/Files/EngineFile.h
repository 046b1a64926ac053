#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Files/FileSystemHandler.h"

struct FileEntryRecord;
class FileAccessor;

// Open flags of EngineFile.
enum EngineFileOpenFlags : uint32_t
{
    // Tries the open five times, 0.2 s apart, for a file that another writer is still producing.
    kEngineFileRetryOpen = 2,
};

// A file opened by path that keeps its own position. The caller embeds it; it belongs to one thread
// at a time.
class EngineFile
{
public:
    EngineFile();
    // Closes; a failing close is reported.
    ~EngineFile();
    EngineFile(const EngineFile&) = delete;
    EngineFile& operator=(const EngineFile&) = delete;

    // The path is made absolute through the root.
    bool Open(const char* path, FileOpenMode mode, uint32_t flags = 0);
    bool OpenEntry(const FileEntryRecord& entry, FileOpenMode mode, uint32_t flags = 0);
    // False (after a report) when the file did not close cleanly; the object is closed either way.
    bool Close();

    // Bytes read; the position advances by them.
    uint64_t Read(void* buffer, uint64_t length);
    // Bytes read; the position becomes offset plus them.
    uint64_t ReadAt(uint64_t offset, void* buffer, uint64_t length);
    // True when every byte was written.
    bool Write(const void* data, uint64_t length);
    uint64_t Size();
    bool Lock(FileLockOperation operation);
    bool IsOpen() const { return m_Entry != nullptr && m_Accessor != nullptr; }

    uint64_t GetPosition() const { return m_Position; }
    const FileEntryRecord* GetEntry() const { return m_Entry; }
    // Kept for the owner.
    EngineString& GetPath() { return m_Path; }
    uint32_t GetOwnerWord() const { return m_OwnerWord; }
    void SetOwnerWord(uint32_t word) { m_OwnerWord = word; }

private:
    void FreeEntry();
    void FreeAccessor();

    FileEntryRecord* m_Entry;
    FileAccessor* m_Accessor;
    uint64_t m_Position;
    EngineString m_Path;
    uint32_t m_OwnerWord;
};
