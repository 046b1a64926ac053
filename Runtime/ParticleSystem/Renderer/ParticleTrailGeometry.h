#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector3.h"

class ParticleBuffer;
struct ParticleSharedData;

// The only vertex trails are drawn with: world position, colour, u along the trail and v across it.
struct ParticleTrailVertex
{
    Vector3f position;
    ColorRGBA32 color;
    float u, v;
};
static_assert(sizeof(ParticleTrailVertex) == 24);

// What one renderer's trails for one camera are built from.
struct ParticleTrailJobData
{
    // The shared particles and modules; the job holds one reference.
    ParticleSharedData* shared = nullptr;
    // World-to-camera when the histories are in world space and the particles are not, else
    // simulation-to-camera.
    Matrix4x4f trailToCamera;
    Matrix4x4f cameraToWorld;
    Matrix4x4f simulationToWorld;
    Vector3f systemScale = Vector3f(1, 1, 1);
    bool sizeAffectsWidth = true;
    bool inheritParticleColor = true;
    bool meshRenderMode = false;
    bool convertToWorldSpace = false;
};

// Two vertices per point of every particle's trail, the particle itself counting as the newest point,
// and two more that join consecutive ribbons into one strip.
size_t CountParticleTrailVertices(const ParticleBuffer& particles);

// Writes every particle's ribbon as one triangle strip, CountParticleTrailVertices vertices, facing the
// camera. Any thread; reads only the job's data.
void WriteParticleTrailVertices(ParticleTrailVertex* output, const ParticleTrailJobData& job);
