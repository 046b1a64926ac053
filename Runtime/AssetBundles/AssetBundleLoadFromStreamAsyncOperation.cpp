#include "Runtime/AssetBundles/AssetBundleLoadFromStreamAsyncOperation.h"

#include <new>

#include "Runtime/Archive/ArchiveStorageReader.h"
#include "Runtime/AssetBundles/AssetCache.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Services/PlatformFoldersService.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Files/FileSystemRoot.h"
#include "Runtime/Files/FileUtilities.h"

namespace assetbundleloadfromstreamasyncoperationdetail
{
constexpr const char* kDataFileName = "__data";
constexpr const char* kLockFileName = "__lock";
constexpr int kTemporaryFolderAttempts = 100;

EngineString InFolder(const EngineString& folder, const char* name)
{
    return JoinPathComponents(folder, EngineString(name));
}
} // namespace assetbundleloadfromstreamasyncoperationdetail

AssetBundleLoadFromStreamAsyncOperation* AssetBundleLoadFromStreamAsyncOperation::Create(const char* url)
{
    return PreloadManagerOperation::Create<AssetBundleLoadFromStreamAsyncOperation>(url);
}

AssetBundleLoadFromStreamAsyncOperation::AssetBundleLoadFromStreamAsyncOperation(const char* url)
    : AssetBundleLoadFromAsyncOperation(url)
{
}

AssetBundleLoadFromStreamAsyncOperation::~AssetBundleLoadFromStreamAsyncOperation()
{
    if (m_Converter != nullptr)
    {
        m_Converter->~ArchiveStorageConverter();
        FreeWithLabel(m_Converter, kMemFile);
        m_Converter = nullptr;
    }
    CloseLockFile();
}

void AssetBundleLoadFromStreamAsyncOperation::CloseLockFile()
{
    if (!m_LockFile.IsOpen())
        return;
    m_LockFile.Lock(kFileLockRelease);
    m_LockFile.Close();
}

uint64_t AssetBundleLoadFromStreamAsyncOperation::GetExpectedSize() const
{
    return m_Converter != nullptr ? m_Converter->GetArchiveTotalSize() : 0;
}

float AssetBundleLoadFromStreamAsyncOperation::GetProgress() const
{
    if (GetResult() != 0)
        return 1.0f;
    return 0.1f * AssetBundleLoadFromAsyncOperation::GetProgress() + 0.9f * m_ConversionProgress;
}

void AssetBundleLoadFromStreamAsyncOperation::SetPriority(int priority)
{
    AssetBundleLoadFromAsyncOperation::SetPriority(priority);
    if (m_Converter != nullptr)
        m_Converter->SetPriority(priority);
}

bool AssetBundleLoadFromStreamAsyncOperation::FeedData(const void* bytes, size_t length)
{
    if (GetErrorCode() != kAssetBundleLoadNoError || m_ArchiveReader != nullptr)
        return false;
    if (m_Converter == nullptr)
    {
        void* memory = AllocateWithLabelOrExit(sizeof(ArchiveStorageConverter), alignof(ArchiveStorageConverter),
                                               kMemFile, __FILE__, __LINE__);
        m_Converter = new (memory) ArchiveStorageConverter(this, m_ThreadedConversion);
        m_Converter->SetPriority(GetPriority());
    }
    if (bytes != nullptr && length != 0 && m_Converter->FeedData(bytes, length) < 0)
    {
        SetError(kAssetBundleLoadDecompressionFailed);
        return false;
    }
    m_ConversionProgress = m_Converter->GetProgress();
    return true;
}

bool AssetBundleLoadFromStreamAsyncOperation::OnHeaderRead(ArchiveStorageConverter& converter, ArchiveStorageReader&)
{
    return PrepareOutput(converter);
}

bool AssetBundleLoadFromStreamAsyncOperation::OnDirectoryRead(ArchiveStorageConverter&, ArchiveStorageReader& reader)
{
    bool hasSerializedFile = false;
    for (const StorageNode& node : reader.GetNodes())
        hasSerializedFile = hasSerializedFile || (node.flags & kNodeSerializedFile) != 0;
    if (!hasSerializedFile)
    {
        SetError(kAssetBundleLoadNotValidBundle);
        return false;
    }
    return true;
}

bool AssetBundleLoadFromStreamAsyncOperation::PrepareOutput(ArchiveStorageConverter& converter)
{
    using namespace assetbundleloadfromstreamasyncoperationdetail;
    if (!PrepareCacheOutput(converter) && !PrepareMemoryOutput(converter))
    {
        SetError(kAssetBundleLoadCacheFailed);
        return false;
    }
    ApplyFileAttributes(m_BackingPath.c_str(), 3, 3);
    if (!m_LockFile.Open(InFolder(m_BackingPath, kLockFileName).c_str(), kFileModeWrite))
    {
        SetError(kAssetBundleLoadCacheFailed);
        return false;
    }
    m_LockFile.Lock(kFileLockExclusive);
    const CompressionType compression = GetCacheRegistry().IsCompressed() ? kCompressionLz4 : kCompressionNone;
    if (!converter.BeginConversion(InFolder(m_BackingPath, kDataFileName).c_str(), compression, kOutputBlockSize))
    {
        SetError(kAssetBundleLoadDecompressionFailed);
        return false;
    }
    return true;
}

bool AssetBundleLoadFromStreamAsyncOperation::PrepareCacheOutput(ArchiveStorageConverter& converter)
{
    if (m_CacheKey.empty())
        return false;
    AssetCache& cache = GetCacheRegistry().GetCurrentCache();
    const EngineString entry = cache.GetFolder(m_CacheKey.c_str(), false);
    if (PathExists(entry.c_str()) && !RemovePathRecursively(entry.c_str()))
    {
        WarningString(FormatToString("Couldn't remove existing cached file '%s'.", entry.c_str()).c_str());
        return false;
    }
    const uint64_t needed = converter.GetRequiredSpace();
    if (cache.GetAvailableSpace() < needed && !cache.EnsureSpace(needed))
    {
        WarningString("Not enough space in cache to write file.");
        return false;
    }
    const EngineString folder = GetCacheTempFolder();
    if (folder.empty() || !DirectoryExists(folder.c_str()))
    {
        WarningString(FormatToString("Couldn't create temporary cache directory '%s'!", folder.c_str()).c_str());
        return false;
    }
    SetBackingPath(folder, true);
    return true;
}

bool AssetBundleLoadFromStreamAsyncOperation::PrepareMemoryOutput(ArchiveStorageConverter& converter)
{
    using namespace assetbundleloadfromstreamasyncoperationdetail;
    m_CacheKey.clear();
    FileSystemRoot* root = FileSystemRootInstance();
    if (root == nullptr)
        return false;
    root->AcquireMemoryFileSystem();
    const StorageNodeList* nodes = converter.GetNodes();
    const EngineString base = JoinPathComponents(EngineString("mem:/"), nodes != nullptr && !nodes->empty()
                                                                            ? nodes->front().path
                                                                            : EngineString("TessalyAssetBundle"));
    const EngineString folder = CreateTemporaryCacheDirectory(base.c_str(), kTemporaryFolderAttempts);
    if (folder.empty())
    {
        root->ReleaseMemoryFileSystem();
        return false;
    }
    SetBackingPath(folder, false);
    return true;
}

bool AssetBundleLoadFromStreamAsyncOperation::FinishData()
{
    if (GetErrorCode() != kAssetBundleLoadNoError || m_ArchiveReader != nullptr)
        return false;
    if (FinishConversion())
    {
        m_ConversionProgress = 1.0f;
        return true;
    }
    SetError(kAssetBundleLoadDecompressionFailed);
    return false;
}

bool AssetBundleLoadFromStreamAsyncOperation::FinishConversion()
{
    using namespace assetbundleloadfromstreamasyncoperationdetail;
    if (m_Converter == nullptr)
        return false;
    uint32_t reportedCRC = 0;
    const bool finished = m_Converter->EndConversion(reportedCRC);
    m_Converter->~ArchiveStorageConverter();
    FreeWithLabel(m_Converter, kMemFile);
    m_Converter = nullptr;
    if (!finished || m_BackingPath.empty())
        return false;

    const EngineString data = InFolder(m_BackingPath, kDataFileName);
    if (m_ExpectedCRC != 0)
    {
        if (reportedCRC == 0)
        {
            if (OpenArchive(data.c_str(), 0) != 0)
                return false;
            DestroyArchiveReader();
        }
        else if (reportedCRC != m_ExpectedCRC)
        {
            SetError(
                kAssetBundleLoadInvalidCRC,
                FormatToString("CRC Mismatch. Provided %x, calculated %x from data. Will not load AssetBundle '%s'",
                               m_ExpectedCRC, reportedCRC, GetName().c_str())
                    .c_str());
            return false;
        }
        m_ExpectedCRC = 0;
    }
    if (!CommitToCache())
        return false;
    return OpenArchive(InFolder(m_BackingPath, kDataFileName).c_str(), 0) == 0;
}

bool AssetBundleLoadFromStreamAsyncOperation::CommitToCache()
{
    using namespace assetbundleloadfromstreamasyncoperationdetail;
    if (m_CacheKey.empty())
    {
        // Nothing to publish; the memory folder needs no writer mark once written.
        CloseLockFile();
        return true;
    }
    const EngineString temporary = m_BackingPath;
    const uint32_t infoSize = WriteEntryInfo(temporary.c_str(), std::vector<EngineString>{EngineString(kDataFileName)});
    if (infoSize == 0)
    {
        SetError(kAssetBundleLoadCacheFailed,
                 FormatToString("Couldn't write cache header file when caching AssetBundle '%s'.", GetName().c_str())
                     .c_str());
        return false;
    }
    const uint64_t dataSize = GetFileLength(InFolder(temporary, kDataFileName).c_str());
    CloseLockFile();
    RemovePathRecursively(InFolder(temporary, kLockFileName).c_str());

    AssetCache& cache = GetCacheRegistry().GetCurrentCache();
    if (cache.GetFolder("", true).empty())
    {
        SetError(kAssetBundleLoadCacheFailed,
                 FormatToString("Couldn't create cache folder '%s' when caching AssetBundle '%s'.", temporary.c_str(),
                                GetName().c_str())
                     .c_str());
        return false;
    }
    const EngineString entry = cache.GetFolder(m_CacheKey.c_str(), false);
    if (!MoveCacheFolder(temporary.c_str(), entry.c_str()))
    {
        SetError(kAssetBundleLoadCacheFailed,
                 FormatToString("Couldn't move cache data '%s' into place '%s' when caching AssetBundle '%s'.",
                                temporary.c_str(), entry.c_str(), GetName().c_str())
                     .c_str());
        return false;
    }
    SetExcludedFromBackup(InFolder(entry, kDataFileName).c_str(), true);
    cache.MarkEntryInUse(entry.c_str());
    cache.AddEntry(entry.c_str(), static_cast<uint64_t>(infoSize) + dataSize);
    SetBackingPath(entry, true);
    return true;
}
