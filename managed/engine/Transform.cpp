#include "managed/engine/Transform.h"
#include "managed/engine/EngineClass.h"

#include "managed/engine/InternalCalls/TransformCalls.h"

ENGINE_CLASS(Transform, TessalyEngine::Component) {}
ENGINE_CLASS_NAMED(TessalyEngine::Transform::Enumerator, pravix::Object, "TessalyEngine", "Enumerator")
{
    c.DeclaringClass<TessalyEngine::Transform>();
    c.Implements<pravix::IEnumerator>();
}

namespace TessalyEngine
{
namespace
{
// The single-precision value of pi / 180.
constexpr float kDegreesToRadians = 0.0174532924f;
} // namespace

Vector3 Transform::GetPosition()
{
    Vector3 result;
    InternalCalls::TransformGetPosition(this, &result);
    return result;
}

void Transform::SetPosition(Vector3 position)
{
    InternalCalls::TransformSetPosition(this, &position);
}

Vector3 Transform::GetLocalPosition()
{
    Vector3 result;
    InternalCalls::TransformGetLocalPosition(this, &result);
    return result;
}

void Transform::SetLocalPosition(Vector3 position)
{
    InternalCalls::TransformSetLocalPosition(this, &position);
}

Quaternion Transform::GetRotation()
{
    Quaternion result;
    InternalCalls::TransformGetRotation(this, &result);
    return result;
}

void Transform::SetRotation(Quaternion rotation)
{
    InternalCalls::TransformSetRotation(this, &rotation);
}

Quaternion Transform::GetLocalRotation()
{
    Quaternion result;
    InternalCalls::TransformGetLocalRotation(this, &result);
    return result;
}

void Transform::SetLocalRotation(Quaternion rotation)
{
    InternalCalls::TransformSetLocalRotation(this, &rotation);
}

Vector3 Transform::GetLocalScale()
{
    Vector3 result;
    InternalCalls::TransformGetLocalScale(this, &result);
    return result;
}

void Transform::SetLocalScale(Vector3 scale)
{
    InternalCalls::TransformSetLocalScale(this, &scale);
}

Vector3 Transform::GetLossyScale()
{
    Vector3 result;
    InternalCalls::TransformGetLossyScale(this, &result);
    return result;
}

Matrix4x4 Transform::GetWorldToLocalMatrix()
{
    Matrix4x4 result;
    InternalCalls::TransformGetWorldToLocalMatrix(this, &result);
    return result;
}

Matrix4x4 Transform::GetLocalToWorldMatrix()
{
    Matrix4x4 result;
    InternalCalls::TransformGetLocalToWorldMatrix(this, &result);
    return result;
}

Vector3 Transform::GetEulerAngles()
{
    return GetRotation().GetEulerAngles();
}

void Transform::SetEulerAngles(Vector3 degrees)
{
    SetRotation(Quaternion::FromEuler(degrees));
}

Vector3 Transform::GetLocalEulerAngles()
{
    return GetLocalRotation().GetEulerAngles();
}

void Transform::SetLocalEulerAngles(Vector3 degrees)
{
    SetLocalRotation(Quaternion::FromEuler(degrees));
}

Vector3 Transform::GetForward()
{
    return Quaternion::RotateVector(GetRotation(), Vector3::ForwardAxis());
}

Transform* Transform::GetParent()
{
    return static_cast<Transform*>(InternalCalls::TransformGetParentInternal(this));
}

void Transform::SetParentProperty(Transform* parent)
{
    InternalCalls::TransformSetParentInternal(this, parent);
}

void Transform::SetParent(Transform* parent)
{
    SetParent(parent, true);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays)
{
    InternalCalls::TransformSetParent(this, parent, worldPositionStays);
}

Transform* Transform::GetRoot()
{
    return static_cast<Transform*>(InternalCalls::TransformGetRoot(this));
}

int32_t Transform::GetChildCount()
{
    return InternalCalls::TransformGetChildCount(this);
}

Transform* Transform::GetChild(int32_t index)
{
    return static_cast<Transform*>(InternalCalls::TransformGetChild(this, index));
}

void Transform::SetAsFirstSibling()
{
    InternalCalls::TransformSetAsFirstSibling(this);
}

Transform* Transform::Find(pravix::String* path)
{
    return static_cast<Transform*>(InternalCalls::TransformFind(this, path));
}

bool Transform::IsChildOf(Transform* parent)
{
    return InternalCalls::TransformIsChildOf(this, parent);
}

bool Transform::GetHasChanged()
{
    return InternalCalls::TransformGetHasChanged(this);
}

void Transform::SetHasChanged(bool changed)
{
    InternalCalls::TransformSetHasChanged(this, changed);
}

Vector3 Transform::TransformDirection(Vector3 direction)
{
    Vector3 result;
    InternalCalls::TransformTransformDirection(this, &direction, &result);
    return result;
}

Vector3 Transform::InverseTransformDirection(Vector3 direction)
{
    Vector3 result;
    InternalCalls::TransformInverseTransformDirection(this, &direction, &result);
    return result;
}

Vector3 Transform::TransformPoint(Vector3 point)
{
    Vector3 result;
    InternalCalls::TransformTransformPoint(this, &point, &result);
    return result;
}

Vector3 Transform::InverseTransformPoint(Vector3 point)
{
    Vector3 result;
    InternalCalls::TransformInverseTransformPoint(this, &point, &result);
    return result;
}

void Transform::Translate(Vector3 translation, Space relativeTo)
{
    if (relativeTo == kSpaceWorld)
        SetPosition(Vector3::Add(GetPosition(), translation));
    else
        SetPosition(Vector3::Add(GetPosition(), TransformDirection(translation)));
}

void Transform::Translate(float x, float y, float z, Space relativeTo)
{
    Translate(Vector3(x, y, z), relativeTo);
}

void Transform::Rotate(Vector3 eulerAngles, Space relativeTo)
{
    const Quaternion turn = Quaternion::FromEuler(eulerAngles.x, eulerAngles.y, eulerAngles.z);
    if (relativeTo == kSpaceSelf)
    {
        SetLocalRotation(Quaternion::Multiply(GetLocalRotation(), turn));
        return;
    }
    const Quaternion rotation = GetRotation();
    SetRotation(Quaternion::Multiply(
        rotation, Quaternion::Multiply(Quaternion::Multiply(Quaternion::Inverse(rotation), turn), rotation)));
}

void Transform::Rotate(float x, float y, float z, Space relativeTo)
{
    Rotate(Vector3(x, y, z), relativeTo);
}

void Transform::RotateAroundAxis(Vector3 axis, float angle, Space relativeTo)
{
    Vector3 worldAxis = axis;
    if (relativeTo == kSpaceSelf)
        worldAxis = pravix::Ref<Transform>(GetTransform())->TransformDirection(axis);
    RotateAroundInternal(worldAxis, angle * kDegreesToRadians);
}

void Transform::RotateAroundInternal(Vector3 worldAxis, float radians)
{
    InternalCalls::TransformRotateAroundInternal(this, &worldAxis, radians);
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp)
{
    InternalCalls::TransformLookAt(this, &worldPosition, &worldUp);
}

void Transform::LookAt(Transform* target, Vector3 worldUp)
{
    if (!Object::IsAlive(target))
        return;
    Vector3 position = target->GetPosition();
    InternalCalls::TransformLookAt(this, &position, &worldUp);
}

Transform::Enumerator* Transform::GetEnumerator()
{
    return pravix::NewObject<Enumerator>(this);
}

bool Transform::Enumerator::MoveNext()
{
    m_CurrentIndex++;
    return m_CurrentIndex < m_Outer->GetChildCount();
}

pravix::Object* Transform::Enumerator::GetCurrent()
{
    return m_Outer->GetChild(m_CurrentIndex);
}
} // namespace TessalyEngine
