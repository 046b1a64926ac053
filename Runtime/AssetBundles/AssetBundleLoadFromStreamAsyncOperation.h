#pragma once
#include <atomic>
#include <cstdint>
#include <string>

#include "Runtime/Archive/ArchiveStorageConverter.h"
#include "Runtime/AssetBundles/AssetBundleLoadFromAsyncOperation.h"
#include "Runtime/Files/EngineFile.h"

// Loads an asset bundle from bytes that arrive over time (a download, or a buffer given whole). The
// bytes go to an archive converter that writes a directly readable archive "__data": into a new cache
// entry when the download is cached and the cache has room, else into a "mem:/" folder. Finishing
// checks the CRC, moves a cached result into its entry folder and opens it; the preload manager's
// integration then creates the bundle. Feeding and finishing belong to one thread; the converter's
// listener calls come on the converting thread.
class AssetBundleLoadFromStreamAsyncOperation : public AssetBundleLoadFromAsyncOperation,
                                                public IArchiveStorageConverterListener
{
public:
    static constexpr uint32_t kOutputBlockSize = 0x20000;

    static AssetBundleLoadFromStreamAsyncOperation* Create(const char* url);

    // Before the first bytes. An empty key caches nothing.
    void SetCacheKey(const EngineString& key) { m_CacheKey = key; }
    const EngineString& GetCacheKey() const { return m_CacheKey; }
    void SetThreadedConversion(bool threaded) { m_ThreadedConversion = threaded; }

    // False: stop feeding (an error is set, or the archive is complete already).
    bool FeedData(const void* bytes, size_t length);
    // Once, after the last bytes; true when the archive is ready to be integrated.
    bool FinishData();
    std::string GetErrorText() const { return GetErrorMessage(); }
    // The source archive's total size once its header is known, else 0.
    uint64_t GetExpectedSize() const;

    float GetProgress() const override;
    void SetPriority(int priority) override;

    bool OnHeaderRead(ArchiveStorageConverter& converter, ArchiveStorageReader& reader) override;
    bool OnDirectoryRead(ArchiveStorageConverter& converter, ArchiveStorageReader& reader) override;

protected:
    explicit AssetBundleLoadFromStreamAsyncOperation(const char* url);
    ~AssetBundleLoadFromStreamAsyncOperation() override;
    friend class PreloadManagerOperation;

private:
    bool PrepareOutput(ArchiveStorageConverter& converter);
    bool PrepareCacheOutput(ArchiveStorageConverter& converter);
    bool PrepareMemoryOutput(ArchiveStorageConverter& converter);
    bool FinishConversion();
    bool CommitToCache();
    void CloseLockFile();

    ArchiveStorageConverter* m_Converter = nullptr;
    // Written by the feeding thread, read by the main thread.
    std::atomic<float> m_ConversionProgress{0.0f};
    EngineFile m_LockFile;
    EngineString m_CacheKey;
    bool m_ThreadedConversion = false;
};
