#include "Runtime/Bindings/Physics2DBindings.h"

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Core/Modules/IPhysics2D.h"
#include "Runtime/Pravix/ManagedClassLookup.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Pravix/Physics2DManagedTypeTable.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "managed/engine/Collider2D.h"

namespace physics2dbindingdetail
{
static_assert(sizeof(::RaycastHit2D) == sizeof(TessalyEngine::RaycastHit2D) &&
              offsetof(::RaycastHit2D, distance) == offsetof(TessalyEngine::RaycastHit2D, distance) &&
              offsetof(::RaycastHit2D, collider) == offsetof(TessalyEngine::RaycastHit2D, m_Collider));

constexpr int32_t kHitSize = static_cast<int32_t>(sizeof(TessalyEngine::RaycastHit2D));

TessalyEngine::Vector2 ManagedVector(const Vector2f& v)
{
    return TessalyEngine::Vector2(v.x, v.y);
}

Vector2f NativeVector(const TessalyEngine::Vector2& v)
{
    return Vector2f(v.x, v.y);
}

// Field by field, the collider last as its managed object.
TessalyEngine::RaycastHit2D ManagedHit(const ::RaycastHit2D& hit)
{
    TessalyEngine::RaycastHit2D managed;
    managed.centroid = ManagedVector(hit.centroid);
    managed.point = ManagedVector(hit.point);
    managed.normal = ManagedVector(hit.normal);
    managed.distance = hit.distance;
    managed.fraction = hit.fraction;
    managed.m_Collider = static_cast<TessalyEngine::Collider2D*>(GetOrCreateManagedWrapper(hit.collider));
    return managed;
}

Object& Physics2DReceiver(pravix::Object*& self)
{
    return *NativeObjectOrThrow(&self);
}

// The managed class of the engine's 2D colliders, by name: it is the one the scripting manager maps the
// native class to, and holds also while no native 2D collider class is registered.
ManagedClassHandle ColliderClass()
{
    return FindManagedClass("TessalyEngine.dll", "TessalyEngine", "Collider2D");
}
} // namespace physics2dbindingdetail

using namespace physics2dbindingdetail;

void WriteManagedRaycastHits2D(pravix::Object* array, const RaycastHit2D* hits, int32_t count)
{
    for (int32_t i = 0; i < count; i++)
    {
        const TessalyEngine::RaycastHit2D managed = ManagedHit(hits[i]);
        *static_cast<TessalyEngine::RaycastHit2D*>(ManagedArrayElementAddress(array, i, kHitSize)) = managed;
    }
}

void Physics2DInternalRaycast(TessalyEngine::Vector2* origin, TessalyEngine::Vector2* direction, float distance,
                              int32_t layerMask, float minDepth, float maxDepth, TessalyEngine::RaycastHit2D* hit)
{
    IPhysics2D* physics = Physics2DInterfaceInstance();
    if (physics == nullptr)
        return;
    ::RaycastHit2D native{};
    if (physics->Raycast(NativeVector(*origin), NativeVector(*direction), distance, layerMask, minDepth, maxDepth,
                         &native, 1) == 1)
        *hit = ManagedHit(native);
}

pravix::Object* Physics2DGetRayIntersectionAll(TessalyEngine::Ray* ray, float distance, int32_t layerMask)
{
    dynamic_array<RaycastHit2D> hits(kMemTempAlloc);
    int32_t count = 0;
    if (IPhysics2D* physics = Physics2DInterfaceInstance())
        count = physics->GetRayIntersectionAll(Vector3f(ray->origin.x, ray->origin.y, ray->origin.z),
                                               Vector3f(ray->direction.x, ray->direction.y, ray->direction.z), distance,
                                               layerMask, hits);
    ManagedObjectPtr array = NewManagedArray(GetPhysics2DManagedTypeTable().raycastHit2D, kHitSize, count);
    WriteManagedRaycastHits2D(array, hits.data(), count);
    return array;
}

pravix::Object* Physics2DOverlapPoint(TessalyEngine::Vector2* point, int32_t layerMask, float minDepth, float maxDepth)
{
    IPhysics2D* physics = Physics2DInterfaceInstance();
    return physics != nullptr
               ? GetOrCreateManagedWrapper(physics->OverlapPoint(NativeVector(*point), layerMask, minDepth, maxDepth))
               : nullptr;
}

pravix::Object* Physics2DOverlapPointAll(TessalyEngine::Vector2* point, int32_t layerMask, float minDepth,
                                         float maxDepth)
{
    dynamic_array<Object*> colliders(kMemTempAlloc);
    if (IPhysics2D* physics = Physics2DInterfaceInstance())
        physics->OverlapPointAll(NativeVector(*point), layerMask, minDepth, maxDepth, colliders);
    const int32_t count = static_cast<int32_t>(colliders.size());
    ManagedObjectPtr array = NewManagedArray(ColliderClass(), static_cast<int32_t>(sizeof(void*)), count);
    for (int32_t i = 0; i < count; i++)
        ManagedArraySetReference(array, i, GetOrCreateManagedWrapper(colliders[i]));
    return array;
}

void Rigidbody2DSetBodyType(pravix::Object* self, int32_t bodyType)
{
    Object& body = Physics2DReceiver(self);
    if (IPhysics2D* physics = Physics2DInterfaceInstance())
        physics->SetBodyType(body, bodyType);
}

void Collider2DSetIsTrigger(pravix::Object* self, bool isTrigger)
{
    Object& collider = Physics2DReceiver(self);
    if (IPhysics2D* physics = Physics2DInterfaceInstance())
        physics->SetIsTrigger(collider, isTrigger);
}

void Collider2DSetOffset(pravix::Object* self, TessalyEngine::Vector2* offset)
{
    Object& collider = Physics2DReceiver(self);
    if (IPhysics2D* physics = Physics2DInterfaceInstance())
        physics->SetOffset(collider, NativeVector(*offset));
}

void BoxCollider2DSetSize(pravix::Object* self, TessalyEngine::Vector2* size)
{
    Object& box = Physics2DReceiver(self);
    if (IPhysics2D* physics = Physics2DInterfaceInstance())
        physics->SetSize(box, NativeVector(*size));
}
