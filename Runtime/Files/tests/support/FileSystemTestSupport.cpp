#include "Runtime/Files/tests/support/FileSystemTestSupport.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Runtime/Files/FileSystemRoot.h"

namespace filesystemtest
{
TemporaryFolder::TemporaryFolder()
{
    const char* base = getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && base[0] != '\0' ? base : "/tmp") + "/tessaly-files-XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr)
        m_Path = pattern;
}

TemporaryFolder::~TemporaryFolder()
{
    std::error_code ignored;
    if (!m_Path.empty())
        std::filesystem::remove_all(m_Path, ignored);
}

void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFileBytes(const std::string& path)
{
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream contents;
    contents << stream.rdbuf();
    return contents.str();
}

bool PathIsThere(const std::string& path)
{
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

void MakeFolder(const std::string& path)
{
    std::error_code ignored;
    std::filesystem::create_directories(path, ignored);
}

FakePlatformFolders::FakePlatformFolders(const std::string& base)
    : m_Bundle(base + "/Bundle"), m_Documents(base + "/Documents"), m_Library(base + "/Library"),
      m_Caches(base + "/Caches")
{
}

bool FakePlatformFolders::SetExcludedFromBackup(const char* path, bool exclude)
{
    std::lock_guard<std::mutex> lock(backupMutex);
    backupCalls.push_back({path, exclude});
    return true;
}

FileSystemRootTest::FileSystemRootTest() : m_Platform(m_Folder.Path())
{
    MakeFolder(m_Platform.m_Bundle + "/Data");
    MakeFolder(m_Platform.m_Library);
    SetPlatformFoldersService(&m_Platform);
    CreateFileSystemRoot();
    FileSystemRootInstance()->SetCurrentDirectory(m_Folder.Path().c_str());
}

FileSystemRootTest::~FileSystemRootTest()
{
    FileSystemRootInstance()->SetCurrentDirectory("");
    DestroyFileSystemRoot();
    SetPlatformFoldersService(nullptr);
}

bool FaultyLocalHandler::Open(FileEntryRecord& entry, FileOpenMode mode, int flags)
{
    openCalls++;
    if (openFailuresLeft > 0 || !CanHandle(entry.path))
    {
        if (openFailuresLeft > 0)
            openFailuresLeft--;
        entry.file = nullptr;
        entry.error = kFileErrorNotFound;
        return false;
    }
    return LocalFileSystemPosix::Open(entry, mode, flags);
}

bool FaultyLocalHandler::Write(FileEntryRecord& entry, uint64_t length, const void* data, uint64_t& bytesWritten)
{
    if (!failWrites)
        return LocalFileSystemPosix::Write(entry, length, data, bytesWritten);
    bytesWritten = 0;
    entry.error = kFileErrorFailed;
    return false;
}

bool FaultyLocalHandler::Close(FileEntryRecord& entry)
{
    closeCalls++;
    const bool wasOpen = entry.file != nullptr;
    const bool closed = LocalFileSystemPosix::Close(entry);
    if (!failClose || !wasOpen)
        return closed;
    entry.error = kFileErrorFailed;
    return false;
}

bool FaultyLocalHandler::Move(FileEntryRecord& source, FileEntryRecord& destination)
{
    if (moveError != kFileErrorNone)
    {
        source.error = moveError;
        return false;
    }
    renames++;
    return LocalFileSystemPosix::Move(source, destination);
}

bool FaultyLocalHandler::Delete(FileEntryRecord& entry, bool recursive)
{
    if (!undeletableName.empty() && undeletableName == entry.GetFileName())
    {
        entry.error = kFileErrorAccessDenied;
        return false;
    }
    return LocalFileSystemPosix::Delete(entry, recursive);
}
} // namespace filesystemtest
