#include "Runtime/Scripting/ManagedCollision.h"

#include <cstring>

#include "Runtime/BaseClasses/Collision.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Pravix/PhysicsManagedTypeTable.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"

namespace managedcollisiondetail
{
// The managed ContactPoint: point, normal, the other collider's instance ID, this one's, separation.
constexpr int32_t kContactPointSize = 36;
constexpr size_t kOtherIDOffset = 24;
constexpr size_t kThisIDOffset = 28;
constexpr size_t kSeparationOffset = 32;

void WriteField(ManagedObjectPtr object, ManagedClassHandle klass, const char* name, const void* value, size_t size)
{
    if (ManagedFieldHandle field = ManagedClassGetFieldByName(klass, name))
        std::memcpy(reinterpret_cast<char*>(object) + ManagedFieldGetOffset(field), value, size);
}

int32_t InstanceIDOf(const Tessaly::Component* component)
{
    return component != nullptr ? component->GetInstanceID() : 0;
}

ManagedObjectPtr WrapperOf(Tessaly::Component* component)
{
    return component != nullptr ? GetOrCreateManagedWrapper(component) : nullptr;
}
} // namespace managedcollisiondetail

namespace mcd = managedcollisiondetail;

ManagedObjectPtr CreateManagedCollision(const Collision& collision)
{
    const PhysicsManagedTypeTable& types = GetPhysicsManagedTypeTable();
    if (types.collision == nullptr || types.contactPoint == nullptr)
        return nullptr;
    ManagedObjectPtr managed = ManagedObjectNew(types.collision);
    const bool flipped = collision.flipped;
    ManagedObjectPtr body = mcd::WrapperOf(flipped ? collision.rigidbodyA : collision.rigidbodyB);
    ManagedObjectPtr collider = mcd::WrapperOf(flipped ? collision.colliderA : collision.colliderB);
    const Vector3f relative = flipped ? collision.relativeVelocity : -collision.relativeVelocity;
    const int32_t count = static_cast<int32_t>(collision.contacts.size());
    ManagedObjectPtr contacts = NewManagedArray(types.contactPoint, mcd::kContactPointSize, count);
    for (int32_t i = 0; i < count; i++)
    {
        const CollisionContactPoint& contact = collision.contacts[static_cast<size_t>(i)];
        auto* element = static_cast<char*>(ManagedArrayElementAddress(contacts, i, mcd::kContactPointSize));
        const Vector3f normal = flipped ? -contact.normal : contact.normal;
        const int32_t thisID = mcd::InstanceIDOf(flipped ? contact.otherCollider : contact.thisCollider);
        const int32_t otherID = mcd::InstanceIDOf(flipped ? contact.thisCollider : contact.otherCollider);
        std::memcpy(element, &contact.point, sizeof(Vector3f));
        std::memcpy(element + sizeof(Vector3f), &normal, sizeof(Vector3f));
        std::memcpy(element + mcd::kOtherIDOffset, &otherID, sizeof(otherID));
        std::memcpy(element + mcd::kThisIDOffset, &thisID, sizeof(thisID));
        std::memcpy(element + mcd::kSeparationOffset, &contact.separation, sizeof(float));
    }
    mcd::WriteField(managed, types.collision, "impulse", &collision.impulse, sizeof(Vector3f));
    mcd::WriteField(managed, types.collision, "relativeVelocity", &relative, sizeof(Vector3f));
    mcd::WriteField(managed, types.collision, "m_Rigidbody", &body, sizeof(body));
    mcd::WriteField(managed, types.collision, "collider", &collider, sizeof(collider));
    mcd::WriteField(managed, types.collision, "contacts", &contacts, sizeof(contacts));
    return managed;
}
