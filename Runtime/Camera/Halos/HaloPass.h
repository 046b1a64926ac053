#pragma once
#include <cstdint>

#include "Runtime/Camera/Halos/HaloGeometryJob.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/GfxDevice/GeometryJobs.h"

class Camera;
class GfxDevice;

// The halos one camera keeps, packed for the device's geometry jobs in one block that the jobs' clean-up
// frees: the set is the header (its jobs one descriptor per chunk, its shared data the chunks).
struct HaloJobBlock
{
    DynamicGeometryJobSet set;
    int32_t chunkCount;
    int32_t vertexCount;
};

// Culls the list for a camera (in front of it by at least a halo's size, on a layer of its mask) and
// packs the kept halos 64 to a chunk. The fence is taken once a halo is kept, so a pass that keeps none
// holds none; null then.
HaloJobBlock* PackHaloJobs(GfxDevice& device, const HaloList& list, const Matrix4x4f& worldToCamera,
                           uint32_t cullingMask, const Vector3f& cameraPosition);
// The clean-up of the block's jobs; the set is the block's first member.
void FreeHaloJobBlock(void* set);

// Draws the list's halos for the camera as one strip with the graphics settings' halo shader.
void RenderHaloPass(Camera& camera, const Matrix4x4f& worldToCamera, const Vector3f& cameraPosition);

// Forgets the halo material found on the first halo pass; module clean-up, before the objects go.
void ClearHaloMaterial();
