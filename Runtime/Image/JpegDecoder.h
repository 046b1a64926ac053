#pragma once
#include "Runtime/Image/ImageDecoder.h"

// JPEG through libjpeg-turbo. Decodes to RGB24, RGBA32, ARGB32, BGR24 or BGRA32. Data that ends early is
// closed with an end-of-image marker, so a truncated file decodes as far as it goes.
class JpegDecoder : public ImageDecoder
{
public:
    JpegDecoder() = default;
    ~JpegDecoder() override;

    void ReadHeader() override;
    void Decode(uint8_t* destination, int32_t rowBytes, bool flip, TextureFormat format) override;

    // The decompressor, its error manager and its source with the buffer the reader fills.
    struct State;

private:
    void Free();
    void FailAndFree();

    State* m_State = nullptr;
};
