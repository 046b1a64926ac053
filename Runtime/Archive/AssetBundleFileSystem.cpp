#include "Runtime/Archive/AssetBundleFileSystem.h"

#include <cstring>
#include <new>
#include <string_view>

#include "Runtime/Archive/ArchiveFileSystem.h"
#include "Runtime/Core/Utilities/InitCleanupRegistry.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Files/FileEntryRecord.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/Files/Local/LocalFileSystemiPhone.h"

namespace
{
constexpr const char* kAssetBundlePrefix = "archive:/";

AssetBundleFileSystem* s_AssetBundleFileSystem = nullptr;

void DestroyAssetBundleFileSystem(void*)
{
    if (s_AssetBundleFileSystem != nullptr)
    {
        s_AssetBundleFileSystem->~AssetBundleFileSystem();
        FreeWithLabel(s_AssetBundleFileSystem, kMemFile);
    }
    s_AssetBundleFileSystem = nullptr;
}

const InitCleanupRegistration s_AssetBundleFileSystemRegistration(nullptr, &DestroyAssetBundleFileSystem, 0);
} // namespace

AssetBundleFileSystem* GetAssetBundleFileSystem()
{
    if (s_AssetBundleFileSystem == nullptr)
    {
        void* memory = AllocateWithLabel(sizeof(AssetBundleFileSystem), alignof(AssetBundleFileSystem), kMemFile, 0,
                                         __FILE__, __LINE__);
        if (memory != nullptr)
            s_AssetBundleFileSystem = new (memory) AssetBundleFileSystem(kAssetBundlePrefix);
    }
    return s_AssetBundleFileSystem;
}

AssetBundleFileSystem::AssetBundleFileSystem(const char* prefix)
    : m_Redirects(kArchivePathMapMinimumBuckets), m_Prefix(prefix), m_Archives(nullptr), m_Mounted(false)
{
    InitializeArchivePathMap(m_Redirects);
}

AssetBundleFileSystem::~AssetBundleFileSystem()
{
    if (m_Mounted && FileSystemRootInstance() != nullptr)
        FileSystemRootInstance()->Unmount(this);
    if (m_Archives != nullptr)
    {
        m_Archives->~ArchiveFileSystem();
        FreeWithLabel(m_Archives, kMemFile);
    }
}

bool AssetBundleFileSystem::AddArchive(ArchiveStorageReader* reader)
{
    if (!m_Mounted && FileSystemRootInstance() != nullptr)
        m_Mounted = FileSystemRootInstance()->Mount(this);
    if (m_Archives == nullptr)
    {
        void* memory =
            AllocateWithLabel(sizeof(ArchiveFileSystem), alignof(ArchiveFileSystem), kMemFile, 0, __FILE__, __LINE__);
        if (memory == nullptr)
        {
            UnmountIfUnused();
            return false;
        }
        m_Archives = new (memory) ArchiveFileSystem(m_Prefix.c_str());
    }
    const bool added = m_Archives->AddReader(reader);
    if (!added)
        UnmountIfUnused();
    return added;
}

void AssetBundleFileSystem::RemoveArchive(ArchiveStorageReader* reader)
{
    if (m_Archives == nullptr)
        return;
    m_Archives->RemoveReader(reader);
    UnmountIfUnused();
}

void AssetBundleFileSystem::UnmountIfUnused()
{
    if (!m_Mounted || !m_Redirects.empty() || m_Archives == nullptr || m_Archives->HasReaders())
        return;
    if (FileSystemRootInstance() != nullptr)
        FileSystemRootInstance()->Unmount(this);
    m_Mounted = false;
}

bool AssetBundleFileSystem::Open(FileEntryRecord&, FileOpenMode, int)
{
    return false;
}
bool AssetBundleFileSystem::Close(FileEntryRecord&)
{
    return false;
}
uint64_t AssetBundleFileSystem::Size(FileEntryRecord&)
{
    return 0;
}

bool AssetBundleFileSystem::CanHandle(const char* path)
{
    return std::strncmp(path, m_Prefix.c_str(), m_Prefix.size()) == 0;
}

EngineString AssetBundleFileSystem::ToAbsolute(const char* path)
{
    if (IsAbsolute(path))
        return EngineString(path);
    return JoinPathComponents(m_Prefix, EngineString(path));
}

bool AssetBundleFileSystem::IsAbsolute(const char* path)
{
    return CanHandle(path);
}

void AssetBundleFileSystem::AttachEntry(FileEntryRecord& entry)
{
    const char* rest = entry.path;
    if (std::strncmp(rest, m_Prefix.c_str(), m_Prefix.size()) == 0)
        rest += m_Prefix.size();
    while (*rest == '/')
        ++rest;

    FileSystemHandler* target = nullptr;
    auto found = m_Redirects.find(EngineString(rest));
    if (found == m_Redirects.end())
    {
        if (m_Archives != nullptr)
            target = m_Archives;
        else if (FileSystemRootInstance() != nullptr)
            target = FileSystemRootInstance()->GetLocalFileSystem();
    }
    else
    {
        const EngineString& replacement = found->second;
        const size_t length = std::min(replacement.size(), kMaxPathLength);
        std::memcpy(entry.path, replacement.data(), length);
        entry.path[length] = '\0';
        if (FileSystemRootInstance() != nullptr)
            target = FileSystemRootInstance()->FindHandler(entry.path);
    }
    if (target != nullptr)
        target->AttachEntry(entry);
}

const char* AssetBundleFileSystem::Name() const
{
    return "ArchiveRedirect";
}

bool AssetBundleFileSystem::IsDirectory(FileEntryRecord&)
{
    return false;
}
bool AssetBundleFileSystem::CreateDirectory(FileEntryRecord&)
{
    return false;
}
bool AssetBundleFileSystem::Delete(FileEntryRecord&, bool)
{
    return false;
}
bool AssetBundleFileSystem::Exists(FileEntryRecord&)
{
    return false;
}

bool AssetBundleFileSystem::Enumerate(FileEntryRecord&, dynamic_array<FileEnumerationRecord>&, bool, uint64_t*,
                                      uint32_t)
{
    return false;
}
