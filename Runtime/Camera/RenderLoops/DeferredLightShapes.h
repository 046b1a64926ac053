#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Matrix4x4.h"

class Camera;
class GfxDevice;
class GlobalShaderState;
class Mesh;
struct VisibleLight;
namespace Glintwork
{
class SubProgram;
}

// How the light volumes are found among the built-in resources; start-up hands the look-up over.
using LightVolumeMeshLookup = Mesh* (*)(const char* name);
void SetLightVolumeMeshLookup(LightVolumeMeshLookup lookup);
LightVolumeMeshLookup GetLightVolumeMeshLookup();

// Finds the volume meshes once; a missing one is looked for again on the next call.
void LoadLightVolumeMeshes();

// The light's volume, or its screen rectangle for a directional light and one drawn as a quad, with the
// applied pass's vertex program. A volume whose mesh is missing draws nothing.
void DrawLightShape(GfxDevice& device, const Camera& camera, const VisibleLight& light,
                    const Matrix4x4f& lightLocalToWorld, bool asQuad, const Glintwork::SubProgram* vertex);
// A rectangle in viewport units under the unit orthographic projection, each corner carrying in its
// normal the view-space point it covers at the depth.
void DrawViewportQuad(GfxDevice& device, const Camera& camera, const Glintwork::SubProgram* vertex, float x, float y,
                      float width, float height, float depth);

// Marks in stencil bit 4 the pixels whose surface lies inside the volume drawn next: the stencil-write
// pass with colour writes off and inverting on every depth-failing face. Returns its vertex program.
const Glintwork::SubProgram* BeginStencilVolumeMark(GfxDevice& device, GlobalShaderState& global, uint32_t layerBits,
                                                    uint32_t referenceBase);
void EndStencilVolumeMark(GfxDevice& device);
