#pragma once
#include <cstdint>

struct CameraCullingOutput;
struct LightCullingView;
struct VisibleLightList;

// The light provider of particle lights: for each visible particle renderer of the cull whose system has
// its lights module enabled, the module's visible lights of the pass's type join the camera's list.
void ParticleLightRenderPass(const LightCullingView& view, CameraCullingOutput& output, VisibleLightList& list,
                             uint64_t* count, int32_t lightType);
