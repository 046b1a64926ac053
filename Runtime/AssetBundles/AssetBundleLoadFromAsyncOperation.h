#pragma once
#include <atomic>
#include <cstdint>
#include <string>

#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Core/Threads/EngineMutex.h"
#include "Runtime/Scenes/PreloadManagerOperation.h"

class ArchiveStorageReader;
class AssetBundle;

// Why a bundle load failed; the values are those scripts see.
enum AssetBundleLoadError : int32_t
{
    kAssetBundleLoadNoError = 0,
    kAssetBundleLoadCancelled = 1,
    kAssetBundleLoadInvalidCRC = 2,
    kAssetBundleLoadCacheFailed = 3,
    kAssetBundleLoadNotValidBundle = 4,
    kAssetBundleLoadNoSerializedData = 5,
    kAssetBundleLoadIncompatible = 6,
    kAssetBundleLoadAlreadyLoaded = 7,
    kAssetBundleLoadReadFailed = 8,
    kAssetBundleLoadDecompressionFailed = 9,
};

// Turns an opened archive into a loaded asset bundle. Its feeder opens the archive (OpenArchive);
// the main-thread step, run when the preload manager integrates the operation, mounts the archive,
// loads its serialized files, checks that they fit this runtime, and creates and registers the
// bundle. Failures become error codes; the first one wins and is logged once on the main thread.
// The creator holds two references and releases both.
class AssetBundleLoadFromAsyncOperation : public PreloadManagerOperation
{
public:
    static AssetBundleLoadFromAsyncOperation* Create(const char* name);

    bool IsDone() const override;
    void Perform() override {}
    void IntegrateMainThread() override;
    std::string GetDebugName() const override { return "AssetBundleLoadFromAsyncOperation"; }

    // 0 opened, 1 the archive needs streamed decompression or has no directory, -1 any other failure
    // (unreadable header, CRC mismatch). On failure the operation has no reader.
    int OpenArchive(const char* path, uint64_t offset);

    // Ignored once an error is set. A null message takes the code's own.
    void SetError(int32_t code, const char* message = nullptr);
    int32_t GetErrorCode() const { return m_ErrorCode.load(); }
    std::string GetErrorMessage() const;
    static std::string GetErrorMessage(int32_t code, const char* name);

    // The created bundle's instance id; 0 until then.
    int32_t GetResult() const { return m_Result.load(); }
    AssetBundle* GetAssetBundle() const;
    const EngineString& GetName() const { return m_Name; }

    void SetExpectedCRC(uint32_t crc) { m_ExpectedCRC = crc; }
    uint32_t GetExpectedCRC() const { return m_ExpectedCRC; }
    void DisableCompatibilityChecks() { m_CheckCompatibility = false; }
    void SetBackingPath(const EngineString& path, bool cached);
    const EngineString& GetBackingPath() const { return m_BackingPath; }
    bool IsBackingPathCached() const { return m_BackingPathIsCached; }
    bool HasArchiveReader() const { return m_ArchiveReader != nullptr; }

protected:
    explicit AssetBundleLoadFromAsyncOperation(const char* name);
    ~AssetBundleLoadFromAsyncOperation() override;
    friend class PreloadManagerOperation;

    void DestroyArchiveReader();
    bool CheckCRC();

    EngineString m_BackingPath;
    bool m_BackingPathIsCached = false;
    ArchiveStorageReader* m_ArchiveReader = nullptr;
    uint32_t m_ExpectedCRC = 0;

private:
    // True when a bundle was created.
    bool LoadArchiveFiles();
    void CreateBundle(const EngineString& firstPath);
    // False, with the message, when the file's types do not match this runtime's.
    bool CheckSerializedFileCompatibility(const char* path, std::string& message) const;

    std::atomic<int32_t> m_Result{0};
    std::atomic<int32_t> m_ErrorCode{0};
    std::string m_ErrorMessage;
    mutable EngineMutex m_ErrorMutex;
    EngineString m_Name;
    bool m_CheckCompatibility = true;
};
