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
    // Through the wrapper, whose cache knows what the device's other binds (a surface's storage set up, a
    // texture's sampling, a draw's textures) left on the unit.
    wrapper.ActivateTextureUnit(unit);
    int32_t& kind = units.samplerKinds[unit];
    if (kind != samplerKind && GraphicsCapsInstance()->hasComputeShaders)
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
        kind = samplerKind;
    }
    wrapper.BindTexture(texture, dimension);
}

void ResetDeviceState(GLWrapperGLES& wrapper, GLContextDefaultsGLES& context, TextureUnitTableGLES& units,
                      RenderStateGLES& renderState)
{
    // The state-cache reset unbinds every unit's sampler.
    for (int32_t& kind : units.samplerKinds)
        kind = kSamplerTextureOwn;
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
