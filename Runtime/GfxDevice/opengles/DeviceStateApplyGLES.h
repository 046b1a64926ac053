#pragma once
#include <GLES3/gl3.h>

#include <cstdint>

#include "Runtime/GfxDevice/opengles/GLWrapperGLES.h"

class GlslGpuProgramGLES;
class GpuProgramParameters;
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

// The built-in matrices each draw may have to upload again: world, view (which changes world-view too)
// and projection. All are set when a program is applied, so every built-in matrix is uploaded again
// before the next draw.
enum MatrixDirtyBitsGLES : uint32_t
{
    kMatrixDirtyWorld = 1,
    kMatrixDirtyView = 2,
    kMatrixDirtyProjection = 4,
    kMatrixDirtyAll = 7,
};

// The OpenGL ES device's per-draw state: what the draw path applies before each draw. Device thread only.
struct DeviceStateGLES
{
    GlslGpuProgramGLES* program = nullptr;
    const GpuProgramParameters* parameters = nullptr;
    uint32_t matrixDirty = kMatrixDirtyAll;
};

// The sampler kind each texture unit was given, and the shared samplers made. The units' textures and
// the active unit are the wrapper's to remember: its cache sees every bind the device makes.
struct TextureUnitTableGLES
{
    int32_t samplerKinds[kGLMaxTextureUnits];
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
