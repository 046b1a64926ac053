#include "Runtime/AssetBundles/AssetBundleLoading.h"

#include "Runtime/AssetBundles/AssetBundleLoadFromStreamAsyncOperation.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Files/EngineFile.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Scenes/PreloadManager.h"

namespace assetbundleloadingdetail
{
constexpr uint64_t kFeedChunkSize = 0x10000;

// Queues the operation and keeps one of the creator's two references for the caller.
AssetBundleLoadFromAsyncOperation* Queue(AssetBundleLoadFromAsyncOperation* operation)
{
    PreloadManagerInstance().AddToQueue(*operation);
    operation->Release();
    return operation;
}

// The file's bytes from the offset, in chunks, through the streamed load.
void StreamFile(AssetBundleLoadFromStreamAsyncOperation& operation, const char* path, uint64_t offset)
{
    EngineFile file;
    if (!file.Open(path, kFileModeRead))
    {
        operation.SetError(kAssetBundleLoadReadFailed);
        return;
    }
    const uint64_t size = file.Size();
    dynamic_array<uint8_t> buffer(kMemTempAlloc);
    buffer.resize(kFeedChunkSize, true);
    for (uint64_t position = offset; position < size;)
    {
        const uint64_t read = file.ReadAt(position, buffer.data(), buffer.size());
        if (read == 0)
        {
            operation.SetError(kAssetBundleLoadReadFailed);
            file.Close();
            return;
        }
        if (!operation.FeedData(buffer.data(), static_cast<size_t>(read)))
        {
            file.Close();
            return;
        }
        position += read;
    }
    file.Close();
    operation.FinishData();
}
} // namespace assetbundleloadingdetail

AssetBundleLoadFromAsyncOperation* LoadAssetBundleFromFileAsync(const char* path, uint32_t crc, uint64_t offset)
{
    using namespace assetbundleloadingdetail;
    AssetBundleLoadFromAsyncOperation* operation = AssetBundleLoadFromAsyncOperation::Create(path);
    operation->SetExpectedCRC(crc);
    if (!FileExists(path))
    {
        operation->SetError(kAssetBundleLoadReadFailed);
        return Queue(operation);
    }
    const int opened = operation->OpenArchive(path, offset);
    if (opened == 0 || operation->GetErrorCode() != kAssetBundleLoadNoError)
        return Queue(operation);
    if (opened < 0)
    {
        operation->SetError(kAssetBundleLoadNotValidBundle);
        return Queue(operation);
    }
    operation->Release();
    operation->Release();
    AssetBundleLoadFromStreamAsyncOperation* streamed = AssetBundleLoadFromStreamAsyncOperation::Create(path);
    streamed->SetExpectedCRC(crc);
    StreamFile(*streamed, path, offset);
    return Queue(streamed);
}

AssetBundleLoadFromAsyncOperation* LoadAssetBundleFromMemoryAsync(const void* bytes, size_t length, uint32_t crc)
{
    using namespace assetbundleloadingdetail;
    AssetBundleLoadFromStreamAsyncOperation* operation = AssetBundleLoadFromStreamAsyncOperation::Create("memory");
    operation->SetExpectedCRC(crc);
    if (length == 0 || bytes == nullptr)
        operation->SetError(kAssetBundleLoadNotValidBundle);
    else if (operation->FeedData(bytes, length))
        operation->FinishData();
    return Queue(operation);
}

AssetBundle* WaitForAssetBundle(AssetBundleLoadFromAsyncOperation& operation)
{
    // Until integrated, so that a failure has been logged when this returns.
    while (operation.GetState() != kOperationDone)
        PreloadManagerInstance().UpdateMainThread();
    return operation.GetAssetBundle();
}

AssetBundle* LoadAssetBundleFromFile(const char* path, uint32_t crc, uint64_t offset)
{
    AssetBundleLoadFromAsyncOperation* operation = LoadAssetBundleFromFileAsync(path, crc, offset);
    AssetBundle* bundle = WaitForAssetBundle(*operation);
    operation->Release();
    return bundle;
}

AssetBundle* LoadAssetBundleFromMemory(const void* bytes, size_t length, uint32_t crc)
{
    AssetBundleLoadFromAsyncOperation* operation = LoadAssetBundleFromMemoryAsync(bytes, length, crc);
    AssetBundle* bundle = WaitForAssetBundle(*operation);
    operation->Release();
    return bundle;
}
