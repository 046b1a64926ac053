#pragma once
#include <cstdint>

#include "Platform/Enlighten/GeoStream.h"

namespace Geo
{
// A texture of four bytes per texel (red, green, blue, unused), created and released through the
// kit's allocator. Serialized form: the magic "RGBX" (0x58424752 little-endian), signed 32-bit width
// and height, then width x height texels row by row.
class GeoRGBXTexture
{
public:
    static constexpr uint32_t kMagic = 0x58424752u;

    // Empty (0 x 0); null when the allocator refuses.
    static GeoRGBXTexture* Create();
    void Release();

    // Replaces the texels with zeroed ones; false for a negative or too large size.
    bool Resize(int32_t width, int32_t height);
    // Replaces the contents with the stream's; false, leaving the texture empty, on a wrong magic, a
    // negative size or texels past the end of the stream, which are refused before allocating.
    bool Load(IGeoStream& stream);
    bool Save(IGeoStream& stream) const;

    int32_t GetWidth() const { return m_Width; }
    int32_t GetHeight() const { return m_Height; }
    uint8_t* GetTexels() { return m_Texels; }
    const uint8_t* GetTexels() const { return m_Texels; }

private:
    GeoRGBXTexture() = default;
    ~GeoRGBXTexture() = default;
    void FreeTexels();

    int32_t m_Width = 0;
    int32_t m_Height = 0;
    uint8_t* m_Texels = nullptr;
};
} // namespace Geo
