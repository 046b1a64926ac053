#include "Runtime/AssetBundles/AssetBundleStreams.h"

#include <cstring>

#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/AssetBundleLoadFromStreamAsyncOperation.h"
#include "Runtime/AssetBundles/AssetCache.h"
#include "Runtime/Core/Threads/MainThread.h"
#include "Runtime/Scenes/PreloadManager.h"
#include "Runtime/WebRequest/AssetBundleStreamService.h"

namespace assetbundlestreamsdetail
{
// One download's streamed load; owns both of the operation's creator references.
class StreamedBundleLoad : public AssetBundleStreamOperation
{
public:
    explicit StreamedBundleLoad(AssetBundleLoadFromStreamAsyncOperation* operation) : m_Operation(operation) {}

    bool Feed(const uint8_t* bytes, size_t length) override { return m_Operation->FeedData(bytes, length); }
    // A finished archive is queued for its integration on the main thread.
    bool FinishStream() override
    {
        if (!m_Operation->FinishData())
            return false;
        PreloadManagerInstance().AddToQueue(*m_Operation);
        m_Queued = true;
        return true;
    }
    std::string GetErrorText() override { return m_Operation->GetErrorText(); }
    bool HasCacheLocation() override { return !m_Operation->GetCacheKey().empty(); }
    // On the main thread the queue runs until the bundle is integrated.
    Object* GetLoadedAssetBundle() override
    {
        if (m_Queued && CurrentThreadIsMainThread())
        {
            while (m_Operation->GetState() != kOperationDone)
                PreloadManagerInstance().UpdateMainThread();
        }
        return m_Operation->GetAssetBundle();
    }
    void SetPriority(int32_t priority) override { m_Operation->SetPriority(priority); }
    void SetExpectedCRC(uint32_t crc) override { m_Operation->SetExpectedCRC(crc); }
    void Release() override
    {
        m_Operation->Release();
        m_Operation->Release();
        delete this;
    }

private:
    AssetBundleLoadFromStreamAsyncOperation* m_Operation;
    bool m_Queued = false;
};

class StreamedBundleLoads : public AssetBundleStreamService
{
public:
    AssetBundleStreamOperation* CreateStreamOperation(const char* url, const std::string& cacheLocation,
                                                      int32_t) override
    {
        AssetBundleLoadFromStreamAsyncOperation* operation = AssetBundleLoadFromStreamAsyncOperation::Create(url);
        operation->SetCacheKey(EngineString(cacheLocation.c_str()));
        operation->SetThreadedConversion(true);
        return new StreamedBundleLoad(operation);
    }
    std::string CacheLocation(const char* url, uint64_t hashHigh, uint64_t hashLow) override
    {
        Hash128 version;
        std::memcpy(version.bytes, &hashHigh, sizeof(hashHigh));
        std::memcpy(version.bytes + sizeof(hashHigh), &hashLow, sizeof(hashLow));
        const EngineString name = AssetCache::GetEntryName(url, version);
        return std::string(name.c_str(), name.size());
    }
};

StreamedBundleLoads s_Loads;
} // namespace assetbundlestreamsdetail

void RegisterAssetBundleStreams()
{
    SetAssetBundleStreamService(&assetbundlestreamsdetail::s_Loads);
}
