#include "Runtime/Bindings/CameraBindings.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraList.h"
#include "Runtime/Core/Containers/DynamicArray.h"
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

void WriteOut(const Vector3f& v, TessalyEngine::Vector3* out)
{
    *out = TessalyEngine::Vector3(v.x, v.y, v.z);
}

void ListedCameras(dynamic_array<Camera*>& cameras)
{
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
    const Ray ray = CameraReceiver(self).ScreenPointToRay(NativeVector(*position));
    WriteOut(ray.origin, &result->origin);
    WriteOut(ray.direction, &result->direction);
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

int32_t CameraGetAllCamerasCount()
{
    const CameraList* list = CameraListInstance();
    return list != nullptr ? list->GetCameraCount() : 0;
}

pravix::Object* CameraGetAllCamerasArray()
{
    dynamic_array<Camera*> cameras(kMemTempAlloc);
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
    dynamic_array<Camera*> listed(kMemTempAlloc);
    ListedCameras(listed);
    if (static_cast<size_t>(ManagedArrayLength(cameras)) < listed.size())
        RaiseManagedArgumentException("Passed in array to fill with cameras is to small to hold the number of cameras. "
                                      "Use Camera.allCamerasCount to get the needed size.");
    WriteCameras(cameras, listed);
    return static_cast<int32_t>(listed.size());
}
