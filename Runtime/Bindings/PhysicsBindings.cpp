#include "Runtime/Bindings/PhysicsBindings.h"

#include <algorithm>
#include <cmath>

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Core/Modules/IRaycast.h"
#include "Runtime/Graphics/IPhysics.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Pravix/PhysicsManagedTypeTable.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "managed/engine/Collider.h"

namespace physicsbindingdetail
{
static_assert(sizeof(::RaycastHit) == sizeof(TessalyEngine::RaycastHit) &&
              offsetof(::RaycastHit, faceIndex) == offsetof(TessalyEngine::RaycastHit, faceIndex) &&
              offsetof(::RaycastHit, textureCoord) == offsetof(TessalyEngine::RaycastHit, textureCoord) &&
              offsetof(::RaycastHit, collider) == offsetof(TessalyEngine::RaycastHit, m_Collider));

constexpr float kMinimumDirectionLength = 1e-5f;

Vector3f NativeVector(const TessalyEngine::Vector3& v)
{
    return Vector3f(v.x, v.y, v.z);
}

TessalyEngine::Vector3 ManagedVector(const Vector3f& v)
{
    return TessalyEngine::Vector3(v.x, v.y, v.z);
}

// The ray along the direction made unit; false for a direction too short (or not a number).
bool UnitRay(const TessalyEngine::Vector3& origin, const TessalyEngine::Vector3& direction, Ray& ray)
{
    const float length = std::sqrt((direction.x * direction.x + direction.y * direction.y) + direction.z * direction.z);
    if (!(length > kMinimumDirectionLength))
        return false;
    ray.origin = NativeVector(origin);
    ray.direction = NativeVector(direction) / length;
    return true;
}

TessalyEngine::RaycastHit ManagedHit(const ::RaycastHit& hit)
{
    TessalyEngine::RaycastHit managed;
    managed.point = ManagedVector(hit.point);
    managed.normal = ManagedVector(hit.normal);
    managed.faceIndex = hit.faceIndex;
    managed.distance = hit.distance;
    managed.textureCoord = TessalyEngine::Vector2(hit.textureCoord.x, hit.textureCoord.y);
    managed.m_Collider = static_cast<TessalyEngine::Collider*>(GetOrCreateManagedWrapper(hit.collider));
    return managed;
}

ManagedObjectPtr NewHitArray(int32_t count)
{
    return NewManagedArray(GetPhysicsManagedTypeTable().raycastHit,
                           static_cast<int32_t>(sizeof(TessalyEngine::RaycastHit)), count);
}

Object& PhysicsReceiver(pravix::Object*& self)
{
    return *NativeObjectOrThrow(&self);
}
} // namespace physicsbindingdetail

using namespace physicsbindingdetail;

void WriteManagedRaycastHits(pravix::Object* array, const RaycastHit* hits, int32_t count)
{
    for (int32_t i = 0; i < count; i++)
    {
        const TessalyEngine::RaycastHit managed = ManagedHit(hits[i]);
        *static_cast<TessalyEngine::RaycastHit*>(
            ManagedArrayElementAddress(array, i, static_cast<int32_t>(sizeof(TessalyEngine::RaycastHit)))) = managed;
    }
}

pravix::Object* PhysicsRaycastAll(TessalyEngine::Vector3* origin, TessalyEngine::Vector3* direction, float maxDistance,
                                  int32_t layerMask, int32_t queryTriggerInteraction)
{
    Ray ray;
    IPhysics* physics = PhysicsInterfaceInstance();
    if (!UnitRay(*origin, *direction, ray) || physics == nullptr)
        return NewHitArray(0);
    dynamic_array<RaycastHit> hits(kMemTempAlloc);
    physics->RaycastAll(ray, maxDistance, layerMask, queryTriggerInteraction, hits);
    const int32_t count = static_cast<int32_t>(hits.size());
    ManagedObjectPtr array = NewHitArray(count);
    WriteManagedRaycastHits(array, hits.data(), count);
    return array;
}

int32_t PhysicsRaycastAllInto(TessalyEngine::Vector3* origin, TessalyEngine::Vector3* direction,
                              pravix::Object* results, float maxDistance, int32_t layerMask,
                              int32_t queryTriggerInteraction)
{
    Ray ray;
    IPhysics* physics = PhysicsInterfaceInstance();
    if (!UnitRay(*origin, *direction, ray) || physics == nullptr)
        return 0;
    dynamic_array<RaycastHit> hits(kMemTempAlloc);
    physics->RaycastAll(ray, maxDistance, layerMask, queryTriggerInteraction, hits);
    const int32_t count = static_cast<int32_t>(hits.size());
    // Only a RaycastHit array has room for the hits; any other array takes none.
    if (results != nullptr &&
        ManagedObjectGetClass(results) == ManagedArrayClassOf(GetPhysicsManagedTypeTable().raycastHit, 1))
        WriteManagedRaycastHits(results, hits.data(), std::min(count, ManagedArrayLength(results)));
    return count;
}

bool PhysicsInternalRaycast(TessalyEngine::Vector3* origin, TessalyEngine::Vector3* direction,
                            TessalyEngine::RaycastHit* hit, float maxDistance, int32_t layerMask,
                            int32_t queryTriggerInteraction)
{
    hit->m_Collider = nullptr;
    Ray ray;
    IRaycast* raycast = RaycastInterfaceInstance();
    if (!UnitRay(*origin, *direction, ray) || raycast == nullptr)
        return false;
    // The query fills a native record, so the caller's collider slot never holds a native pointer.
    ::RaycastHit native{};
    if (!raycast->Raycast(ray, layerMask, queryTriggerInteraction, native, maxDistance))
        return false;
    *hit = ManagedHit(native);
    return true;
}

bool PhysicsInternalRaycastTest(TessalyEngine::Vector3* origin, TessalyEngine::Vector3* direction, float maxDistance,
                                int32_t layerMask, int32_t queryTriggerInteraction)
{
    Ray ray;
    IPhysics* physics = PhysicsInterfaceInstance();
    return UnitRay(*origin, *direction, ray) && physics != nullptr &&
           physics->RaycastTest(ray, maxDistance, layerMask, queryTriggerInteraction);
}

void RigidbodySetUseGravity(pravix::Object* self, bool useGravity)
{
    Object& body = PhysicsReceiver(self);
    if (IPhysics* physics = PhysicsInterfaceInstance())
        physics->SetUseGravity(body, useGravity);
}

void RigidbodySetIsKinematic(pravix::Object* self, bool isKinematic)
{
    Object& body = PhysicsReceiver(self);
    if (IPhysics* physics = PhysicsInterfaceInstance())
        physics->SetIsKinematic(body, isKinematic);
}

void RigidbodySetPosition(pravix::Object* self, TessalyEngine::Vector3* position)
{
    Object& body = PhysicsReceiver(self);
    if (IPhysics* physics = PhysicsInterfaceInstance())
        physics->SetPosition(body, NativeVector(*position));
}

void RigidbodyMovePosition(pravix::Object* self, TessalyEngine::Vector3* position)
{
    Object& body = PhysicsReceiver(self);
    if (IPhysics* physics = PhysicsInterfaceInstance())
        physics->MovePosition(body, NativeVector(*position));
}

void RigidbodyMoveRotation(pravix::Object* self, TessalyEngine::Quaternion* rotation)
{
    Object& body = PhysicsReceiver(self);
    if (IPhysics* physics = PhysicsInterfaceInstance())
        physics->MoveRotation(body, Quaternionf(rotation->x, rotation->y, rotation->z, rotation->w));
}

bool ColliderGetEnabled(pravix::Object* self)
{
    Object& collider = PhysicsReceiver(self);
    IPhysics* physics = PhysicsInterfaceInstance();
    return physics != nullptr && physics->GetEnabled(collider);
}

void ColliderSetEnabled(pravix::Object* self, bool enabled)
{
    Object& collider = PhysicsReceiver(self);
    if (IPhysics* physics = PhysicsInterfaceInstance())
        physics->SetEnabled(collider, enabled);
}

pravix::Object* ColliderGetAttachedRigidbody(pravix::Object* self)
{
    Object& collider = PhysicsReceiver(self);
    IPhysics* physics = PhysicsInterfaceInstance();
    return physics != nullptr ? GetOrCreateManagedWrapper(physics->GetRigidbody(collider)) : nullptr;
}

void ColliderSetIsTrigger(pravix::Object* self, bool isTrigger)
{
    Object& collider = PhysicsReceiver(self);
    if (IPhysics* physics = PhysicsInterfaceInstance())
        physics->SetIsTrigger(collider, isTrigger);
}

void BoxColliderGetCenter(pravix::Object* self, TessalyEngine::Vector3* center)
{
    Object& box = PhysicsReceiver(self);
    IPhysics* physics = PhysicsInterfaceInstance();
    *center = ManagedVector(physics != nullptr ? physics->GetCenter(box) : Vector3f(0.0f, 0.0f, 0.0f));
}

void BoxColliderSetCenter(pravix::Object* self, TessalyEngine::Vector3* center)
{
    Object& box = PhysicsReceiver(self);
    if (IPhysics* physics = PhysicsInterfaceInstance())
        physics->SetCenter(box, NativeVector(*center));
}

void BoxColliderSetSize(pravix::Object* self, TessalyEngine::Vector3* size)
{
    Object& box = PhysicsReceiver(self);
    if (IPhysics* physics = PhysicsInterfaceInstance())
        physics->SetSize(box, NativeVector(*size));
}
