#include "Runtime/Shaders/Glintwork/PassRenderState.h"

#include <algorithm>
#include <cmath>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/ShaderPropertySheet.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/ShaderPropertyLookup.h"

namespace Glintwork
{
namespace passrenderstatedetail
{
constexpr uint32_t kFirstBuiltinId = 0x40000000u;

float ResolveFloat(const ValueOrProperty& pair, const ShaderPropertySheet* local, const ShaderPropertySheet* global)
{
    return pair.name == -1 ? pair.value : ShaderPropertyLookup::FloatValue(local, global, pair.name);
}

// Truncation toward zero, with values past int32 (and NaN) kept from undefined conversion.
int32_t Truncate(float value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0f)
        return INT32_MAX;
    if (value <= -2147483648.0f)
        return INT32_MIN;
    return int32_t(value);
}

uint8_t Clamped(const ValueOrProperty& pair, const ShaderPropertySheet* local, const ShaderPropertySheet* global,
                int32_t high)
{
    return uint8_t(std::clamp(Truncate(ResolveFloat(pair, local, global)), 0, high));
}

void ResolveFace(const StencilFaceValues& group, const ShaderPropertySheet* local, const ShaderPropertySheet* global,
                 StencilFaceDesc& face, uint8_t& enabled)
{
    if (group.IsDefault())
        return;
    face.function = Clamped(group.compare, local, global, 8);
    face.pass = Clamped(group.pass, local, global, 7);
    face.fail = Clamped(group.fail, local, global, 7);
    face.depthFail = Clamped(group.depthFail, local, global, 7);
    enabled = 1;
}
} // namespace passrenderstatedetail

bool StencilFaceValues::IsDefault() const
{
    return compare.name == -1 && pass.name == -1 && fail.name == -1 && depthFail.name == -1 && compare.value == 8.0f &&
           pass.value == 0.0f && fail.value == 0.0f && depthFail.value == 0.0f;
}

int32_t ResolveInteger(const ValueOrProperty& pair, const ShaderPropertySheet* local, const ShaderPropertySheet* global)
{
    using namespace passrenderstatedetail;
    return Truncate(ResolveFloat(pair, local, global));
}

ResolvedRenderState ResolveRenderState(const RenderStateValues& values, const ShaderPropertySheet* local,
                                       const ShaderPropertySheet* global)
{
    using namespace passrenderstatedetail;
    ResolvedRenderState state{DefaultBlendStateDesc(), DepthStateDesc{1, 2}, DefaultRasterStateDesc(),
                              DefaultStencilStateDesc()};

    state.blend.flags = values.separateBlend != 0 ? uint32_t(kBlendPerTarget) : 0u;
    const int targets = values.separateBlend != 0 ? kBlendTargetCount : 1;
    for (int i = 0; i < targets; ++i)
    {
        const BlendTargetValues& in = values.blend[i];
        BlendTargetDesc& out = state.blend.targets[i];
        out.sourceColor = Clamped(in.sourceColor, local, global, 10);
        out.destinationColor = Clamped(in.destinationColor, local, global, 10);
        out.sourceAlpha = Clamped(in.sourceAlpha, local, global, 10);
        out.destinationAlpha = Clamped(in.destinationAlpha, local, global, 10);
        out.colorOperation = Clamped(in.colorOperation, local, global, 35);
        out.alphaOperation = Clamped(in.alphaOperation, local, global, 35);
        out.writeMask = Clamped(in.writeMask, local, global, 15);
    }
    if (ResolveFloat(values.alphaToMask, local, global) != 0.0f)
        state.blend.flags |= kBlendAlphaToCoverage;

    state.depth.write = ResolveFloat(values.depthWrite, local, global) != 0.0f ? 1 : 0;
    state.depth.function = Clamped(values.depthCompare, local, global, 8);

    state.raster.cullMode = std::clamp(ResolveInteger(values.cullMode, local, global), 0, 2);
    state.raster.depthBias = ResolveInteger(values.depthBias, local, global);
    state.raster.slopeScaledDepthBias = ResolveFloat(values.slopeScaledDepthBias, local, global);

    state.stencil.readMask = uint8_t(ResolveInteger(values.stencilReadMask, local, global));
    state.stencil.writeMask = uint8_t(ResolveInteger(values.stencilWriteMask, local, global));
    const StencilFaceValues* front = &values.stencilFront;
    const StencilFaceValues* back = &values.stencilBack;
    if (!values.stencilBothFaces.IsDefault())
    {
        const int32_t cull = state.raster.cullMode;
        front = cull == 1 ? &values.stencilFront : &values.stencilBothFaces;
        back = cull == 0 || cull == 1 ? &values.stencilBothFaces : &values.stencilBack;
    }
    ResolveFace(*front, local, global, state.stencil.front, state.stencil.enabled);
    ResolveFace(*back, local, global, state.stencil.back, state.stencil.enabled);
    return state;
}

DeviceStateEntry MakeDeviceStateEntry(GfxDevice& device, const RenderStateValues& values,
                                      const ShaderPropertySheet* local, const ShaderPropertySheet* global)
{
    const ResolvedRenderState state = ResolveRenderState(values, local, global);
    DeviceStateEntry entry;
    entry.blend = device.CreateBlendState(state.blend);
    entry.depth = device.CreateDepthState(state.depth);
    entry.raster = device.CreateRasterState(state.raster);
    entry.stencil = device.CreateStencilState(state.stencil);
    return entry;
}

void ApplyDeviceStateEntry(GfxDevice& device, const GlobalShaderState& context, const ShaderPropertySheet* local,
                           const DeviceStateEntry& entry, const ValueOrProperty& stencilReference)
{
    device.SetBlendState(entry.blend);
    device.SetDepthState(entry.depth);
    device.SetRasterState(entry.raster);
    const int32_t reference = ResolveInteger(stencilReference, local, &context.properties);
    if (context.renderLoopFlag != 0)
        device.SetStencilState(entry.stencil, reference);
    else
        device.SetStencilReferenceBits(reference);
}

bool CollectStateProperty(const ShaderPropertySheet* declared, dynamic_array<int32_t>& ids, const ValueOrProperty& pair)
{
    using namespace passrenderstatedetail;
    if (uint32_t(pair.name) >= kFirstBuiltinId)
        return false;
    if (std::find(ids.begin(), ids.end(), pair.name) == ids.end())
        ids.push_back(pair.name);
    return declared == nullptr || !declared->HasProperty(pair.name);
}
} // namespace Glintwork
