#pragma once
#include <cstdint>

// The generated contents of the built-in textures: each fill writes the pixel (x, y) of a width x height
// image; the 16-bit fills write one channel of 0..65535. Floats become bytes (or 16-bit values) by
// scaling, adding 0.5 and truncating, a negative intermediate lowered by just under 1 first.
namespace builtintextures
{
using Fill8 = void (*)(uint8_t* pixel, int32_t x, int32_t y, int32_t width, int32_t height);
using Fill16 = void (*)(uint16_t* pixel, int32_t x, int32_t y, int32_t width, int32_t height);

uint8_t FloatToByte(float value);
uint16_t FloatToUnorm16(float value);

// The xorshift128 generator; each table that needs random values keeps one of its own.
class XorShift128
{
public:
    uint32_t Next();

private:
    uint32_t m_X = 0;
    uint32_t m_Y = 1;
    uint32_t m_Z = 0x6C078966u;
    uint32_t m_W = 0x714ACB3Fu;
};

// RGBA32 fills.
void FillNormalMap(uint8_t* pixel, int32_t x, int32_t y, int32_t width, int32_t height);
void FillWhite(uint8_t* pixel, int32_t x, int32_t y, int32_t width, int32_t height);
void FillBlack(uint8_t* pixel, int32_t x, int32_t y, int32_t width, int32_t height);
void FillRed(uint8_t* pixel, int32_t x, int32_t y, int32_t width, int32_t height);
void FillGrey(uint8_t* pixel, int32_t x, int32_t y, int32_t width, int32_t height);
void FillDefault(uint8_t* pixel, int32_t x, int32_t y, int32_t width, int32_t height);
void FillGrayscaleRamp(uint8_t* pixel, int32_t x, int32_t y, int32_t width, int32_t height);
// Each pixel steps the table's own generator, which starts with the process: the table is the same in
// every run as long as it is made once.
void FillRandomRotation(uint8_t* pixel, int32_t x, int32_t y, int32_t width, int32_t height);

// One-channel fills.
void FillHalo(uint8_t* pixel, int32_t x, int32_t y, int32_t width, int32_t height);
void FillAttenuation(uint8_t* pixel, int32_t x, int32_t y, int32_t width, int32_t height);
void FillAttenuation16(uint16_t* pixel, int32_t x, int32_t y, int32_t width, int32_t height);
void FillNHxRoughness(uint8_t* pixel, int32_t x, int32_t y, int32_t width, int32_t height);
void FillNHxRoughness16(uint16_t* pixel, int32_t x, int32_t y, int32_t width, int32_t height);

// The light attenuation curve at t = distance / range.
float LightAttenuation(float t);

constexpr int32_t kDitherLayerCount = 16;
constexpr int32_t kDitherLayerBytes = 16;
// 16 layers of 4x4 one-byte pixels, layer k lighting more pixels as k grows.
void FillDitherMasks(uint8_t* layers);
} // namespace builtintextures
