#include "Runtime/GfxDevice/opengles/DeviceStateObjectsGLES.h"

#include "Runtime/GfxDevice/opengles/GLEnumTablesGLES.h"

namespace
{
constexpr uint8_t kBlendOpMin = 3;
constexpr uint8_t kBlendOpMax = 4;
constexpr uint8_t kBlendOpFirstAdvanced = 21;
constexpr uint8_t kBlendOpLastAdvanced = 35;

uint16_t BlendKindOf(uint8_t operation)
{
    if (operation == kBlendOpMin || operation == kBlendOpMax)
        return kBlendKindMinMax;
    if (operation >= kBlendOpFirstAdvanced && operation <= kBlendOpLastAdvanced)
        return kBlendKindAdvanced;
    return kBlendKindOrdinary;
}

bool IsPassThrough(const BlendTargetDesc& target)
{
    return target.sourceColor == kBlendFactorOne && target.destinationColor == kBlendFactorZero &&
           target.sourceAlpha == kBlendFactorOne && target.destinationAlpha == kBlendFactorZero &&
           target.colorOperation == kBlendOpAdd && target.alphaOperation == kBlendOpAdd;
}
} // namespace

BlendStateGLES ConvertBlendState(const BlendStateDesc& desc)
{
    BlendStateGLES state{};
    state.desc = desc;
    for (int i = 0; i < kBlendTargetCount; ++i)
    {
        const BlendTargetDesc& target = desc.targets[i];
        state.gl[i] = {static_cast<uint16_t>(GLBlendFactor(target.sourceColor)),
                       static_cast<uint16_t>(GLBlendFactor(target.destinationColor)),
                       static_cast<uint16_t>(GLBlendFactor(target.sourceAlpha)),
                       static_cast<uint16_t>(GLBlendFactor(target.destinationAlpha)),
                       static_cast<uint16_t>(GLBlendEquation(target.colorOperation)),
                       static_cast<uint16_t>(GLBlendEquation(target.alphaOperation)),
                       static_cast<uint16_t>(BlendKindOf(target.colorOperation) | BlendKindOf(target.alphaOperation))};
    }
    // Only the entries that take effect decide: all of them per target, else entry 0.
    const int examined = (desc.flags & kBlendPerTarget) ? kBlendTargetCount : 1;
    for (int i = 0; i < examined; ++i)
        state.blendingOn = state.blendingOn || !IsPassThrough(desc.targets[i]);
    return state;
}

StencilStateGLES ConvertStencilState(const StencilStateDesc& desc)
{
    StencilStateGLES state{};
    state.desc = desc;
    const StencilFaceDesc* faces[2] = {&desc.front, &desc.back};
    for (int face = 0; face < 2; ++face)
    {
        uint16_t* gl = state.gl + face * 4;
        gl[0] = static_cast<uint16_t>(GLCompareFunction(faces[face]->function));
        gl[1] = static_cast<uint16_t>(GLStencilOp(faces[face]->pass));
        gl[2] = static_cast<uint16_t>(GLStencilOp(faces[face]->fail));
        gl[3] = static_cast<uint16_t>(GLStencilOp(faces[face]->depthFail));
    }
    return state;
}

DepthStateGLES ConvertDepthState(const DepthStateDesc& desc)
{
    return DepthStateGLES{{}, desc.write, desc.function, static_cast<uint16_t>(GLCompareFunction(desc.function))};
}

const BlendStateGLES* StateObjectCachesGLES::Blend(const BlendStateDesc& desc)
{
    if (auto found = m_Blend.find(desc); found != m_Blend.end())
        return &*found;
    return &*m_Blend.insert(ConvertBlendState(desc)).first;
}

const DepthStateGLES* StateObjectCachesGLES::Depth(const DepthStateGLES& state)
{
    return &*m_Depth.insert(state).first;
}

const StencilStateGLES* StateObjectCachesGLES::Stencil(const StencilStateDesc& desc)
{
    if (auto found = m_Stencil.find(desc); found != m_Stencil.end())
        return &*found;
    return &*m_Stencil.insert(ConvertStencilState(desc)).first;
}

const RasterStateGLES* StateObjectCachesGLES::Raster(const RasterStateGLES& state)
{
    return &*m_Raster.insert(state).first;
}
