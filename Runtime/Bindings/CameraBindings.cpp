#include "Runtime/Bindings/CameraBindings.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraList.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Containers/ThreadScratch.h"
#include "Runtime/Core/Modules/IPhysics2D.h"
#include "Runtime/Core/Modules/IRaycast.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Pravix/ManagedExceptions.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "Runtime/Scripting/ScriptingManager.h"

namespace camerabindingdetail
{
static_assert(sizeof(Vector3f) == sizeof(TessalyEngine::Vector3) && sizeof(Ray) == sizeof(TessalyEngine::Ray));

Camera& CameraReceiver(pravix::Object*& self)
{
    return *NativeObjectOrThrow<Camera>(&self);
}

Vector3f NativeVector(const TessalyEngine::Vector3& v)
{
    return Vector3f(v.x, v.y, v.z);
}

void WriteOut(const Rectf& r, TessalyEngine::Rect* out)
{
    out->x = r.x;
    out->y = r.y;
    out->width = r.width;
    out->height = r.height;
}

void WriteOut(const Vector3f& v, TessalyEngine::Vector3* out)
{
    *out = TessalyEngine::Vector3(v.x, v.y, v.z);
}

void ListedCameras(dynamic_array<Camera*>& cameras)
{
    cameras.clear();
    if (const CameraList* list = CameraListInstance())
        list->GetAllCameras(cameras);
}

// The length is checked first, so a short array is left untouched.
void WriteCameras(ManagedObjectPtr array, const dynamic_array<Camera*>& cameras)
{
    const int32_t length = ManagedArrayLength(array);
    for (int32_t i = 0; i < length; i++)
    {
        Camera* camera = static_cast<size_t>(i) < cameras.size() ? cameras[i] : nullptr;
        ManagedArraySetReference(array, i, GetOrCreateManagedWrapper(camera));
    }
}
constexpr float kFloatEpsilon = 1.1920929e-7f;
constexpr float kMinimumDirectionLength = 1e-5f;
constexpr uint32_t kIgnoreRaycastLayerBit = 1u << 2;

// The ray with a unit direction; false for a direction too short to normalise.
bool UnitRay(const TessalyEngine::Ray& ray, Ray& unit)
{
    const Vector3f direction = NativeVector(ray.direction);
    const float length = Magnitude(direction);
    if (!(length > kMinimumDirectionLength))
        return false;
    unit.origin = NativeVector(ray.origin);
    unit.direction = direction / length;
    return true;
}

int32_t EventRaycastMask(const Camera& camera)
{
    return static_cast<int32_t>(camera.m_CullingMask.m_Bits & static_cast<uint32_t>(camera.m_EventMask) &
                                ~kIgnoreRaycastLayerBit);
}
} // namespace camerabindingdetail

using namespace camerabindingdetail;

void CameraWorldToScreenPoint(pravix::Object* self, TessalyEngine::Vector3* position, TessalyEngine::Vector3* result)
{
    WriteOut(CameraReceiver(self).WorldToScreenPoint(NativeVector(*position)), result);
}

void CameraWorldToViewportPoint(pravix::Object* self, TessalyEngine::Vector3* position, TessalyEngine::Vector3* result)
{
    WriteOut(CameraReceiver(self).WorldToViewportPoint(NativeVector(*position)), result);
}

void CameraViewportToWorldPoint(pravix::Object* self, TessalyEngine::Vector3* position, TessalyEngine::Vector3* result)
{
    WriteOut(CameraReceiver(self).ViewportToWorldPoint(NativeVector(*position)), result);
}

void CameraScreenToWorldPoint(pravix::Object* self, TessalyEngine::Vector3* position, TessalyEngine::Vector3* result)
{
    WriteOut(CameraReceiver(self).ScreenToWorldPoint(NativeVector(*position)), result);
}

void CameraScreenToViewportPoint(pravix::Object* self, TessalyEngine::Vector3* position, TessalyEngine::Vector3* result)
{
    WriteOut(CameraReceiver(self).ScreenToViewportPoint(NativeVector(*position)), result);
}

void CameraScreenPointToRay(pravix::Object* self, TessalyEngine::Vector3* position, TessalyEngine::Ray* result)
{
    const Ray ray = CameraReceiver(self).ScreenPointToRay(Vector3f(position->x, position->y, 0.0f));
    WriteOut(ray.origin, &result->origin);
    WriteOut(ray.direction, &result->direction);
}

float CameraGetFieldOfView(pravix::Object* self)
{
    return CameraReceiver(self).GetFieldOfView();
}

void CameraSetFieldOfView(pravix::Object* self, float degrees)
{
    CameraReceiver(self).SetFieldOfView(degrees);
}

float CameraGetNearClipPlane(pravix::Object* self)
{
    return CameraReceiver(self).GetNear();
}

void CameraSetNearClipPlane(pravix::Object* self, float distance)
{
    CameraReceiver(self).SetNear(distance);
}

float CameraGetFarClipPlane(pravix::Object* self)
{
    return CameraReceiver(self).GetFar();
}

void CameraSetFarClipPlane(pravix::Object* self, float distance)
{
    CameraReceiver(self).SetFar(distance);
}

float CameraGetOrthographicSize(pravix::Object* self)
{
    return CameraReceiver(self).GetOrthographicSize();
}

void CameraSetOrthographicSize(pravix::Object* self, float halfHeight)
{
    CameraReceiver(self).SetOrthographicSize(halfHeight);
}

bool CameraGetOrthographic(pravix::Object* self)
{
    return CameraReceiver(self).GetOrthographic();
}

void CameraSetOrthographic(pravix::Object* self, bool orthographic)
{
    CameraReceiver(self).SetOrthographic(orthographic);
}

int32_t CameraGetTransparencySortMode(pravix::Object* self)
{
    return CameraReceiver(self).m_TransparencySortMode;
}

// Stored as given: the sort reads it when it next runs.
void CameraSetTransparencySortMode(pravix::Object* self, int32_t mode)
{
    CameraReceiver(self).m_TransparencySortMode = static_cast<TransparencySortMode>(mode);
}

float CameraGetDepth(pravix::Object* self)
{
    return CameraReceiver(self).GetDepth();
}

void CameraSetDepth(pravix::Object* self, float depth)
{
    CameraReceiver(self).SetDepth(depth);
}

int32_t CameraGetCullingMask(pravix::Object* self)
{
    return static_cast<int32_t>(CameraReceiver(self).m_CullingMask.m_Bits);
}

void CameraSetCullingMask(pravix::Object* self, int32_t mask)
{
    CameraReceiver(self).m_CullingMask.m_Bits = static_cast<uint32_t>(mask);
}

int32_t CameraGetEventMask(pravix::Object* self)
{
    return CameraReceiver(self).m_EventMask;
}

void CameraSetEventMask(pravix::Object* self, int32_t mask)
{
    CameraReceiver(self).m_EventMask = mask;
}

int32_t CameraGetClearFlags(pravix::Object* self)
{
    return static_cast<int32_t>(CameraReceiver(self).m_ClearFlags);
}

void CameraSetClearFlags(pravix::Object* self, int32_t flags)
{
    CameraReceiver(self).m_ClearFlags = static_cast<uint32_t>(flags);
}

void CameraSetBackgroundColor(pravix::Object* self, TessalyEngine::Color* color)
{
    CameraReceiver(self).m_BackGroundColor = ColorRGBAf(color->r, color->g, color->b, color->a);
}

void CameraGetRect(pravix::Object* self, TessalyEngine::Rect* rect)
{
    WriteOut(CameraReceiver(self).GetNormalizedViewportRect(), rect);
}

void CameraSetRect(pravix::Object* self, TessalyEngine::Rect* rect)
{
    CameraReceiver(self).SetNormalizedViewportRect(Rectf(rect->x, rect->y, rect->width, rect->height));
}

void CameraGetPixelRect(pravix::Object* self, TessalyEngine::Rect* rect)
{
    WriteOut(CameraReceiver(self).ComputePixelRect(), rect);
}

pravix::Object* CameraGetTargetTexture(pravix::Object* self)
{
    return GetOrCreateManagedWrapper(CameraReceiver(self).GetTargetTexture());
}

int32_t CameraGetPixelWidth(pravix::Object* self)
{
    return CameraReceiver(self).GetPixelRectRounded().width;
}

pravix::Object* CameraGetCurrent()
{
    const CameraList* list = CameraListInstance();
    return GetOrCreateManagedWrapper(list != nullptr ? list->CurrentCamera() : nullptr);
}

pravix::Object* CameraGetMain()
{
    return GetOrCreateManagedWrapper(FindMainCamera());
}

int32_t CameraGetAllCamerasCount()
{
    const CameraList* list = CameraListInstance();
    return list != nullptr ? list->GetCameraCount() : 0;
}

pravix::Object* CameraGetAllCamerasArray()
{
    ThreadScratchLease<dynamic_array<Camera*>> lease;
    dynamic_array<Camera*>& cameras = *lease;
    ListedCameras(cameras);
    // The class camera wrappers are made of, so every listed camera fits.
    const ScriptingManager* scripting = ScriptingManagerInstance();
    ManagedClassHandle elementClass =
        scripting != nullptr ? scripting->ClassForNativeType(Camera::GetStaticTypeRecord()) : nullptr;
    if (elementClass == nullptr)
        return nullptr;
    ManagedObjectPtr array =
        NewManagedArray(elementClass, static_cast<int32_t>(sizeof(void*)), static_cast<int64_t>(cameras.size()));
    WriteCameras(array, cameras);
    return array;
}

int32_t CameraGetAllCameras(pravix::Object* cameras)
{
    ManagedCheckNotNull(cameras);
    ThreadScratchLease<dynamic_array<Camera*>> lease;
    dynamic_array<Camera*>& listed = *lease;
    ListedCameras(listed);
    if (static_cast<size_t>(ManagedArrayLength(cameras)) < listed.size())
        RaiseManagedArgumentException("Passed in array to fill with cameras is to small to hold the number of cameras. "
                                      "Use Camera.allCamerasCount to get the needed size.");
    WriteCameras(cameras, listed);
    return static_cast<int32_t>(listed.size());
}

pravix::Object* CameraRaycastTry(pravix::Object* self, TessalyEngine::Ray* ray, float distance, int32_t,
                                 int32_t queryTriggerInteraction)
{
    const Camera& camera = CameraReceiver(self);
    IRaycast* raycast = RaycastInterfaceInstance();
    Ray unit;
    if (distance < kFloatEpsilon || raycast == nullptr || !UnitRay(*ray, unit))
        return nullptr;
    RaycastHit hit{};
    if (!raycast->Raycast(unit, EventRaycastMask(camera), queryTriggerInteraction, hit, distance))
        return nullptr;
    return GetOrCreateManagedWrapper(raycast->GetHitGameObject(hit));
}

pravix::Object* CameraRaycastTry2D(pravix::Object* self, TessalyEngine::Ray* ray, float distance, int32_t)
{
    const Camera& camera = CameraReceiver(self);
    IPhysics2D* physics = Physics2DInterfaceInstance();
    Ray unit;
    if (distance < kFloatEpsilon || physics == nullptr || !UnitRay(*ray, unit))
        return nullptr;
    RaycastHit2D hit{};
    if (!physics->RaycastFirstCollider(unit, EventRaycastMask(camera), hit, distance))
        return nullptr;
    return GetOrCreateManagedWrapper(physics->GetHitGameObject(hit));
}
