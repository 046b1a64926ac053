#include "managed/engine/Camera.h"
#include "managed/engine/EngineClass.h"

#include "Platform/Pravix/Cast.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/InternalCalls/CameraCalls.h"

ENGINE_CLASS(Camera, TessalyEngine::Behaviour) {}

namespace TessalyEngine
{
namespace
{
using CameraArray = pravix::Array<pravix::Ref<Camera>>;

void Fire(CameraCallback* callback, Camera* camera)
{
    if (callback != nullptr)
        callback->Invoke(camera);
}
} // namespace

float Camera::GetFieldOfView()
{
    return InternalCalls::CameraGetFieldOfView(this);
}

void Camera::SetFieldOfView(float degrees)
{
    InternalCalls::CameraSetFieldOfView(this, degrees);
}

float Camera::GetNearClipPlane()
{
    return InternalCalls::CameraGetNearClipPlane(this);
}

void Camera::SetNearClipPlane(float distance)
{
    InternalCalls::CameraSetNearClipPlane(this, distance);
}

float Camera::GetFarClipPlane()
{
    return InternalCalls::CameraGetFarClipPlane(this);
}

void Camera::SetFarClipPlane(float distance)
{
    InternalCalls::CameraSetFarClipPlane(this, distance);
}

float Camera::GetOrthographicSize()
{
    return InternalCalls::CameraGetOrthographicSize(this);
}

void Camera::SetOrthographicSize(float halfHeight)
{
    InternalCalls::CameraSetOrthographicSize(this, halfHeight);
}

bool Camera::GetOrthographic()
{
    return InternalCalls::CameraGetOrthographic(this);
}

void Camera::SetOrthographic(bool orthographic)
{
    InternalCalls::CameraSetOrthographic(this, orthographic);
}

TransparencySortMode Camera::GetTransparencySortMode()
{
    return static_cast<TransparencySortMode>(InternalCalls::CameraGetTransparencySortMode(this));
}

void Camera::SetTransparencySortMode(TransparencySortMode mode)
{
    InternalCalls::CameraSetTransparencySortMode(this, mode);
}

float Camera::GetDepth()
{
    return InternalCalls::CameraGetDepth(this);
}

void Camera::SetDepth(float depth)
{
    InternalCalls::CameraSetDepth(this, depth);
}

int32_t Camera::GetCullingMask()
{
    return InternalCalls::CameraGetCullingMask(this);
}

void Camera::SetCullingMask(int32_t mask)
{
    InternalCalls::CameraSetCullingMask(this, mask);
}

int32_t Camera::GetEventMask()
{
    return InternalCalls::CameraGetEventMask(this);
}

void Camera::SetEventMask(int32_t mask)
{
    InternalCalls::CameraSetEventMask(this, mask);
}

CameraClearFlags Camera::GetClearFlags()
{
    return static_cast<CameraClearFlags>(InternalCalls::CameraGetClearFlags(this));
}

void Camera::SetClearFlags(CameraClearFlags flags)
{
    InternalCalls::CameraSetClearFlags(this, flags);
}

void Camera::SetBackgroundColor(Color color)
{
    InternalCalls::CameraSetBackgroundColor(this, &color);
}

Rect Camera::GetRect()
{
    Rect rect;
    InternalCalls::CameraGetRect(this, &rect);
    return rect;
}

void Camera::SetRect(Rect rect)
{
    InternalCalls::CameraSetRect(this, &rect);
}

Rect Camera::GetPixelRect()
{
    Rect rect;
    InternalCalls::CameraGetPixelRect(this, &rect);
    return rect;
}

int32_t Camera::GetPixelWidth()
{
    return InternalCalls::CameraGetPixelWidth(this);
}

Object* Camera::GetTargetTexture()
{
    return static_cast<Object*>(InternalCalls::CameraGetTargetTexture(this));
}

Vector3 Camera::WorldToScreenPoint(Vector3 position)
{
    Vector3 result;
    InternalCalls::CameraWorldToScreenPoint(this, &position, &result);
    return result;
}

Vector3 Camera::WorldToViewportPoint(Vector3 position)
{
    Vector3 result;
    InternalCalls::CameraWorldToViewportPoint(this, &position, &result);
    return result;
}

Vector3 Camera::ViewportToWorldPoint(Vector3 position)
{
    Vector3 result;
    InternalCalls::CameraViewportToWorldPoint(this, &position, &result);
    return result;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 position)
{
    Vector3 result;
    InternalCalls::CameraScreenToWorldPoint(this, &position, &result);
    return result;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 position)
{
    Vector3 result;
    InternalCalls::CameraScreenToViewportPoint(this, &position, &result);
    return result;
}

Ray Camera::ScreenPointToRay(Vector3 position)
{
    Ray result;
    InternalCalls::CameraScreenPointToRay(this, &position, &result);
    return result;
}

GameObject* Camera::RaycastTry(Ray ray, float distance, int32_t layerMask)
{
    // Trigger interaction 0: the physics settings decide.
    return static_cast<GameObject*>(InternalCalls::CameraRaycastTry(this, &ray, distance, layerMask, 0));
}

GameObject* Camera::RaycastTry2D(Ray ray, float distance, int32_t layerMask)
{
    return static_cast<GameObject*>(InternalCalls::CameraRaycastTry2D(this, &ray, distance, layerMask));
}

Camera* Camera::GetMain()
{
    return static_cast<Camera*>(InternalCalls::CameraGetMain());
}

Camera* Camera::GetCurrent()
{
    return static_cast<Camera*>(InternalCalls::CameraGetCurrent());
}

CameraArray* Camera::GetAllCameras()
{
    return pravix::Cast<CameraArray>(InternalCalls::CameraGetAllCamerasArray());
}

int32_t Camera::GetAllCamerasCount()
{
    return InternalCalls::CameraGetAllCamerasCount();
}

int32_t Camera::GetAllCameras(CameraArray* cameras)
{
    return InternalCalls::CameraGetAllCameras(cameras);
}

void Camera::FireOnPreCull(Camera* camera)
{
    Fire(onPreCull, camera);
}

void Camera::FireOnPreRender(Camera* camera)
{
    Fire(onPreRender, camera);
}

void Camera::FireOnPostRender(Camera* camera)
{
    Fire(onPostRender, camera);
}
} // namespace TessalyEngine
