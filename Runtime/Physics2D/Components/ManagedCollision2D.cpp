#include <cstring>

#include "Runtime/Physics2D/Components/CollisionListener2D.h"
#include "Runtime/Physics2D/Components/Physics2DManager.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Pravix/Physics2DManagedTypeTable.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"

namespace managedcollision2ddetail
{
// TessalyEngine.ContactPoint2D as the managed array stores it.
struct ManagedContactPoint2D
{
    float point[2];
    float normal[2];
    ManagedObjectPtr collider;
    ManagedObjectPtr otherCollider;
};
static_assert(sizeof(ManagedContactPoint2D) == 32);

template <class T> void SetField(ManagedObjectPtr object, ManagedClassHandle klass, const char* name, const T& value)
{
    if (ManagedFieldHandle field = ManagedClassGetFieldByName(klass, name))
        std::memcpy(reinterpret_cast<char*>(object) + ManagedFieldGetOffset(field), &value, sizeof(T));
}
} // namespace managedcollision2ddetail

namespace mc2d = managedcollision2ddetail;

// Seen from A's side the roles swap, and the normal and the relative velocity turn with them.
pravix::Object* Physics2DManager::CreateManagedCollision2D(const ColliderPairRecord& report)
{
    const Physics2DManagedTypeTable& types = GetPhysics2DManagedTypeTable();
    if (types.collision2D == nullptr || types.contactPoint2D == nullptr)
        return nullptr;
    const bool fromA = report.perspective == 1;
    const float sign = fromA ? -1.0f : 1.0f;
    ManagedObjectPtr rigidbody = GetOrCreateManagedWrapper(fromA ? report.rigidbodyB : report.rigidbodyA);
    ManagedObjectPtr collider = GetOrCreateManagedWrapper(fromA ? report.colliderB : report.colliderA);
    ManagedObjectPtr other = GetOrCreateManagedWrapper(fromA ? report.colliderA : report.colliderB);
    const b2Vector2 normal = sign * report.worldManifold.normal;
    const b2Vector2 relativeVelocity = sign * report.relativeVelocity;

    ManagedObjectPtr contacts =
        NewManagedArray(types.contactPoint2D, sizeof(mc2d::ManagedContactPoint2D), report.pointCount);
    for (int32_t i = 0; i < report.pointCount; i++)
    {
        const mc2d::ManagedContactPoint2D contact = {
            {report.worldManifold.points[i].x, report.worldManifold.points[i].y},
            {normal.x, normal.y},
            collider,
            other};
        std::memcpy(ManagedArrayElementAddress(contacts, i, sizeof(contact)), &contact, sizeof(contact));
    }
    ManagedObjectPtr collision = ManagedObjectNew(types.collision2D);
    const float velocity[2] = {relativeVelocity.x, relativeVelocity.y};
    mc2d::SetField(collision, types.collision2D, "m_Rigidbody", rigidbody);
    mc2d::SetField(collision, types.collision2D, "collider", collider);
    mc2d::SetField(collision, types.collision2D, "contacts", contacts);
    mc2d::SetField(collision, types.collision2D, "relativeVelocity", velocity);
    mc2d::SetField(collision, types.collision2D, "enabled", report.enabled != 0);
    return collision;
}
