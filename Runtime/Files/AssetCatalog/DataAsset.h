#pragma once
#include <cstdint>

// A named data asset of the application bundle: a file in the bundle's "Assets" folder. The lookup
// yields nothing or an asset with a byte length and byte ranges to copy out. Names are plain file
// names; empty names and names with '/' or ".." are not assets. Not synchronised.
class DataAsset
{
public:
    DataAsset() = default;
    ~DataAsset();
    DataAsset(const DataAsset&) = delete;
    DataAsset& operator=(const DataAsset&) = delete;

    // False when the bundle is unknown, the name is refused or no such asset exists.
    bool Open(const char* name);
    bool IsOpen() const { return m_Descriptor >= 0; }
    uint64_t Length() const { return m_Length; }
    // The whole range must lie inside the asset.
    bool CopyBytes(uint64_t offset, uint64_t length, void* destination) const;

private:
    int m_Descriptor = -1;
    uint64_t m_Length = 0;
};

// The bundle folder that holds the data assets.
constexpr const char* kDataAssetFolderName = "Assets";
