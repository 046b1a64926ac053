#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/InternalCall.h"

namespace TessalyEngine
{
struct Color;
struct Ray;
struct Rect;
struct Vector3;
} // namespace TessalyEngine

// TessalyEngine.Camera
#define TESSALY_CAMERA_INTERNAL_CALLS(X)                                                                               \
    X(CameraGetAllCamerasArray, "TessalyEngine.Camera", "get_allCameras", "()", pravix::Object*())                     \
    X(CameraGetAllCamerasCount, "TessalyEngine.Camera", "get_allCamerasCount", "()", int32_t())                        \
    X(CameraGetClearFlags, "TessalyEngine.Camera", "get_clearFlags", "()", int32_t(pravix::Object*))                   \
    X(CameraGetCullingMask, "TessalyEngine.Camera", "get_cullingMask", "()", int32_t(pravix::Object*))                 \
    X(CameraGetCurrent, "TessalyEngine.Camera", "get_current", "()", pravix::Object*())                                \
    X(CameraGetDepth, "TessalyEngine.Camera", "get_depth", "()", float(pravix::Object*))                               \
    X(CameraGetEventMask, "TessalyEngine.Camera", "get_eventMask", "()", int32_t(pravix::Object*))                     \
    X(CameraGetFarClipPlane, "TessalyEngine.Camera", "get_farClipPlane", "()", float(pravix::Object*))                 \
    X(CameraGetFieldOfView, "TessalyEngine.Camera", "get_fieldOfView", "()", float(pravix::Object*))                   \
    X(CameraGetMain, "TessalyEngine.Camera", "get_main", "()", pravix::Object*())                                      \
    X(CameraGetNearClipPlane, "TessalyEngine.Camera", "get_nearClipPlane", "()", float(pravix::Object*))               \
    X(CameraGetOrthographic, "TessalyEngine.Camera", "get_orthographic", "()", bool(pravix::Object*))                  \
    X(CameraGetOrthographicSize, "TessalyEngine.Camera", "get_orthographicSize", "()", float(pravix::Object*))         \
    X(CameraGetPixelWidth, "TessalyEngine.Camera", "get_pixelWidth", "()", int32_t(pravix::Object*))                   \
    X(CameraGetTargetTexture, "TessalyEngine.Camera", "get_targetTexture", "()", pravix::Object*(pravix::Object*))     \
    X(CameraGetTransparencySortMode, "TessalyEngine.Camera", "get_transparencySortMode", "()",                         \
      int32_t(pravix::Object*))                                                                                        \
    X(CameraGetAllCameras, "TessalyEngine.Camera", "GetAllCameras", "(TessalyEngine.Camera[])",                        \
      int32_t(pravix::Object*))                                                                                        \
    X(CameraRaycastTry, "TessalyEngine.Camera", "INTERNAL_CALL_RaycastTry",                                            \
      "(TessalyEngine.Camera,TessalyEngine.Ray&,System.Single,System.Int32,TessalyEngine.QueryTriggerInteraction)",    \
      pravix::Object*(pravix::Object*, TessalyEngine::Ray*, float, int32_t, int32_t))                                  \
    X(CameraRaycastTry2D, "TessalyEngine.Camera", "INTERNAL_CALL_RaycastTry2D",                                        \
      "(TessalyEngine.Camera,TessalyEngine.Ray&,System.Single,System.Int32)",                                          \
      pravix::Object*(pravix::Object*, TessalyEngine::Ray*, float, int32_t))                                           \
    X(CameraScreenPointToRay, "TessalyEngine.Camera", "INTERNAL_CALL_ScreenPointToRay",                                \
      "(TessalyEngine.Camera,TessalyEngine.Vector3&,TessalyEngine.Ray&)",                                              \
      void(pravix::Object*, TessalyEngine::Vector3*, TessalyEngine::Ray*))                                             \
    X(CameraScreenToViewportPoint, "TessalyEngine.Camera", "INTERNAL_CALL_ScreenToViewportPoint",                      \
      "(TessalyEngine.Camera,TessalyEngine.Vector3&,TessalyEngine.Vector3&)",                                          \
      void(pravix::Object*, TessalyEngine::Vector3*, TessalyEngine::Vector3*))                                         \
    X(CameraScreenToWorldPoint, "TessalyEngine.Camera", "INTERNAL_CALL_ScreenToWorldPoint",                            \
      "(TessalyEngine.Camera,TessalyEngine.Vector3&,TessalyEngine.Vector3&)",                                          \
      void(pravix::Object*, TessalyEngine::Vector3*, TessalyEngine::Vector3*))                                         \
    X(CameraViewportToWorldPoint, "TessalyEngine.Camera", "INTERNAL_CALL_ViewportToWorldPoint",                        \
      "(TessalyEngine.Camera,TessalyEngine.Vector3&,TessalyEngine.Vector3&)",                                          \
      void(pravix::Object*, TessalyEngine::Vector3*, TessalyEngine::Vector3*))                                         \
    X(CameraWorldToScreenPoint, "TessalyEngine.Camera", "INTERNAL_CALL_WorldToScreenPoint",                            \
      "(TessalyEngine.Camera,TessalyEngine.Vector3&,TessalyEngine.Vector3&)",                                          \
      void(pravix::Object*, TessalyEngine::Vector3*, TessalyEngine::Vector3*))                                         \
    X(CameraWorldToViewportPoint, "TessalyEngine.Camera", "INTERNAL_CALL_WorldToViewportPoint",                        \
      "(TessalyEngine.Camera,TessalyEngine.Vector3&,TessalyEngine.Vector3&)",                                          \
      void(pravix::Object*, TessalyEngine::Vector3*, TessalyEngine::Vector3*))                                         \
    X(CameraGetPixelRect, "TessalyEngine.Camera", "INTERNAL_get_pixelRect", "(TessalyEngine.Rect&)",                   \
      void(pravix::Object*, TessalyEngine::Rect*))                                                                     \
    X(CameraGetRect, "TessalyEngine.Camera", "INTERNAL_get_rect", "(TessalyEngine.Rect&)",                             \
      void(pravix::Object*, TessalyEngine::Rect*))                                                                     \
    X(CameraSetBackgroundColor, "TessalyEngine.Camera", "INTERNAL_set_backgroundColor", "(TessalyEngine.Color&)",      \
      void(pravix::Object*, TessalyEngine::Color*))                                                                    \
    X(CameraSetRect, "TessalyEngine.Camera", "INTERNAL_set_rect", "(TessalyEngine.Rect&)",                             \
      void(pravix::Object*, TessalyEngine::Rect*))                                                                     \
    X(CameraSetClearFlags, "TessalyEngine.Camera", "set_clearFlags", "(TessalyEngine.CameraClearFlags)",               \
      void(pravix::Object*, int32_t))                                                                                  \
    X(CameraSetCullingMask, "TessalyEngine.Camera", "set_cullingMask", "(System.Int32)",                               \
      void(pravix::Object*, int32_t))                                                                                  \
    X(CameraSetDepth, "TessalyEngine.Camera", "set_depth", "(System.Single)", void(pravix::Object*, float))            \
    X(CameraSetEventMask, "TessalyEngine.Camera", "set_eventMask", "(System.Int32)", void(pravix::Object*, int32_t))   \
    X(CameraSetFarClipPlane, "TessalyEngine.Camera", "set_farClipPlane", "(System.Single)",                            \
      void(pravix::Object*, float))                                                                                    \
    X(CameraSetFieldOfView, "TessalyEngine.Camera", "set_fieldOfView", "(System.Single)",                              \
      void(pravix::Object*, float))                                                                                    \
    X(CameraSetNearClipPlane, "TessalyEngine.Camera", "set_nearClipPlane", "(System.Single)",                          \
      void(pravix::Object*, float))                                                                                    \
    X(CameraSetOrthographic, "TessalyEngine.Camera", "set_orthographic", "(System.Boolean)",                           \
      void(pravix::Object*, bool))                                                                                     \
    X(CameraSetOrthographicSize, "TessalyEngine.Camera", "set_orthographicSize", "(System.Single)",                    \
      void(pravix::Object*, float))                                                                                    \
    X(CameraSetTransparencySortMode, "TessalyEngine.Camera", "set_transparencySortMode",                               \
      "(TessalyEngine.TransparencySortMode)", void(pravix::Object*, int32_t))

namespace TessalyEngine::InternalCalls
{
TESSALY_CAMERA_INTERNAL_CALLS(TESSALY_DECLARE_INTERNAL_CALL_WRAPPER)
} // namespace TessalyEngine::InternalCalls
