#pragma once
#include "Runtime/Camera/Camera.h"

class CameraRenderLoop;
class RenderLoopContext;
struct CameraCullingOutput;

// Sorts the camera's visible nodes into its context's opaque and transparent lists and runs the loops
// that draw them, opaque first. The holder's context must have been created for this render. Main thread.
void DispatchRenderLoops(CameraRenderLoop& holder, RenderingPath path, CameraCullingOutput& output);

// One record per drawable material slot of the visible nodes, split by render queue; nodes that only
// cast shadows are in neither list.
void BuildRenderObjectLists(RenderLoopContext& context);

// The device's projection and view become the camera's.
void SetCameraViewProjection(Camera& camera);

// One stage of the camera's image filters into the target (null: the back buffer). A camera that drew
// straight into its own target first grabs its image for the stage's chain; after the after-opaque
// chain the camera draws on where the chain left the image.
void RenderImageFilterStage(Camera& camera, RenderTexture* target, CameraRenderLoop::ImageFilterStage stage);
