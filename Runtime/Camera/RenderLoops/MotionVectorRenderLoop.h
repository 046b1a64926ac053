#pragma once
#include <cstdint>

#include "Runtime/Camera/RenderLoops/RenderObjectRecord.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Jobs/JobGroupHandle.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/GlobalShaderState.h"

class Camera;
class RenderLoopContext;
class RenderNodeQueue;
class Shader;
class ShaderPass;
class SharedMaterialData;

// The screen-space motion of every pixel of a camera, into a two-channel texture the shaders read as
// "_CameraMotionVectorsTexture": the camera's own motion from the depth buffer under one quad, then the
// objects that moved or always draw their motion, each with a motion-vector pass. Main thread; the
// object draws go through the device's asynchronous commands.

// One object drawn into the motion-vector texture.
struct MotionVectorEntry
{
    SharedMaterialData* material;
    Shader* shader;
    ShaderPass* pass;
    int32_t passIndex;
    // Into the loop's copy of the opaque list.
    int32_t recordIndex;
    Matrix4x4f previousViewProjection;
    Matrix4x4f previousWorld;
    Matrix4x4f nonJitteredViewProjection;
};

// The objects of one camera's motion-vector pass, shared read-only by its chunks.
class MotionVectorRenderLoop : public GfxDeviceAsyncCommand::Arg
{
public:
    // Under "TempJobAlloc" with a count of 1, adopting the caller's reference on the material data; null
    // when memory runs out.
    static MotionVectorRenderLoop* Create(RenderLoopContext& context, SharedMaterialData* materialData);

    // Not a counted reference: the loop lives within the context's render.
    RenderLoopContext* context = nullptr;
    dynamic_array<RenderObjectRecord> objects{kMemTempJobAlloc};
    dynamic_array<MotionVectorEntry> entries{kMemTempJobAlloc};
    // The motion-vector material's data, which entries without a pass of their own draw with.
    SharedMaterialData* materialData = nullptr;

protected:
    MotionVectorRenderLoop() = default;
    // Drops the material data's reference.
    ~MotionVectorRenderLoop() override;
};

class MotionVectorRenderLoopScratch : public GfxDeviceAsyncCommand::ArgScratch
{
public:
    // Under "TempJobAlloc", holding a reference on the context; null when memory runs out.
    static MotionVectorRenderLoopScratch* Create(RenderLoopContext& context, const GlobalShaderState& passState);
    // Drops the context's reference.
    void AfterJobRan() override;

    GlobalShaderState passState{kMemTempJobAlloc};
    RenderLoopContext* context = nullptr;
    uint32_t first = 0;
    uint32_t end = 0;

protected:
    MotionVectorRenderLoopScratch() = default;
    ~MotionVectorRenderLoopScratch() override = default;
};

// The camera's motion vectors, when it asks for them with its depth texture, into target slot 15. Any
// missing piece leaves the slot empty and the texture name unchanged.
void RenderMotionVectors(RenderLoopContext& context);

// The graphics settings' motion-vector shader is there and runs, and the device renders its format.
bool IsMotionVectorsSupported();

// The camera's projection as the executing device takes it, times its world-to-camera matrix.
Matrix4x4f ComputeNonJitteredViewProjection(const Camera& camera);

// The draw order of the entries: the nodes' sorting keys, the render queues, the coarse distances, the
// batch keys (larger first), the distances (nearer first), the canvas orders (larger first), then the
// list order.
struct MotionVectorLess
{
    const RenderObjectRecord* objects;
    const RenderNodeQueue* nodes;
    bool operator()(const MotionVectorEntry& a, const MotionVectorEntry& b) const;
};

// Draws the sorted entries in chunks, one per job worker, once the sort fence is done.
void ExecuteMotionVectorLoop(MotionVectorRenderLoop& loop, JobGroupHandle& sortFence);
