#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "Runtime/Core/Services/PlatformFoldersService.h"
#include "Runtime/Files/FileEntryRecord.h"
#include "Runtime/Files/Local/LocalFileSystemPosix.h"

namespace filesystemtest
{
// A fresh folder under the system's temporary folder, removed with everything in it afterwards.
class TemporaryFolder
{
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& Path() const { return m_Path; }
    std::string operator/(const std::string& name) const { return m_Path + "/" + name; }

private:
    std::string m_Path;
};

void WriteFileBytes(const std::string& path, const std::string& bytes);
// Empty when the file cannot be read.
std::string ReadFileBytes(const std::string& path);
bool PathIsThere(const std::string& path);
void MakeFolder(const std::string& path);

// The platform's folders inside a temporary folder: Bundle (with Data), Documents, Library, Caches.
class FakePlatformFolders : public PlatformFoldersService
{
public:
    explicit FakePlatformFolders(const std::string& base);

    const char* MainBundlePath() const override { return m_Bundle.c_str(); }
    const char* DocumentsFolderPath() const override { return m_Documents.c_str(); }
    const char* LibraryFolderPath() const override { return m_Library.c_str(); }
    const char* CachesFolderPath() const override { return m_Caches.c_str(); }
    bool SetExcludedFromBackup(const char* path, bool exclude) override;

    std::string m_Bundle;
    std::string m_Documents;
    std::string m_Library;
    std::string m_Caches;
    struct BackupCall
    {
        std::string path;
        bool exclude;
    };
    // Written from whichever thread writes files; read by the tests once the writers are done.
    std::vector<BackupCall> backupCalls;
    std::mutex backupMutex;
};

// The root with fake platform folders and a temporary folder, as the player sets them up.
class FileSystemRootTest : public ::testing::Test
{
protected:
    FileSystemRootTest();
    ~FileSystemRootTest() override;

    TemporaryFolder m_Folder;
    FakePlatformFolders m_Platform;
};

// Local files below a folder of its own, with faults to order: a handler the tests mount to stand
// for a second device or a failing file system.
class FaultyLocalHandler : public LocalFileSystemPosix
{
public:
    explicit FaultyLocalHandler(std::string prefix) : m_Prefix(std::move(prefix)) {}

    bool CanHandle(const char* path) override { return std::strncmp(path, m_Prefix.c_str(), m_Prefix.size()) == 0; }
    // Files outside the folder are not there for this handler.
    bool Exists(FileEntryRecord& entry) override
    {
        return CanHandle(entry.path) && LocalFileSystemPosix::Exists(entry);
    }
    bool Enumerate(FileEntryRecord& entry, dynamic_array<FileEnumerationRecord>& records, bool recursive,
                   uint64_t* cookie, uint32_t filter) override
    {
        return CanHandle(entry.path) && LocalFileSystemPosix::Enumerate(entry, records, recursive, cookie, filter);
    }
    bool Open(FileEntryRecord& entry, FileOpenMode mode, int flags) override;
    bool Write(FileEntryRecord& entry, uint64_t length, const void* data, uint64_t& bytesWritten) override;
    bool Close(FileEntryRecord& entry) override;
    bool Move(FileEntryRecord& source, FileEntryRecord& destination) override;
    bool Delete(FileEntryRecord& entry, bool recursive) override;

    // A rename answers this error instead of renaming (kFileErrorNone renames).
    int32_t moveError = kFileErrorNone;
    // Deleting a path whose name is this fails.
    std::string undeletableName;
    bool failWrites = false;
    bool failClose = false;
    int openFailuresLeft = 0;
    std::atomic<int> openCalls{0};
    std::atomic<int> closeCalls{0};
    std::atomic<int> renames{0};

private:
    std::string m_Prefix;
};
} // namespace filesystemtest
