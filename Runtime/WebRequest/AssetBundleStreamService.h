#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

class Object;

// What a streamed web download needs of the asset-bundle module: an operation that loads a bundle
// from the bytes as they arrive. The asset-bundle module registers the real service at start-up.
class AssetBundleStreamOperation
{
public:
    virtual ~AssetBundleStreamOperation() = default;
    // False when the stream is refused.
    virtual bool Feed(const uint8_t* bytes, size_t length) = 0;
    // False when the bundle cannot be completed.
    virtual bool FinishStream() = 0;
    virtual std::string GetErrorText() = 0;
    virtual bool HasCacheLocation() = 0;
    // Null until the bundle is loaded.
    virtual Object* GetLoadedAssetBundle() = 0;
    virtual void SetPriority(int32_t priority) = 0;
    // The CRC-32 the bundle's uncompressed data must have; 0 checks nothing. An operation that checks
    // none ignores it.
    virtual void SetExpectedCRC(uint32_t crc) { (void)crc; }
    virtual void Release() = 0;
};

class AssetBundleStreamService
{
public:
    virtual ~AssetBundleStreamService() = default;
    // A streaming operation for the URL with the version; an empty cache location caches nothing.
    virtual AssetBundleStreamOperation* CreateStreamOperation(const char* url, const std::string& cacheLocation,
                                                              int32_t version) = 0;
    // Where the asset cache keeps the bundle of the URL and hash.
    virtual std::string CacheLocation(const char* url, uint64_t hashHigh, uint64_t hashLow) = 0;
};

// Null unregisters. The service must outlive its registration.
void SetAssetBundleStreamService(AssetBundleStreamService* service);
AssetBundleStreamService* GetAssetBundleStreamService();
