#pragma once
#include <functional>

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/GameCode/Behaviour.h"

// Components under the physics modules' class names and IDs, holding what the fake physics keeps of
// them, so that bindings see engine objects of the right classes. RegisterPhysicsStandInClasses runs
// before the scripting manager maps native classes to managed ones.
void RegisterPhysicsStandInClasses();

class StandInRigidbody : public Tessaly::Component
{
    TESSALY_DECLARE_OBJECT_CLASS(StandInRigidbody)
public:
    StandInRigidbody(MemLabel label, ObjectCreationMode mode) : Tessaly::Component(label, mode) {}
};

class StandInCollider : public Tessaly::Component
{
    TESSALY_DECLARE_OBJECT_CLASS(StandInCollider)
public:
    StandInCollider(MemLabel label, ObjectCreationMode mode) : Tessaly::Component(label, mode) {}
    // Runs the hook once the managed counterpart is bound, while the binding code is still at work.
    void SetManagedObject(void* managedObject) override
    {
        Tessaly::Component::SetManagedObject(managedObject);
        if (managedObject != nullptr && onWrapped)
            onWrapped();
    }
    bool enabled = true;
    Object* attachedRigidbody = nullptr;
    std::function<void()> onWrapped;
};

class StandInBoxCollider : public StandInCollider
{
    TESSALY_DECLARE_OBJECT_CLASS(StandInBoxCollider)
public:
    StandInBoxCollider(MemLabel label, ObjectCreationMode mode) : StandInCollider(label, mode) {}
    Vector3f center = Vector3f(0.0f, 0.0f, 0.0f);
};

class StandInSphereCollider : public StandInCollider
{
    TESSALY_DECLARE_OBJECT_CLASS(StandInSphereCollider)
public:
    StandInSphereCollider(MemLabel label, ObjectCreationMode mode) : StandInCollider(label, mode) {}
};

class StandInRigidbody2D : public Tessaly::Component
{
    TESSALY_DECLARE_OBJECT_CLASS(StandInRigidbody2D)
public:
    StandInRigidbody2D(MemLabel label, ObjectCreationMode mode) : Tessaly::Component(label, mode) {}
};

class StandInCollider2D : public Behaviour
{
    TESSALY_DECLARE_OBJECT_CLASS(StandInCollider2D)
public:
    StandInCollider2D(MemLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    void RegisterWithManagers() override {}
    void UnregisterFromManagers() override {}
    void SetManagedObject(void* managedObject) override
    {
        Behaviour::SetManagedObject(managedObject);
        if (managedObject != nullptr && onWrapped)
            onWrapped();
    }
    std::function<void()> onWrapped;
};

class StandInBoxCollider2D : public StandInCollider2D
{
    TESSALY_DECLARE_OBJECT_CLASS(StandInBoxCollider2D)
public:
    StandInBoxCollider2D(MemLabel label, ObjectCreationMode mode) : StandInCollider2D(label, mode) {}
};
