#include "Platform/Enlighten/GeoRGBXTexture.h"

#include <cstring>
#include <new>

#include "Platform/Enlighten/GeoMemory.h"

namespace Geo
{
namespace
{
constexpr uint64_t kTexelBytes = 4;
constexpr size_t kTexelAlignment = 16;

// 0 for a negative size; the product of two 31-bit values times four fits 64 bits.
uint64_t TexelBytes(int32_t width, int32_t height)
{
    if (width < 0 || height < 0)
        return 0;
    return uint64_t(width) * uint64_t(height) * kTexelBytes;
}
} // namespace

GeoRGBXTexture* GeoRGBXTexture::Create()
{
    void* memory = AlignedMalloc(sizeof(GeoRGBXTexture), alignof(GeoRGBXTexture));
    return memory != nullptr ? new (memory) GeoRGBXTexture() : nullptr;
}

void GeoRGBXTexture::Release()
{
    FreeTexels();
    this->~GeoRGBXTexture();
    AlignedFree(this);
}

void GeoRGBXTexture::FreeTexels()
{
    AlignedFree(m_Texels);
    m_Texels = nullptr;
    m_Width = m_Height = 0;
}

bool GeoRGBXTexture::Resize(int32_t width, int32_t height)
{
    FreeTexels();
    const uint64_t bytes = TexelBytes(width, height);
    if (width < 0 || height < 0 || bytes > SIZE_MAX)
        return false;
    if (bytes != 0)
    {
        m_Texels = static_cast<uint8_t*>(AlignedMalloc(size_t(bytes), kTexelAlignment));
        if (m_Texels == nullptr)
            return false;
        std::memset(m_Texels, 0, size_t(bytes));
    }
    m_Width = width;
    m_Height = height;
    return true;
}

bool GeoRGBXTexture::Load(IGeoStream& stream)
{
    FreeTexels();
    uint32_t magic = 0;
    int32_t width = 0, height = 0;
    if (stream.Read(&magic, sizeof(magic), 1) != 1 || magic != kMagic || stream.Read(&width, sizeof(width), 1) != 1 ||
        stream.Read(&height, sizeof(height), 1) != 1 || width < 0 || height < 0)
        return false;
    const uint64_t bytes = TexelBytes(width, height);
    if (bytes > stream.Remaining() || !Resize(width, height))
        return false;
    if (bytes != 0 && stream.Read(m_Texels, 1, size_t(bytes)) != bytes)
    {
        FreeTexels();
        return false;
    }
    return true;
}

bool GeoRGBXTexture::Save(IGeoStream& stream) const
{
    const uint64_t bytes = TexelBytes(m_Width, m_Height);
    return stream.Write(&kMagic, sizeof(kMagic), 1) == 1 && stream.Write(&m_Width, sizeof(m_Width), 1) == 1 &&
           stream.Write(&m_Height, sizeof(m_Height), 1) == 1 &&
           (bytes == 0 || stream.Write(m_Texels, 1, size_t(bytes)) == bytes);
}
} // namespace Geo
