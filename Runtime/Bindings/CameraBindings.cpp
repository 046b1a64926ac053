#include "Runtime/Bindings/CameraBindings.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"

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
