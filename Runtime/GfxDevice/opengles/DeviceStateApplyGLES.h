#pragma once
#include <GLES3/gl3.h>

#include <cstdint>

#include "Runtime/GfxDevice/opengles/GLWrapperGLES.h"

class RenderStateGLES;

// Built-in sampler kinds a texture unit can be sampled with; kinds 0-3 use shared sampler objects, the
// others the texture's own parameters.
enum BuiltinSamplerKindGLES : int32_t
{
    kSamplerPointClamp = 0,
    kSamplerBilinearClamp = 1,
    kSamplerPointRepeat = 2,
    kSamplerBilinearRepeat = 3,
    kSamplerTextureOwn = 4,
};
constexpr int kSharedSamplerCount = 4;

// Bits of the built-in matrix dirty flags: all three are set when a program is applied, so every
// built-in matrix is uploaded again before the next draw.
constexpr uint32_t kBuiltinMatricesAllDirty = 0x7;

struct TextureUnitGLES
{
    GLuint texture;
    int32_t samplerKind;
    int32_t dimension;
};

// The device's texture units as its draws left them; unit -1 active and no unit in use after a reset.
struct TextureUnitTableGLES
{
    TextureUnitGLES units[kGLMaxTextureUnits];
    int32_t activeUnit = -1;
    int32_t unitCount = 0; // highest unit in use plus one
    GLuint sharedSamplers[kSharedSamplerCount] = {};
};

void ApplyProgram(GLWrapperGLES& wrapper, uint32_t& matrixDirtyFlags, GLuint program, bool usesPatches,
                  int patchVertices);
void ApplyTexture(GLWrapperGLES& wrapper, TextureUnitTableGLES& units, GLuint texture, int dimension, int unit,
                  int samplerKind);
// Brings the device's texture units and fixed-function state back to their defaults and re-establishes
// the GL state cache for the current context.
void ResetDeviceState(GLWrapperGLES& wrapper, GLContextDefaultsGLES& context, TextureUnitTableGLES& units,
                      RenderStateGLES& renderState);
// The state-cache reset and the default state objects, which agree with what the reset sends to GL.
void InstallDefaultStates(GLWrapperGLES& wrapper, GLContextDefaultsGLES& context, RenderStateGLES& renderState);
void DeleteSharedSamplers(GLWrapperGLES& wrapper, TextureUnitTableGLES& units);
