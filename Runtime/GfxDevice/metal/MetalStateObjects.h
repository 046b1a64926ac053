#pragma once
#include <cstdint>
#include <cstring>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/RenderStateDescs.h"

class GpuProgramMetal;

// Engine compare functions of depth and stencil states (disabled 0 and always 8 with the descriptions).
enum GfxCompareFunction : uint8_t
{
    kCompareNever = 1,
    kCompareLess = 2,
    kCompareEqual = 3,
    kCompareLessEqual = 4,
    kCompareGreater = 5,
    kCompareNotEqual = 6,
    kCompareGreaterEqual = 7,
};

enum GfxBlendFactor : uint8_t
{
    kBlendZero = 0,
    kBlendOne = 1,
    kBlendDstColor = 2,
    kBlendSrcColor = 3,
    kBlendOneMinusDstColor = 4,
    kBlendSrcAlpha = 5,
    kBlendOneMinusSrcColor = 6,
    kBlendDstAlpha = 7,
    kBlendOneMinusDstAlpha = 8,
    kBlendSrcAlphaSaturate = 9,
    kBlendOneMinusSrcAlpha = 10,
};

// Keep (0) with the descriptions.
enum GfxStencilOp : uint8_t
{
    kStencilOpZero = 1,
    kStencilOpReplace = 2,
    kStencilOpIncrSat = 3,
    kStencilOpDecrSat = 4,
    kStencilOpInvert = 5,
    kStencilOpIncrWrap = 6,
    kStencilOpDecrWrap = 7,
};

struct BlendTargetMetal
{
    uint8_t writeMask; // red 8, green 4, blue 2, alpha 1
    uint8_t srcColor;
    uint8_t dstColor;
    uint8_t srcAlpha;
    uint8_t dstAlpha;
    uint8_t colorOp;
    uint8_t alphaOp;
};

// The state objects: the create calls hand out one stored copy per distinct description, so equal
// descriptions give the same pointer.
struct BlendStateMetal : DeviceBlendState
{
    BlendTargetMetal targets[kMaxColorRenderTargets];
    uint32_t flags;
};

struct DepthStateMetal : DeviceDepthState
{
    uint8_t depthWrite;
    uint8_t compare;
};

struct StencilFaceMetal
{
    uint8_t compare;
    uint8_t passOp;
    uint8_t failOp;
    uint8_t depthFailOp;
};

struct StencilStateMetal : DeviceStencilState
{
    uint8_t enabled;
    uint8_t readMask;
    uint8_t writeMask;
    StencilFaceMetal front;
    StencilFaceMetal back;
};

struct RasterStateMetal : DeviceRasterState
{
    int32_t cullMode; // 0 off, 1 front, 2 back
    int32_t depthBias;
    float slopeScaledDepthBias;
};

// Bytewise order for records that are zeroed before they are filled.
template <typename T> struct BytewiseLess
{
    bool operator()(const T& a, const T& b) const { return std::memcmp(&a, &b, sizeof(T)) < 0; }
};

struct PipelineStateKey
{
    const GpuProgramMetal* vertexProgram;
    const GpuProgramMetal* fragmentProgram;
    const void* vertexLayout;
    const BlendStateMetal* blendState;
    uint32_t channelMask;
    uint8_t streamStrides[4];
    uint64_t colorFormats[kMaxColorRenderTargets];
    uint64_t depthFormat;
    uint64_t stencilFormat;
    int32_t sampleCount;
    uint8_t depthWrite;
    uint8_t hasStencil;
    uint8_t missingChannel;
    int32_t vertexBufferBase;
};

struct DepthStencilKey
{
    const DepthStateMetal* depthState;
    const StencilStateMetal* stencilState;
    uint8_t projectionFlipped;
    uint8_t hasDepth;
    uint8_t hasStencil;
};
