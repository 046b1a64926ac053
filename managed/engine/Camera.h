#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Delegate.h"
#include "managed/engine/Behaviour.h"
#include "managed/engine/Color.h"
#include "managed/engine/Ray.h"
#include "managed/engine/Rect.h"
#include "managed/engine/Vector3.h"

namespace TessalyEngine
{
// TessalyEngine.CameraClearFlags.
enum CameraClearFlags : int32_t
{
    kCameraClearSkybox = 1,
    kCameraClearSolidColor = 2,
    kCameraClearDepth = 3,
    kCameraClearNothing = 4,
};

// TessalyEngine.TransparencySortMode.
enum TransparencySortMode : int32_t
{
    kTransparencySortModeDefault = 0,
    kTransparencySortModePerspective = 1,
    kTransparencySortModeOrthographic = 2,
};

class Camera;
// TessalyEngine.Camera/CameraCallback.
using CameraCallback = pravix::Delegate<void(Camera*)>;

// TessalyEngine.Camera: the scripts' handle on the engine's camera component. Settings and conversions
// are internal calls; the engine fires the three static callbacks around culling and rendering.
class Camera : public Behaviour
{
    PRAVIX_OBJECT(Camera, Behaviour)
public:
    Camera() = default;

    float GetFieldOfView();
    void SetFieldOfView(float degrees);
    float GetNearClipPlane();
    void SetNearClipPlane(float distance);
    float GetFarClipPlane();
    void SetFarClipPlane(float distance);
    // Half the height of the orthographic view volume.
    float GetOrthographicSize();
    void SetOrthographicSize(float halfHeight);
    bool GetOrthographic();
    void SetOrthographic(bool orthographic);
    TransparencySortMode GetTransparencySortMode();
    void SetTransparencySortMode(TransparencySortMode mode);
    float GetDepth();
    void SetDepth(float depth);
    int32_t GetCullingMask();
    void SetCullingMask(int32_t mask);
    // The layers that receive mouse events through this camera.
    int32_t GetEventMask();
    void SetEventMask(int32_t mask);
    CameraClearFlags GetClearFlags();
    void SetClearFlags(CameraClearFlags flags);
    void SetBackgroundColor(Color color);
    // The normalized viewport rectangle.
    Rect GetRect();
    void SetRect(Rect rect);
    Rect GetPixelRect();
    int32_t GetPixelWidth();
    // Null when the camera renders to the screen.
    Object* GetTargetTexture();

    Vector3 WorldToScreenPoint(Vector3 position);
    Vector3 WorldToViewportPoint(Vector3 position);
    Vector3 ViewportToWorldPoint(Vector3 position);
    Vector3 ScreenToWorldPoint(Vector3 position);
    Vector3 ScreenToViewportPoint(Vector3 position);
    // The screen point's z is not used.
    Ray ScreenPointToRay(Vector3 position);

    // The game object hit first within the distance on the layers that take mouse events through this
    // camera; the layer mask is not used. Null without physics.
    GameObject* RaycastTry(Ray ray, float distance, int32_t layerMask);
    GameObject* RaycastTry2D(Ray ray, float distance, int32_t layerMask);

    static Camera* GetMain();
    static Camera* GetCurrent();
    // Screen cameras first, then render-texture cameras, each in depth order.
    static pravix::Array<pravix::Ref<Camera>>* GetAllCameras();
    static int32_t GetAllCamerasCount();
    // Fills the array from the front, nulls after the cameras; ArgumentException when it is too short.
    static int32_t GetAllCameras(pravix::Array<pravix::Ref<Camera>>* cameras);

    // Called by the engine with the camera concerned.
    PRAVIX_STATIC_MESSAGE(void, FireOnPreCull, Camera* camera);
    PRAVIX_STATIC_MESSAGE(void, FireOnPreRender, Camera* camera);
    PRAVIX_STATIC_MESSAGE(void, FireOnPostRender, Camera* camera);

    static inline pravix::Ref<CameraCallback> onPreCull;
    static inline pravix::Ref<CameraCallback> onPreRender;
    static inline pravix::Ref<CameraCallback> onPostRender;
};
} // namespace TessalyEngine
