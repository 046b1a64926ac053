#include "Runtime/Bindings/TransformBindings.h"

#include <cstring>

#include "Runtime/Bindings/BindingStrings.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Pravix/ManagedExceptions.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "Runtime/Transform/Transform.h"

namespace transformbindingdetail
{
static_assert(sizeof(Vector3f) == sizeof(TessalyEngine::Vector3) &&
              sizeof(Quaternionf) == sizeof(TessalyEngine::Quaternion) &&
              sizeof(Matrix4x4f) == sizeof(TessalyEngine::Matrix4x4));

// Below this length a look direction has no direction to turn to.
constexpr float kMinLookDirectionLength = 1e-5f;

Transform& TransformReceiver(pravix::Object*& self)
{
    return *NativeObjectOrThrow<Transform>(&self);
}

Vector3f NativeVector(const TessalyEngine::Vector3& v)
{
    return Vector3f(v.x, v.y, v.z);
}

Quaternionf NativeRotation(const TessalyEngine::Quaternion& q)
{
    return Quaternionf(q.x, q.y, q.z, q.w);
}

void WriteOut(const Vector3f& v, TessalyEngine::Vector3* out)
{
    *out = TessalyEngine::Vector3(v.x, v.y, v.z);
}

void WriteOut(const Quaternionf& q, TessalyEngine::Quaternion* out)
{
    *out = TessalyEngine::Quaternion(q.x, q.y, q.z, q.w);
}

void WriteOut(const Matrix4x4f& m, TessalyEngine::Matrix4x4* out)
{
    // Both store column by column.
    std::memcpy(&out->m00, m.GetPtr(), sizeof(float) * 16);
}

pravix::Object* WrapperOf(Transform* transform)
{
    return transform != nullptr ? GetOrCreateManagedWrapper(transform) : nullptr;
}

void Reparent(pravix::Object*& self, pravix::Object* parent, uint32_t options)
{
    Transform& transform = TransformReceiver(self);
    transform.SetParent(static_cast<Transform*>(ManagedObjectGetNative(parent)), options);
}
} // namespace transformbindingdetail

using namespace transformbindingdetail;

void TransformGetPosition(pravix::Object* self, TessalyEngine::Vector3* result)
{
    WriteOut(TransformReceiver(self).GetPosition(), result);
}

void TransformSetPosition(pravix::Object* self, TessalyEngine::Vector3* value)
{
    TransformReceiver(self).SetPosition(NativeVector(*value));
}

void TransformGetLocalPosition(pravix::Object* self, TessalyEngine::Vector3* result)
{
    WriteOut(TransformReceiver(self).GetLocalPosition(), result);
}

void TransformSetLocalPosition(pravix::Object* self, TessalyEngine::Vector3* value)
{
    TransformReceiver(self).SetLocalPosition(NativeVector(*value));
}

void TransformGetRotation(pravix::Object* self, TessalyEngine::Quaternion* result)
{
    WriteOut(TransformReceiver(self).GetRotation(), result);
}

void TransformSetRotation(pravix::Object* self, TessalyEngine::Quaternion* value)
{
    TransformReceiver(self).SetRotation(NativeRotation(*value));
}

void TransformGetLocalRotation(pravix::Object* self, TessalyEngine::Quaternion* result)
{
    WriteOut(TransformReceiver(self).GetLocalRotation(), result);
}

void TransformSetLocalRotation(pravix::Object* self, TessalyEngine::Quaternion* value)
{
    TransformReceiver(self).SetLocalRotation(NativeRotation(*value));
}

void TransformGetLocalScale(pravix::Object* self, TessalyEngine::Vector3* result)
{
    WriteOut(TransformReceiver(self).GetLocalScale(), result);
}

void TransformSetLocalScale(pravix::Object* self, TessalyEngine::Vector3* value)
{
    TransformReceiver(self).SetLocalScale(NativeVector(*value));
}

void TransformGetLossyScale(pravix::Object* self, TessalyEngine::Vector3* result)
{
    WriteOut(TransformReceiver(self).GetWorldScaleLossy(), result);
}

void TransformGetWorldToLocalMatrix(pravix::Object* self, TessalyEngine::Matrix4x4* result)
{
    WriteOut(TransformReceiver(self).GetWorldToLocalMatrix(), result);
}

void TransformGetLocalToWorldMatrix(pravix::Object* self, TessalyEngine::Matrix4x4* result)
{
    WriteOut(TransformReceiver(self).GetLocalToWorldMatrix(), result);
}

pravix::Object* TransformGetParentInternal(pravix::Object* self)
{
    return WrapperOf(TransformReceiver(self).GetParent());
}

void TransformSetParentInternal(pravix::Object* self, pravix::Object* parent)
{
    Reparent(self, parent, kWorldPositionStays);
}

void TransformSetParent(pravix::Object* self, pravix::Object* parent, bool worldPositionStays)
{
    Reparent(self, parent, worldPositionStays ? kWorldPositionStays : kLocalPositionStays);
}

pravix::Object* TransformGetRoot(pravix::Object* self)
{
    return WrapperOf(TransformReceiver(self).GetRoot());
}

int32_t TransformGetChildCount(pravix::Object* self)
{
    return static_cast<int32_t>(TransformReceiver(self).GetChildrenCount());
}

pravix::Object* TransformGetChild(pravix::Object* self, int32_t index)
{
    Transform& transform = TransformReceiver(self);
    if (index < 0 || static_cast<size_t>(index) >= transform.GetChildrenCount())
        RaiseTessalyException("Transform child out of bounds");
    return WrapperOf(&transform.GetChild(static_cast<size_t>(index)));
}

void TransformSetAsFirstSibling(pravix::Object* self)
{
    TransformReceiver(self).SetSiblingIndex(0, true);
}

pravix::Object* TransformFind(pravix::Object* self, pravix::String* path)
{
    Transform& transform = TransformReceiver(self);
    return WrapperOf(transform.Find(StringArgumentToUTF8(path).c_str(), false));
}

bool TransformIsChildOf(pravix::Object* self, pravix::Object* parent)
{
    Transform& transform = TransformReceiver(self);
    return transform.IsChildOf(NativeObjectOrThrow<Transform>(&parent));
}

bool TransformGetHasChanged(pravix::Object* self)
{
    return TransformReceiver(self).GetHasChanged();
}

void TransformSetHasChanged(pravix::Object* self, bool changed)
{
    TransformReceiver(self).SetHasChanged(changed);
}

void TransformTransformDirection(pravix::Object* self, TessalyEngine::Vector3* direction,
                                 TessalyEngine::Vector3* result)
{
    WriteOut(TransformReceiver(self).TransformDirection(NativeVector(*direction)), result);
}

void TransformInverseTransformDirection(pravix::Object* self, TessalyEngine::Vector3* direction,
                                        TessalyEngine::Vector3* result)
{
    WriteOut(TransformReceiver(self).InverseTransformDirection(NativeVector(*direction)), result);
}

void TransformTransformPoint(pravix::Object* self, TessalyEngine::Vector3* point, TessalyEngine::Vector3* result)
{
    WriteOut(TransformReceiver(self).TransformPoint(NativeVector(*point)), result);
}

void TransformInverseTransformPoint(pravix::Object* self, TessalyEngine::Vector3* point, TessalyEngine::Vector3* result)
{
    WriteOut(TransformReceiver(self).InverseTransformPoint(NativeVector(*point)), result);
}

void TransformRotateAroundInternal(pravix::Object* self, TessalyEngine::Vector3* worldAxis, float radians)
{
    TransformReceiver(self).RotateAroundInternal(NativeVector(*worldAxis), radians);
}

void TransformLookAt(pravix::Object* self, TessalyEngine::Vector3* worldPosition, TessalyEngine::Vector3* worldUp)
{
    Transform& transform = TransformReceiver(self);
    const Vector3f direction = NativeVector(*worldPosition) - transform.GetPosition();
    Quaternionf rotation = Quaternionf::Identity();
    if (!LookRotation(direction, NativeVector(*worldUp), rotation))
    {
        const float length = Magnitude(direction);
        if (!(length > kMinLookDirectionLength))
            return;
        rotation = FromToRotation(Vector3f(0.0f, 0.0f, 1.0f), direction / length);
    }
    transform.SetRotation(rotation);
}
