#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/GfxDevice/TextureFormat.h"

// Delivers up to byteCount bytes of the encoded image into buffer and returns how many it delivered;
// fewer than asked means the data has ended.
using ImageReadFunction = size_t (*)(void* userData, void* buffer, size_t byteCount);

// A decoder of one encoded picture, read through a reader. Once anything fails the error flag stays set,
// the size is 0 and later calls do nothing. Each decoder owns its library state; not shared between
// threads.
class ImageDecoder
{
public:
    ImageDecoder() = default;
    virtual ~ImageDecoder() = default;
    ImageDecoder(const ImageDecoder&) = delete;
    ImageDecoder& operator=(const ImageDecoder&) = delete;

    // Stores the reader and reads the header.
    virtual void Open(void* userData, ImageReadFunction read);
    // Sets width and height from the header, or the error flag with size 0.
    virtual void ReadHeader() = 0;
    // Decodes the whole picture into height rows of rowBytes each at destination, in format; with flip
    // the picture's first row goes to the last destination row, as textures store their rows.
    virtual void Decode(uint8_t* destination, int32_t rowBytes, bool flip, TextureFormat format) = 0;

    bool HasError() const { return m_Error; }
    int32_t GetWidth() const { return m_Width; }
    int32_t GetHeight() const { return m_Height; }

protected:
    void Fail();
    size_t Read(void* buffer, size_t byteCount) const { return m_Read(m_UserData, buffer, byteCount); }

    bool m_Error = false;
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    void* m_UserData = nullptr;
    ImageReadFunction m_Read = nullptr;
};
