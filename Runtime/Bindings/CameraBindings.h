#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/Ray.h"
#include "managed/engine/Vector3.h"

// The native side of TessalyEngine.Camera's conversions between world, screen and viewport space. Every
// call raises the empty null-reference exception for a null or destroyed receiver.

void CameraWorldToScreenPoint(pravix::Object* self, TessalyEngine::Vector3* position, TessalyEngine::Vector3* result);
void CameraWorldToViewportPoint(pravix::Object* self, TessalyEngine::Vector3* position, TessalyEngine::Vector3* result);
void CameraViewportToWorldPoint(pravix::Object* self, TessalyEngine::Vector3* position, TessalyEngine::Vector3* result);
void CameraScreenToWorldPoint(pravix::Object* self, TessalyEngine::Vector3* position, TessalyEngine::Vector3* result);
void CameraScreenToViewportPoint(pravix::Object* self, TessalyEngine::Vector3* position,
                                 TessalyEngine::Vector3* result);
void CameraScreenPointToRay(pravix::Object* self, TessalyEngine::Vector3* position, TessalyEngine::Ray* result);
// The pixel rectangle's width in whole pixels.
int32_t CameraGetPixelWidth(pravix::Object* self);

// The camera list as scripts see it: the camera rendering now, and every listed camera, on-screen ones
// first, each list in depth order; a listed camera that no longer exists is null.
pravix::Object* CameraGetCurrent();
int32_t CameraGetAllCamerasCount();
pravix::Object* CameraGetAllCamerasArray();
// Fills the caller's array and answers the count; an array too short for the cameras raises
// ArgumentException and is left as it was.
int32_t CameraGetAllCameras(pravix::Object* cameras);
