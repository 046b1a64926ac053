#pragma once
#include <cstdint>

#include "Platform/Pravix/IEnumerator.h"
#include "managed/engine/Component.h"
#include "managed/engine/Matrix4x4.h"
#include "managed/engine/Quaternion.h"
#include "managed/engine/Vector3.h"

namespace TessalyEngine
{
// TessalyEngine.Space. The Translate family takes every value but world as self; the Rotate family
// takes every value but self as world.
enum Space : int32_t
{
    kSpaceWorld = 0,
    kSpaceSelf = 1,
};

// TessalyEngine.Transform: every game object's first component, which places it. Placement and
// hierarchy are internal calls; translating and turning combine them here.
class Transform : public Component
{
    PRAVIX_OBJECT(Transform, Component)
public:
    class Enumerator;

    Transform() = default;

    Vector3 GetPosition();
    void SetPosition(Vector3 position);
    Vector3 GetLocalPosition();
    void SetLocalPosition(Vector3 position);
    Quaternion GetRotation();
    void SetRotation(Quaternion rotation);
    Quaternion GetLocalRotation();
    void SetLocalRotation(Quaternion rotation);
    Vector3 GetLocalScale();
    void SetLocalScale(Vector3 scale);
    Vector3 GetLossyScale();
    Matrix4x4 GetWorldToLocalMatrix();
    Matrix4x4 GetLocalToWorldMatrix();

    // Degrees.
    Vector3 GetEulerAngles();
    void SetEulerAngles(Vector3 degrees);
    Vector3 GetLocalEulerAngles();
    void SetLocalEulerAngles(Vector3 degrees);
    Vector3 GetForward();

    Transform* GetParent();
    // The parent property: keeps the world placement.
    void SetParentProperty(Transform* parent);
    void SetParent(Transform* parent);
    void SetParent(Transform* parent, bool worldPositionStays);
    Transform* GetRoot();
    int32_t GetChildCount();
    // TessalyException "Transform child out of bounds" outside 0 to GetChildCount() - 1.
    Transform* GetChild(int32_t index);
    void SetAsFirstSibling();
    // Names separated by "/", ".." for the parent, a leading "/" from the roots; inactive children count.
    Transform* Find(pravix::String* path);
    Transform* FindChildByPath(pravix::String* path) { return Find(path); }
    bool IsChildOf(Transform* parent);
    bool GetHasChanged();
    void SetHasChanged(bool changed);

    Vector3 TransformDirection(Vector3 direction);
    Vector3 InverseTransformDirection(Vector3 direction);
    Vector3 TransformPoint(Vector3 point);
    Vector3 TransformPoint(float x, float y, float z) { return TransformPoint(Vector3(x, y, z)); }
    Vector3 InverseTransformPoint(Vector3 point);

    void Translate(Vector3 translation, Space relativeTo = kSpaceSelf);
    void Translate(float x, float y, float z, Space relativeTo = kSpaceSelf);
    // Euler angles in degrees.
    void Rotate(Vector3 eulerAngles, Space relativeTo = kSpaceSelf);
    void RotateLocal(Vector3 eulerAngles) { Rotate(eulerAngles, kSpaceSelf); }
    void Rotate(float x, float y, float z, Space relativeTo = kSpaceSelf);
    // Degrees about the axis, which self space reads in the transform's own axes.
    void RotateAroundAxis(Vector3 axis, float angle, Space relativeTo);
    void Rotate(Vector3 axis, float angle) { RotateAroundAxis(axis, angle, kSpaceSelf); }
    void RotateAroundInternal(Vector3 worldAxis, float radians);
    void LookAt(Vector3 worldPosition, Vector3 worldUp);
    // A destroyed or null target changes nothing.
    void LookAt(Transform* target, Vector3 worldUp);

    Enumerator* GetEnumerator();
};

// TessalyEngine.Transform/Enumerator: the children by index. The child count is read anew at every step,
// so children added or removed meanwhile move the end.
class Transform::Enumerator : public pravix::Object, public pravix::IEnumerator
{
    PRAVIX_OBJECT(Enumerator, pravix::Object)
public:
    Enumerator() = default;
    explicit Enumerator(Transform* outer) : m_Outer(outer), m_CurrentIndex(-1) {}

    bool MoveNext() override;
    pravix::Object* GetCurrent() override;
    void Reset() override { m_CurrentIndex = -1; }

private:
    pravix::Ref<Transform> m_Outer;
    int32_t m_CurrentIndex = -1;
};
} // namespace TessalyEngine
