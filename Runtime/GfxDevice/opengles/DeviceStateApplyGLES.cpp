#include "Runtime/GfxDevice/opengles/DeviceStateApplyGLES.h"

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"
#include "Runtime/GfxDevice/opengles/RenderStateGLES.h"

namespace
{
// Filter and wrap codes of the shared samplers, by kind.
constexpr int kSharedSamplerFilter[kSharedSamplerCount] = {0, 1, 0, 1};
constexpr int kSharedSamplerWrap[kSharedSamplerCount] = {1, 1, 0, 0};
} // namespace

void ApplyProgram(GLWrapperGLES& wrapper, uint32_t& matrixDirtyFlags, GLuint program, bool usesPatches,
                  int patchVertices)
{
    const GraphicsCapsGLES& gles = GetGraphicsCapsGLES();
    if (wrapper.CurrentProgram() == program)
    {
        // Some drivers only pick up a program's new uniform state when it is bound again.
        if (gles.rebindProgramOnReuse)
        {
            wrapper.UseProgram(0, false);
            wrapper.UseProgram(program, usesPatches);
        }
    }
    else
        wrapper.UseProgram(program, usesPatches);
    if (usesPatches && gles.hasTessellationShaders)
        wrapper.SetPatchVertices(patchVertices);
    matrixDirtyFlags |= kMatrixDirtyAll;
}

void ApplyTexture(GLWrapperGLES& wrapper, TextureUnitTableGLES& units, GLuint texture, int dimension, int unit,
                  int samplerKind)
{
    if (unit < 0 || unit >= kGLMaxTextureUnits)
        return;
    if (units.activeUnit != unit)
    {
        wrapper.ActivateTextureUnit(unit);
        units.activeUnit = unit;
    }
    TextureUnitGLES& slot = units.units[unit];
    if (slot.samplerKind != samplerKind && GraphicsCapsInstance()->hasComputeShaders)
    {
        GLuint sampler = 0;
        if (samplerKind >= 0 && samplerKind < kSharedSamplerCount)
        {
            GLuint& shared = units.sharedSamplers[samplerKind];
            if (shared == 0)
                shared = wrapper.CreateSampler(kSharedSamplerFilter[samplerKind], kSharedSamplerWrap[samplerKind], 0);
            sampler = shared;
        }
        wrapper.BindSampler(unit, sampler);
        slot.samplerKind = samplerKind;
    }
    if (unit >= units.unitCount)
        units.unitCount = unit + 1;
    else if (slot.texture == texture)
        return;
    wrapper.BindTexture(texture, dimension);
    slot.texture = texture;
    slot.dimension = dimension;
}

void ResetDeviceState(GLWrapperGLES& wrapper, GLContextDefaultsGLES& context, TextureUnitTableGLES& units,
                      RenderStateGLES& renderState)
{
    // The value a unit also gets when its texture is deleted: nothing matches it.
    for (TextureUnitGLES& unit : units.units)
        unit = {kGLInvalidName, kSamplerTextureOwn, 0};
    units.unitCount = 0;
    units.activeUnit = -1;
    renderState.ResetToDefaults();
    InstallDefaultStates(wrapper, context, renderState);
}

void InstallDefaultStates(GLWrapperGLES& wrapper, GLContextDefaultsGLES& context, RenderStateGLES& renderState)
{
    wrapper.ResetStateCache(context);
    renderState.InstallDefaults();
}

void DeleteSharedSamplers(GLWrapperGLES& wrapper, TextureUnitTableGLES& units)
{
    for (GLuint& sampler : units.sharedSamplers)
    {
        if (sampler != 0)
            wrapper.DeleteSampler(sampler);
        sampler = 0;
    }
}
