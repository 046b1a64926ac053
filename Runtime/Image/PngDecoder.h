#pragma once
#include "Runtime/Image/ImageDecoder.h"

struct png_struct_def;
struct png_info_def;

// PNG through libpng. Decodes to RGBA32, ARGB32 or BGRA32, opaque pictures getting alpha 255: palettes,
// grey and transparency chunks expanded, 16-bit channels reduced to 8, gamma corrected for a screen
// gamma of 2.0 when the file gives its own. Unless strict, chunks with bad CRCs are used as they are.
class PngDecoder : public ImageDecoder
{
public:
    PngDecoder() = default;
    ~PngDecoder() override;

    void ReadHeader() override;
    void Decode(uint8_t* destination, int32_t rowBytes, bool flip, TextureFormat format) override;

    void SetStrict(bool strict) { m_Strict = strict; }

private:
    // The library's read hook: fewer bytes than asked is the library error "Read Error".
    static void ReadFromReader(png_struct_def* png, uint8_t* buffer, size_t byteCount);
    void Destroy();
    void FailAndDestroy();

    png_struct_def* m_Png = nullptr;
    png_info_def* m_Info = nullptr;
    bool m_Strict = false;
};
