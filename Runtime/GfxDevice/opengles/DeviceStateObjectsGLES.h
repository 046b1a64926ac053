#pragma once
#include <cstdint>
#include <cstring>
#include <set>

#include "Runtime/GfxDevice/RenderStateDescs.h"

// The OpenGL ES device's immutable state objects: the engine's description (the cache key) followed by
// the GL values it converts to. One object exists per distinct description for the life of the device,
// so pointer identity means equal state.

// What GL blend equation call a target needs: min/max and the advanced equations exist only with their
// capabilities.
enum BlendKindGLES : uint16_t
{
    kBlendKindOrdinary = 0,
    kBlendKindMinMax = 1,
    kBlendKindAdvanced = 2,
};

struct BlendTargetGLES
{
    uint16_t sourceColor;
    uint16_t destinationColor;
    uint16_t sourceAlpha;
    uint16_t destinationAlpha;
    uint16_t colorEquation;
    uint16_t alphaEquation;
    uint16_t kind; // BlendKindGLES bits
};

struct BlendStateGLES : DeviceBlendState
{
    BlendStateDesc desc;
    BlendTargetGLES gl[kBlendTargetCount];
    bool blendingOn;
};

// The whole record is the key.
struct DepthStateGLES : DeviceDepthState
{
    uint8_t write;
    uint8_t function;
    uint16_t glFunction;
};

struct StencilStateGLES : DeviceStencilState
{
    StencilStateDesc desc;
    // Front function, pass, fail, depth-fail, then the same for the back face.
    uint16_t gl[8];
};

// The whole record is the key.
struct RasterStateGLES : DeviceRasterState
{
    int32_t cullMode;
    int32_t depthBias;
    float slopeScaledDepthBias;
};

BlendStateGLES ConvertBlendState(const BlendStateDesc& desc);
StencilStateGLES ConvertStencilState(const StencilStateDesc& desc);
DepthStateGLES ConvertDepthState(const DepthStateDesc& desc);

// The four ordered sets of state objects. Lookups find an equal key or insert; nothing is removed
// before the caches go, and node addresses stay valid.
class StateObjectCachesGLES
{
public:
    const BlendStateGLES* Blend(const BlendStateDesc& desc);
    const DepthStateGLES* Depth(const DepthStateGLES& state);
    const StencilStateGLES* Stencil(const StencilStateDesc& desc);
    const RasterStateGLES* Raster(const RasterStateGLES& state);

    size_t BlendCount() const { return m_Blend.size(); }
    size_t DepthCount() const { return m_Depth.size(); }
    size_t StencilCount() const { return m_Stencil.size(); }
    size_t RasterCount() const { return m_Raster.size(); }

private:
    // Byte-wise order of the key: the description part of a converted object.
    template <class Object, class Key> struct DescLess
    {
        using is_transparent = void;
        static const Key& KeyOf(const Object& object) { return object.desc; }
        static const Key& KeyOf(const Key& key) { return key; }
        template <class A, class B> bool operator()(const A& a, const B& b) const
        {
            return std::memcmp(&KeyOf(a), &KeyOf(b), sizeof(Key)) < 0;
        }
    };
    // Byte-wise order of the whole record.
    template <class Object> struct RecordLess
    {
        bool operator()(const Object& a, const Object& b) const { return std::memcmp(&a, &b, sizeof(Object)) < 0; }
    };

    std::set<BlendStateGLES, DescLess<BlendStateGLES, BlendStateDesc>> m_Blend;
    std::set<DepthStateGLES, RecordLess<DepthStateGLES>> m_Depth;
    std::set<StencilStateGLES, DescLess<StencilStateGLES, StencilStateDesc>> m_Stencil;
    std::set<RasterStateGLES, RecordLess<RasterStateGLES>> m_Raster;
};

static_assert(sizeof(BlendStateDesc) == 68 && sizeof(StencilStateDesc) == 12 && sizeof(DepthStateGLES) == 4 &&
                  sizeof(RasterStateGLES) == 12,
              "state keys are compared byte for byte and must have no padding");
