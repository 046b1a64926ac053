#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Files/Local/LocalFileSystemHandler.h"

// Local files through stdio streams (kept in entry.file) and POSIX path calls. Its only state is the
// home directory, filled on first use; calls on different entries need no lock.
class LocalFileSystemPosix : public LocalFileSystemHandler
{
public:
    bool Open(FileEntryRecord& entry, FileOpenMode mode, int flags) override;
    bool ReadAt(FileEntryRecord& entry, uint64_t offset, uint64_t length, void* buffer, uint64_t& bytesRead) override;
    bool Read(FileEntryRecord& entry, uint64_t length, void* buffer, uint64_t& bytesRead) override;
    bool WriteAt(FileEntryRecord& entry, uint64_t offset, uint64_t length, const void* data,
                 uint64_t& bytesWritten) override;
    bool Write(FileEntryRecord& entry, uint64_t length, const void* data, uint64_t& bytesWritten) override;
    bool Close(FileEntryRecord& entry) override;
    bool Seek(FileEntryRecord& entry, int64_t offset, FileSeekOrigin origin) override;
    uint64_t Position(FileEntryRecord& entry) override;
    bool SetLength(FileEntryRecord& entry, uint64_t length) override;
    uint64_t Size(FileEntryRecord& entry) override;

    bool CanHandle(const char* path) override;
    EngineString ToAbsolute(const char* path) override;
    bool IsAbsolute(const char* path) override;
    const char* Name() const override { return "Local"; }
    bool Parent(const char* path, EngineString& parent) override;
    const char* FileName(const char* path) override;
    bool IsDirectory(FileEntryRecord& entry) override;
    bool IsMarked(FileEntryRecord& entry) override;
    bool IsSymLink(FileEntryRecord& entry) override;
    FileTime ModificationTime(FileEntryRecord& entry) override;
    bool IsLocked(FileEntryRecord& entry) override;
    bool SetFlags(FileEntryRecord& entry, uint32_t mask, uint32_t value) override;
    bool CreateFile(FileEntryRecord& entry) override;
    bool CreateDirectory(FileEntryRecord& entry) override;
    bool Delete(FileEntryRecord& entry, bool recursive) override;
    bool Resolve(FileEntryRecord& entry, FileEntryRecord& resolved) override;
    bool Lock(FileEntryRecord& entry, FileLockOperation operation) override;
    bool Copy(FileEntryRecord& source, FileEntryRecord& destination) override;
    // A rename. Across devices it fails with kFileErrorCrossDevice, on which MoveEntry copies and
    // deletes instead.
    bool Move(FileEntryRecord& source, FileEntryRecord& destination) override;
    // Flag bit 0 set → false.
    bool ExistsUnlessFlagged(FileEntryRecord& entry, uint32_t flags) override;
    // Fails when a folder cannot be opened or read. Symbolic links to folders already being listed
    // are not descended into again, so a link loop ends.
    bool Enumerate(FileEntryRecord& entry, dynamic_array<FileEnumerationRecord>& records, bool recursive,
                   uint64_t* cookie, uint32_t filter) override;
    bool Touch(FileEntryRecord& entry) override;
    bool Exists(FileEntryRecord& entry) override;

    // The folders of the application and the user.
    virtual EngineString ApplicationContentsPath();
    virtual EngineString ApplicationFolderPath();
    virtual EngineString ManagedFolderPath();
    virtual EngineString DataFolderPath();
    virtual EngineString CachesFolderPath();
    virtual EngineString UserDataFolderPath();
    // $HOME/.config/tessaly3d, created on demand; empty without a home directory.
    virtual EngineString UserConfigFolderPath();
    virtual EngineString LastErrorText();
    virtual bool FreeSpace(const char* path, uint64_t& bytes);

protected:
    EngineString HomeDirectory();

private:
    EngineString m_HomeDirectory;
};
