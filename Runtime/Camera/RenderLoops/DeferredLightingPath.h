#pragma once
#include <cstdint>

#include "Runtime/Camera/RenderLoops/DeferredRenderLoop.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Math/Vector3.h"

class RenderLoopContext;
class RenderTexture;
struct CameraCullingOutput;

// The opaque objects of a deferred lighting camera: their normals first, the lights into the light
// buffer, then each object again reading it; the objects without a PREPASSBASE pass go into the forward
// list. Sorts the opaque list in place. Main thread, no jobs.
DeferredShadingResult RenderDeferredLighting(RenderLoopContext& context,
                                             dynamic_array<RenderObjectRecord>& opaqueObjects,
                                             dynamic_array<RenderObjectRecord>& forwardList,
                                             CameraCullingOutput& output, DeferredShadingOutputs& outputs);

// The deferred order, and for equal sort distances the canvas batch of the larger order first; equal in
// that too, neither goes first.
bool LegacyDeferredNodeLess(const DeferredSortInputs& inputs, int32_t a, int32_t b);

// The record's sub-shader for this path: its own, else the shader's first with a PREPASSBASE pass; -1
// for none.
int32_t PrePassSubShader(const RenderObjectRecord& record);

// What the normals pass hands on.
struct NormalsSpecPassResult
{
    RenderTexture* normals = nullptr;
    Vector3f receiverBoundsMin;
    Vector3f receiverBoundsMax;
    bool forwardReceiver = false;
};

// The PREPASSBASE passes of the sorted objects into the "Deferred NormalsSpec" target, with the stencil
// the lights test; the others go into the forward list. Normals null when the target cannot be made,
// with nothing drawn.
NormalsSpecPassResult RenderNormalsSpecPass(RenderLoopContext& context,
                                            const dynamic_array<RenderObjectRecord>& objects,
                                            const LayerStencilMap& layers,
                                            dynamic_array<RenderObjectRecord>& forwardList, GlobalShaderState& global);
// The PREPASSFINAL passes of the objects the normals pass drew, onto the camera target.
void RenderLegacyFinalPass(RenderLoopContext& context, const dynamic_array<RenderObjectRecord>& objects,
                           RenderTexture* lightBuffer, bool hdr, GlobalShaderState& global);
// The depth of the objects the normals pass drew, into a depth target of its own; null when it cannot
// be made.
RenderTexture* RenderBasePassDepth(RenderLoopContext& context, const dynamic_array<RenderObjectRecord>& objects,
                                   GlobalShaderState& global);

// Forgets the legacy deferred material found on first use; module clean-up.
void ClearLegacyDeferredMaterial();
