#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/Color.h"
#include "managed/engine/Ray.h"
#include "managed/engine/Rect.h"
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
// Settings. Setters store what they are given; the depth re-sorts the camera in the camera list.
float CameraGetFieldOfView(pravix::Object* self);
void CameraSetFieldOfView(pravix::Object* self, float degrees);
float CameraGetNearClipPlane(pravix::Object* self);
void CameraSetNearClipPlane(pravix::Object* self, float distance);
float CameraGetFarClipPlane(pravix::Object* self);
void CameraSetFarClipPlane(pravix::Object* self, float distance);
float CameraGetOrthographicSize(pravix::Object* self);
void CameraSetOrthographicSize(pravix::Object* self, float halfHeight);
bool CameraGetOrthographic(pravix::Object* self);
void CameraSetOrthographic(pravix::Object* self, bool orthographic);
int32_t CameraGetTransparencySortMode(pravix::Object* self);
void CameraSetTransparencySortMode(pravix::Object* self, int32_t mode);
float CameraGetDepth(pravix::Object* self);
void CameraSetDepth(pravix::Object* self, float depth);
int32_t CameraGetCullingMask(pravix::Object* self);
void CameraSetCullingMask(pravix::Object* self, int32_t mask);
int32_t CameraGetEventMask(pravix::Object* self);
void CameraSetEventMask(pravix::Object* self, int32_t mask);
int32_t CameraGetClearFlags(pravix::Object* self);
void CameraSetClearFlags(pravix::Object* self, int32_t flags);
void CameraSetBackgroundColor(pravix::Object* self, TessalyEngine::Color* color);
// The normalized viewport rectangle.
void CameraGetRect(pravix::Object* self, TessalyEngine::Rect* rect);
void CameraSetRect(pravix::Object* self, TessalyEngine::Rect* rect);
void CameraGetPixelRect(pravix::Object* self, TessalyEngine::Rect* rect);
// Null when the camera renders to the screen.
pravix::Object* CameraGetTargetTexture(pravix::Object* self);
// The pixel rectangle's width in whole pixels.
int32_t CameraGetPixelWidth(pravix::Object* self);

// The camera list as scripts see it: the camera rendering now, and every listed camera, on-screen ones
// first, each list in depth order; a listed camera that no longer exists is null.
pravix::Object* CameraGetCurrent();
// The first enabled camera on an active game object tagged "MainCamera"; null when there is none.
pravix::Object* CameraGetMain();
int32_t CameraGetAllCamerasCount();
pravix::Object* CameraGetAllCamerasArray();
// Fills the caller's array and answers the count; an array too short for the cameras raises
// ArgumentException and is left as it was.
int32_t CameraGetAllCameras(pravix::Object* cameras);

// The game object the ray hits first within the distance, through the 3D or 2D physics module; null
// without the module, for a distance under the float epsilon or a zero direction. The layers are the
// camera's culling and event masks less "Ignore Raycast": the mask argument is not used.
pravix::Object* CameraRaycastTry(pravix::Object* self, TessalyEngine::Ray* ray, float distance, int32_t layerMask,
                                 int32_t queryTriggerInteraction);
pravix::Object* CameraRaycastTry2D(pravix::Object* self, TessalyEngine::Ray* ray, float distance, int32_t layerMask);
