#include "Runtime/Files/AssetCatalog/AssetCatalogFileSystemHandler.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Files/AssetCatalog/DataAsset.h"
#include "Runtime/Files/FileEntryRecord.h"

namespace
{
struct AssetCatalogReader
{
    DataAsset asset;
    uint64_t length = 0;
    uint64_t position = 0;
};

AssetCatalogReader* AssetCatalogReaderOf(FileEntryRecord& entry)
{
    return static_cast<AssetCatalogReader*>(entry.file);
}
} // namespace

AssetCatalogFileSystemHandler::AssetCatalogFileSystemHandler(const char* prefix) : m_Prefix(prefix) {}

const char* AssetCatalogFileSystemHandler::AssetName(const char* path) const
{
    size_t shared = 0;
    while (shared < m_Prefix.size() && path[shared] != '\0' && path[shared] == m_Prefix[shared])
        ++shared;
    path += shared;
    while (*path == '/')
        ++path;
    return path;
}

bool AssetCatalogFileSystemHandler::Open(FileEntryRecord& entry, FileOpenMode mode, int)
{
    if (mode != kFileModeRead)
        return false;
    void* memory =
        AllocateWithLabel(sizeof(AssetCatalogReader), alignof(AssetCatalogReader), kMemFile, 0, __FILE__, __LINE__);
    if (memory == nullptr)
        return false;
    AssetCatalogReader* reader = new (memory) AssetCatalogReader();
    if (!reader->asset.Open(AssetName(entry.path)))
    {
        reader->~AssetCatalogReader();
        FreeWithLabel(reader, kMemFile);
        return false;
    }
    reader->length = reader->asset.Length();
    entry.handler = this;
    entry.accessorHandler = this;
    entry.file = reader;
    return true;
}

bool AssetCatalogFileSystemHandler::ReadAt(FileEntryRecord& entry, uint64_t offset, uint64_t length, void* buffer,
                                           uint64_t& bytesRead)
{
    AssetCatalogReader* reader = AssetCatalogReaderOf(entry);
    if (reader == nullptr || !reader->asset.IsOpen())
        return false;
    const uint64_t count = offset > reader->length ? 0 : std::min(length, reader->length - offset);
    if (count != 0 && !reader->asset.CopyBytes(offset, count, buffer))
        return false;
    bytesRead = count;
    reader->position = offset + count;
    return true;
}

bool AssetCatalogFileSystemHandler::Read(FileEntryRecord& entry, uint64_t length, void* buffer, uint64_t& bytesRead)
{
    AssetCatalogReader* reader = AssetCatalogReaderOf(entry);
    return reader != nullptr && ReadAt(entry, reader->position, length, buffer, bytesRead);
}

bool AssetCatalogFileSystemHandler::Close(FileEntryRecord& entry)
{
    // Nothing open is no failure: an accessor closes again when it is destroyed.
    AssetCatalogReader* reader = AssetCatalogReaderOf(entry);
    if (reader == nullptr)
        return true;
    reader->~AssetCatalogReader();
    FreeWithLabel(reader, kMemFile);
    entry.error = kFileErrorNone;
    entry.file = nullptr;
    return true;
}

bool AssetCatalogFileSystemHandler::Seek(FileEntryRecord& entry, int64_t offset, FileSeekOrigin origin)
{
    AssetCatalogReader* reader = AssetCatalogReaderOf(entry);
    if (reader == nullptr || !reader->asset.IsOpen())
        return false;
    __int128 target;
    if (origin == kFileSeekBegin)
        target = offset;
    else if (origin == kFileSeekEnd)
        target = static_cast<__int128>(reader->length) - offset;
    else if (origin == kFileSeekCurrent)
        target = static_cast<__int128>(reader->position) + offset;
    else
    {
        reader->position = 0;
        return true;
    }
    if (target < 0 || target > static_cast<__int128>(reader->length))
        return false;
    reader->position = static_cast<uint64_t>(target);
    return true;
}

uint64_t AssetCatalogFileSystemHandler::Position(FileEntryRecord& entry)
{
    AssetCatalogReader* reader = AssetCatalogReaderOf(entry);
    return reader != nullptr ? reader->position : 0;
}

uint64_t AssetCatalogFileSystemHandler::Size(FileEntryRecord& entry)
{
    if (AssetCatalogReader* reader = AssetCatalogReaderOf(entry))
        return reader->length;
    DataAsset asset;
    return asset.Open(AssetName(entry.path)) ? asset.Length() : 0;
}

bool AssetCatalogFileSystemHandler::CanHandle(const char* path)
{
    return IsAbsolute(path);
}

EngineString AssetCatalogFileSystemHandler::ToAbsolute(const char* path)
{
    return JoinPathComponents(m_Prefix, EngineString(path));
}

bool AssetCatalogFileSystemHandler::IsAbsolute(const char* path)
{
    return std::strncmp(path, m_Prefix.c_str(), m_Prefix.size()) == 0;
}

bool AssetCatalogFileSystemHandler::IsDirectory(FileEntryRecord&)
{
    return false;
}

bool AssetCatalogFileSystemHandler::CreateDirectory(FileEntryRecord&)
{
    return false;
}

bool AssetCatalogFileSystemHandler::Delete(FileEntryRecord&, bool)
{
    return false;
}

bool AssetCatalogFileSystemHandler::Lock(FileEntryRecord&, FileLockOperation)
{
    return true;
}

bool AssetCatalogFileSystemHandler::Enumerate(FileEntryRecord&, dynamic_array<FileEnumerationRecord>&, bool, uint64_t*,
                                              uint32_t)
{
    return false;
}

bool AssetCatalogFileSystemHandler::Exists(FileEntryRecord& entry)
{
    DataAsset asset;
    return asset.Open(AssetName(entry.path));
}
