#pragma once
#include <cstdint>

#include "Runtime/Camera/Culling/CameraCullingParameters.h"
#include "Runtime/Camera/RenderLoops/RenderObjectRecord.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Containers/SharedObjectFreeList.h"
#include "Runtime/Core/Containers/ThreadSharedObject.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/GfxDevice/RenderStateDescs.h"

class Camera;
class CameraRenderLoop;
class Shader;
class RenderNodeQueue;
class SharedRendererScene;

// What every loop of one camera render reads about the camera and its culling result, copied so that
// jobs and commands replayed later can still read it after the culling output is gone. Reference
// counted: the camera's holder keeps one, every draw chunk's scratch one more; the last to drop it gives
// it back to the contexts' free list. Written on the main thread only, before the loops run and between
// them.
class RenderLoopContext : public ThreadSharedObject
{
public:
    // A count of 1 that the holder adopts; takes a reference on the scene. Null when memory runs out.
    static RenderLoopContext* Create(Camera& camera, SharedRendererScene& scene, CameraRenderLoop& holder);

    Camera* camera = nullptr;
    CameraCullingParameters cullingParameters;
    Matrix4x4f worldToCamera = Matrix4x4f::identity;
    RectInt viewport = {};
    Vector3f cameraPosition = Vector3f(0.0f, 0.0f, 0.0f);
    // Sort distances are view-space depths rather than squared distances to the camera.
    bool orthographicSort = false;
    bool hasReplacementShader = false;
    // The culling output's replacement: every drawn slot takes a sub-shader of this shader, chosen by the
    // tag (-1: the first); null and -1 without one.
    Shader* replacementShader = nullptr;
    int32_t replacementTag = -1;
    SharedRendererScene* scene = nullptr;
    RenderNodeQueue* visibleNodes = nullptr;
    RenderNodeQueue* commandBufferNodes = nullptr;
    dynamic_array<RenderObjectRecord> opaqueObjects{kMemRenderer};
    dynamic_array<RenderObjectRecord> transparentObjects{kMemRenderer};
    CameraRenderLoop* renderLoop = nullptr;

protected:
    RenderLoopContext() = default;
    ~RenderLoopContext() override = default;
    // Drops the scene's reference and goes back to the free list, its arrays emptied.
    void LastReferenceDropped(MemLabel label) override;

private:
    friend class SharedObjectFreeList<RenderLoopContext>;
};
