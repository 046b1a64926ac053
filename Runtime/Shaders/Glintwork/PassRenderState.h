#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/GfxDevice/RenderStateDescs.h"

class GfxDevice;
class GlobalShaderState;
class ShaderPropertySheet;

namespace Glintwork
{
// A render-state number: the literal value, or with a name the current value of that property.
struct ValueOrProperty
{
    float value = 0.0f;
    int32_t name = -1;
};

struct BlendTargetValues
{
    ValueOrProperty sourceColor;
    ValueOrProperty destinationColor;
    ValueOrProperty sourceAlpha;
    ValueOrProperty destinationAlpha;
    ValueOrProperty colorOperation;
    ValueOrProperty alphaOperation;
    ValueOrProperty writeMask;
};

struct StencilFaceValues
{
    ValueOrProperty compare{8.0f, -1};
    ValueOrProperty pass;
    ValueOrProperty fail;
    ValueOrProperty depthFail;

    // All four literal and (8, 0, 0, 0): the group leaves its face alone.
    bool IsDefault() const;
};

// The fixed-function state a pass declares, every number of it possibly bound to a property.
struct RenderStateValues
{
    static constexpr int kDepthRasterStencilPairCount = 19;

    ValueOrProperty stencilReference;
    BlendTargetValues blend[kBlendTargetCount];
    ValueOrProperty alphaToMask;
    uint8_t separateBlend = 0;
    ValueOrProperty depthWrite;
    ValueOrProperty depthCompare;
    ValueOrProperty cullMode;
    ValueOrProperty depthBias;
    ValueOrProperty slopeScaledDepthBias;
    ValueOrProperty stencilReadMask{255.0f, -1};
    ValueOrProperty stencilWriteMask{255.0f, -1};
    StencilFaceValues stencilBothFaces;
    StencilFaceValues stencilFront;
    StencilFaceValues stencilBack;

    // The blend pairs of the targets in use, the alpha-to-mask pair, then the depth, raster and stencil
    // pairs; never the stencil reference. Calls visit(const ValueOrProperty&) for each.
    template <class Visitor> void ForEachStatePair(Visitor&& visit) const
    {
        const int targets = separateBlend != 0 ? kBlendTargetCount : 1;
        for (int i = 0; i < targets; ++i)
        {
            const BlendTargetValues& t = blend[i];
            for (const ValueOrProperty* pair :
                 {&t.sourceColor, &t.destinationColor, &t.sourceAlpha, &t.destinationAlpha, &t.colorOperation,
                  &t.alphaOperation, &t.writeMask})
                visit(*pair);
        }
        visit(alphaToMask);
        for (const ValueOrProperty* pair : {&depthWrite, &depthCompare, &cullMode, &depthBias, &slopeScaledDepthBias,
                                            &stencilReadMask, &stencilWriteMask})
            visit(*pair);
        for (const StencilFaceValues* face : {&stencilBothFaces, &stencilFront, &stencilBack})
            for (const ValueOrProperty* pair : {&face->compare, &face->pass, &face->fail, &face->depthFail})
                visit(*pair);
    }
};

struct ResolvedRenderState
{
    BlendStateDesc blend;
    DepthStateDesc depth;
    RasterStateDesc raster;
    StencilStateDesc stencil;
};

// The device's state objects for one resolution of a pass's state, under the key its user asked for.
struct DeviceStateEntry
{
    int32_t key = 0;
    const DeviceBlendState* blend = nullptr;
    const DeviceDepthState* depth = nullptr;
    const DeviceRasterState* raster = nullptr;
    const DeviceStencilState* stencil = nullptr;
};

// Every pair through the float look-up in (local, global), truncated toward zero and clamped as the
// device's codes allow.
ResolvedRenderState ResolveRenderState(const RenderStateValues& values, const ShaderPropertySheet* local,
                                       const ShaderPropertySheet* global);
int32_t ResolveInteger(const ValueOrProperty& pair, const ShaderPropertySheet* local,
                       const ShaderPropertySheet* global);
// Resolves and asks the device for its state objects; the key stays 0 for the caller to set.
DeviceStateEntry MakeDeviceStateEntry(GfxDevice& device, const RenderStateValues& values,
                                      const ShaderPropertySheet* local, const ShaderPropertySheet* global);
// Sets the entry's states; the stencil state itself only when the context's stencil flag is on, else only
// the reference is stored.
void ApplyDeviceStateEntry(GfxDevice& device, const GlobalShaderState& context, const ShaderPropertySheet* local,
                           const DeviceStateEntry& entry, const ValueOrProperty& stencilReference);
// Adds the pair's property to ids unless it is literal, built-in or there already; true when the pair
// names a property the declared sheet (null: none) lacks.
bool CollectStateProperty(const ShaderPropertySheet* declared, dynamic_array<int32_t>& ids,
                          const ValueOrProperty& pair);
} // namespace Glintwork
