#pragma once
#include <cstddef>

class BaseRenderer;
class Camera;
class Matrix4x4f;

// Turns a camera's visible particle renderers into geometry jobs writing one shared chunk of the
// device's dynamic buffer, and stores in each renderer where its quads are. A renderer already prepared
// for this camera and view in this frame keeps its geometry; one without particles schedules nothing.
// When the device draws no quads, one shared 16-bit quad index list serves every renderer. Main thread,
// after the simulation jobs (it synchronizes them); the geometry is written when it returns.
void PrepareParticleRenderers(BaseRenderer* const* renderers, size_t count, Camera* camera, const Matrix4x4f& view);
