#include "Runtime/GI/Enlighten/tests/GIBlobFixture.h"

#include "Platform/Enlighten/GeoErrorLog.h"
#include "Platform/Enlighten/KitBlob.h"
#include "Platform/Enlighten/tests/support/MemoryGeoStream.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Files/FileAccessor.h"

namespace gitest
{
void* CountingGeoAllocator::Allocate(size_t size, size_t alignment)
{
    void* p = AnsiAllocator::Allocate(size, alignment);
    if (p != nullptr)
        ++m_Live;
    return p;
}

void CountingGeoAllocator::Free(void* p)
{
    --m_Live;
    AnsiAllocator::Free(p);
}

GIBlobFixture::GIBlobFixture() : m_GIFolder(m_Folder / "GI")
{
    for (uint8_t i = 0; i < 16; ++i)
        m_Hash.bytes[i] = i == 0 ? 0x0a : i;
    m_PreviousAllocator = Geo::GetMemoryAllocator();
    Geo::SetMemoryAllocator(&m_Allocator);
    Geo::SetErrorLogHandler([](const char* message) { ErrorString(message); });
}

GIBlobFixture::~GIBlobFixture()
{
    EXPECT_EQ(m_Allocator.m_Live.load(), 0) << "kit memory left allocated";
    Geo::SetErrorLogHandler(nullptr);
    Geo::SetMemoryAllocator(m_PreviousAllocator);
}

void GIBlobFixture::WriteBlob(const std::string& relativeName, const std::string& bytes)
{
    const std::string path = m_GIFolder + "/" + relativeName;
    filesystemtest::MakeFolder(path.substr(0, path.rfind('/')));
    filesystemtest::WriteFileBytes(path, bytes);
}

template <class Blob> std::string KitBlobBytes(const Blob& blob)
{
    MemoryGeoStream stream;
    EXPECT_TRUE(Enlighten::WriteKitBlob(stream, blob));
    return stream.Bytes();
}

std::string RadSystemCoreBytes()
{
    Enlighten::RadSystemCore* core = Enlighten::RadSystemCore::Create();
    for (uint8_t i = 0; i < 16; ++i)
        core->m_Header[i] = i == 0 ? 0x0a : i;
    EXPECT_TRUE(core->SetBlock(0, 1, 2, "light", 5));
    const std::string bytes = KitBlobBytes(*core);
    core->Release();
    return bytes;
}

template std::string KitBlobBytes(const Enlighten::InputWorkspace&);
template std::string KitBlobBytes(const Enlighten::ClusterAlbedoWorkspaceMaterialData&);
template std::string KitBlobBytes(const Enlighten::RadSystemCore&);
template std::string KitBlobBytes(const Enlighten::RadProbeSetCore&);
} // namespace gitest
