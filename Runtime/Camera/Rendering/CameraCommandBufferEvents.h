#pragma once
#include "Runtime/Camera/CameraEvent.h"

class Camera;
class RenderNodeQueue;

// Prepares, then executes, the camera's command buffers of one event with the global pass state; the
// render nodes their draws need go into the queue. Main thread.
void RunCameraEvent(Camera& camera, CameraEvent event, RenderNodeQueue& queue);
// The same into the command-buffer nodes of the render in progress, or into a queue of its own when
// the camera has no render-loop context.
void RunCameraEvent(Camera& camera, CameraEvent event);
