#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "Platform/Enlighten/GeoMemory.h"
#include "Runtime/Files/tests/support/FileSystemTestSupport.h"
#include "Runtime/Transfer/Hash128.h"

namespace gitest
{
// The kit's allocator, counting what is still allocated.
class CountingGeoAllocator : public Geo::AnsiAllocator
{
public:
    void* Allocate(size_t size, size_t alignment) override;
    void Free(void* p) override;

    // The solver's worker frees too.
    std::atomic<int> m_Live{0};
};

// A file system root with a GI data folder in a temporary folder, the kit's allocator installed and its
// error log forwarded to the engine's, as the module sets them up.
class GIBlobFixture : public filesystemtest::FileSystemRootTest
{
protected:
    GIBlobFixture();
    ~GIBlobFixture() override;

    // Writes the bytes to the folder's file of that relative name, making its sub-folder.
    void WriteBlob(const std::string& relativeName, const std::string& bytes);

    CountingGeoAllocator m_Allocator;
    Geo::IGeoMemoryAllocator* m_PreviousAllocator;
    std::string m_GIFolder;
    // Begins with 0x0a, then 1, 2, 3 …
    Hash128 m_Hash;
};

// The kit's serialized form of a blob written by the kit's own writer.
template <class Blob> std::string KitBlobBytes(const Blob& blob);
// A radiosity core with a GUID of 0x0a, 1, 2 … and a first block of "light", as the kit writes it.
std::string RadSystemCoreBytes();
} // namespace gitest
