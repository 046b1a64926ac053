#pragma once
#include <cstdint>

// Fixed-function state as the engine describes it to a device. Devices turn each distinct description
// into one state object and compare descriptions byte for byte, so callers build them value-initialised
// (unused bytes zero).

// One render target's blending. Factors, operations and write-mask bits use the engine's codes (mask
// bit 3 red, 2 green, 1 blue, 0 alpha).
struct BlendTargetDesc
{
    uint8_t writeMask;
    uint8_t sourceColor;
    uint8_t destinationColor;
    uint8_t sourceAlpha;
    uint8_t destinationAlpha;
    uint8_t colorOperation;
    uint8_t alphaOperation;
    uint8_t unused;
};

enum BlendDescFlags : uint32_t
{
    kBlendPerTarget = 0x1, // each render target blends by its own entry, else all by entry 0
    kBlendAlphaToCoverage = 0x2,
};

constexpr int kBlendTargetCount = 8;

struct BlendStateDesc
{
    BlendTargetDesc targets[kBlendTargetCount];
    uint32_t flags;
};

// Compare function 0 turns the depth test off.
struct DepthStateDesc
{
    uint8_t write;
    uint8_t function;
};

struct StencilFaceDesc
{
    uint8_t function;
    uint8_t pass;
    uint8_t fail;
    uint8_t depthFail;
};

struct StencilStateDesc
{
    uint8_t enabled;
    uint8_t readMask;
    uint8_t writeMask;
    uint8_t unused;
    StencilFaceDesc front;
    StencilFaceDesc back;
};

// Cull mode 0 off, 1 front, 2 back.
struct RasterStateDesc
{
    int32_t cullMode;
    int32_t depthBias;
    float slopeScaledDepthBias;
};

// The state objects a device makes of the descriptions, opaque above the device: each device derives
// its own and hands out one per distinct description for as long as it lives.
struct DeviceBlendState
{
};
struct DeviceDepthState
{
};
struct DeviceStencilState
{
};
struct DeviceRasterState
{
};

struct RectInt
{
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};

// Engine codes the defaults use.
constexpr uint8_t kBlendFactorZero = 0;
constexpr uint8_t kBlendFactorOne = 1;
constexpr uint8_t kBlendOpAdd = 0;
constexpr uint8_t kCompareDisabled = 0;
constexpr uint8_t kCompareAlways = 8;
constexpr uint8_t kStencilOpKeep = 0;
constexpr uint8_t kColorWriteAll = 15;

// Writes every channel of every target, no blending.
inline BlendStateDesc DefaultBlendStateDesc()
{
    BlendStateDesc desc{};
    for (BlendTargetDesc& target : desc.targets)
        target = {kColorWriteAll,   kBlendFactorOne, kBlendFactorZero, kBlendFactorOne,
                  kBlendFactorZero, kBlendOpAdd,     kBlendOpAdd,      0};
    return desc;
}

// Stencil off, full masks, always passing, keeping every value.
inline StencilStateDesc DefaultStencilStateDesc()
{
    const StencilFaceDesc face{kCompareAlways, kStencilOpKeep, kStencilOpKeep, kStencilOpKeep};
    return StencilStateDesc{0, 255, 255, 0, face, face};
}

// Back faces culled, no depth bias.
inline RasterStateDesc DefaultRasterStateDesc()
{
    return RasterStateDesc{2, 0, 0.0f};
}
