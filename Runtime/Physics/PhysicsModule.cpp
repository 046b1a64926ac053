#include "Runtime/Physics/PhysicsModule.h"

#include <algorithm>
#include <cmath>

#include "Platform/PhysX/Cooking.h"
#include "Platform/PhysX/Physics.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Graphics/IPhysics.h"
#include "Runtime/Graphics/Mesh/Mesh.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/CollisionMeshCooking.h"
#include "Runtime/Physics/EngineMath.h"
#include "Runtime/Physics/MemoryStream.h"
#include "Runtime/Physics/PhysXRaycast.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Physics/SphereCollider.h"
#include "Runtime/Transform/Transform.h"

namespace physicsmoduledetail
{
template <class T> T* As(Object& object)
{
    return object.IsDerivedFrom(*T::GetStaticTypeRecord()) ? static_cast<T*>(&object) : nullptr;
}

// What other modules call of 3D physics.
class PhysicsModule final : public IPhysics
{
public:
    void ResetInterpolatedPoses() override
    {
        if (PhysicsManager* manager = GetPhysicsManagerPtr())
            manager->ResetInterpolatedPoses();
    }
    void SimulateFixedStep(float fixedDeltaTime) override
    {
        if (PhysicsManager* manager = GetPhysicsManagerPtr())
            manager->Simulate(fixedDeltaTime);
    }
    void InterpolateBodies(float sinceFixedStep, float fixedDeltaTime) override
    {
        if (PhysicsManager* manager = GetPhysicsManagerPtr())
            manager->InterpolateBodies(sinceFixedStep, fixedDeltaTime);
    }

    void OverlapBox(const Vector3f& center, const Vector3f& halfExtents, const Quaternionf& rotation, int32_t layerMask,
                    int32_t queryTriggerInteraction, PhysicsOverlapCallback& callback) override
    {
        PhysicsManager* manager = GetPhysicsManagerPtr();
        if (manager == nullptr)
            return;
        struct Forward final : OverlapCallback
        {
            explicit Forward(PhysicsOverlapCallback& target) : target(target) {}
            void OnOverlap(Collider& collider, const physx::OverlapHit& hit) override
            {
                target.OnOverlap(collider, &hit);
            }
            PhysicsOverlapCallback& target;
        } forward(callback);
        manager->OverlapBox(center, halfExtents, rotation, layerMask,
                            static_cast<QueryTriggerInteraction>(queryTriggerInteraction), forward);
    }

    bool DescribeCollider(Object& collider, ColliderDescription& description) override
    {
        if (BoxCollider* box = As<BoxCollider>(collider))
        {
            const Transform& transform = *static_cast<Transform*>(box->GetGameObject().FindTransform());
            description = {box,
                           kColliderShapeBox,
                           box->GetWorldCenter(),
                           transform.GetRotation(),
                           box->GetEffectiveHalfExtents(Vector3f(1.0f, 1.0f, 1.0f)) * 2.0f,
                           nullptr};
            return true;
        }
        if (SphereCollider* sphere = As<SphereCollider>(collider))
        {
            const Transform& transform = *static_cast<Transform*>(sphere->GetGameObject().FindTransform());
            const Vector3f scale = transform.GetWorldScaleLossy();
            const float diameter = std::fabs(sphere->GetRadius()) *
                                   std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)}) * 2.0f;
            description = {sphere,
                           kColliderShapeSphere,
                           transform.TransformPoint(sphere->GetCenter()),
                           transform.GetRotation(),
                           Vector3f(diameter, diameter, diameter),
                           nullptr};
            return true;
        }
        return false;
    }
    void GetCollidersInChildren(GameObject& gameObject, bool includeInactive, bool includeDisabled,
                                dynamic_array<Object*>& colliders) override
    {
        dynamic_array<Tessaly::Component*> found(kMemTempAlloc);
        CollectComponentsInChildren(gameObject, includeInactive, *Collider::GetStaticTypeRecord(), found);
        for (size_t i = 0; i < found.size();)
        {
            // The last one fills the gap; the order is not kept.
            if (!includeDisabled && !static_cast<Collider*>(found[i])->GetEnabled())
            {
                found[i] = found.back();
                found.resize(found.size() - 1);
                continue;
            }
            i++;
        }
        for (Tessaly::Component* collider : found)
            colliders.push_back(collider);
    }
    void SetBodyState(Object& rigidbody, const PhysicsBodyState& state) override
    {
        if (Rigidbody* body = As<Rigidbody>(rigidbody))
        {
            body->SetPosition(state.position);
            body->SetRotation(state.rotation);
            body->SetVelocity(state.velocity);
            body->SetAngularVelocity(state.angularVelocity);
        }
    }
    void GetBodyState(Object& rigidbody, PhysicsBodyState& state) override
    {
        Rigidbody* body = As<Rigidbody>(rigidbody);
        if (body == nullptr || body->GetActor() == nullptr)
            return;
        const physx::Transform& pose = body->GetActor()->GetGlobalPose();
        state = {FromPhysics(pose.p), FromPhysics(pose.q), body->GetVelocity(), body->GetAngularVelocity()};
    }
    Vector3f GetVelocity(Object& rigidbody) override
    {
        const Rigidbody* body = As<Rigidbody>(rigidbody);
        return body != nullptr ? body->GetVelocity() : Vector3f(0.0f, 0.0f, 0.0f);
    }
    Vector3f GetGravity() override
    {
        const PhysicsManager* manager = GetPhysicsManagerPtr();
        return manager != nullptr ? manager->GetGravity() : Vector3f(0.0f, 0.0f, 0.0f);
    }
    bool GetIsKinematic(Object& rigidbody) override
    {
        const Rigidbody* body = As<Rigidbody>(rigidbody);
        return body != nullptr && body->GetIsKinematic();
    }
    int32_t GetColliderMaterialID(Object& collider) override
    {
        const Collider* c = As<Collider>(collider);
        return c != nullptr ? c->GetMaterial() : 0;
    }
    void* CreateMeshFromSource(Object& mesh, CookedMeshKind kind) override
    {
        const Mesh* source = As<Mesh>(mesh);
        const physx::Cooking* cooking = PhysicsManager::GetCooking();
        if (source == nullptr || cooking == nullptr)
            return nullptr;
        return ::CreateMeshFromSource(*source, kind == kCookedConvexMesh, false, Matrix4x4f::identity, 0,
                                      cooking->GetParams().skinWidth);
    }
    void CookMeshToBytes(Object& mesh, CookedMeshKind kind, bool consolePlatform,
                         dynamic_array<uint8_t>& bytes) override
    {
        if (const Mesh* source = As<Mesh>(mesh))
            ::CookMeshToBytes(*source, kind == kCookedConvexMesh, false, consolePlatform, bytes);
        else
            bytes.clear();
    }
    void ReleaseHeightField(void* heightField) override
    {
        if (heightField != nullptr)
            static_cast<physx::HeightField*>(heightField)->Release();
    }
    void* CreateHeightField(const PhysicsHeightFieldDescription& description) override
    {
        physx::Physics* physics = PhysicsManager::GetPhysicsSDK();
        if (physics == nullptr)
            return nullptr;
        physx::HeightFieldDesc desc;
        desc.nbRows = description.rows;
        desc.nbColumns = description.columns;
        desc.samples = description.samples;
        return physics->CreateHeightField(desc);
    }
    void ReleaseTriangleMesh(void* triangleMesh) override
    {
        if (triangleMesh != nullptr)
            static_cast<physx::TriangleMesh*>(triangleMesh)->Release();
    }
    void ReleaseConvexMesh(void* convexMesh) override
    {
        if (convexMesh != nullptr)
            static_cast<physx::ConvexMesh*>(convexMesh)->Release();
    }
    void* CreateMeshFromCookedData(CookedMeshKind kind, const void* bytes, size_t size) override
    {
        physx::Physics* physics = PhysicsManager::GetPhysicsSDK();
        if (physics == nullptr || bytes == nullptr || size > UINT32_MAX)
            return nullptr;
        // Only read: a stream over a caller's buffer copies before it would ever write.
        MemoryStream stream(static_cast<uint8_t*>(const_cast<void*>(bytes)), static_cast<uint32_t>(size));
        if (kind == kCookedConvexMesh)
            return physics->CreateConvexMesh(stream);
        return physics->CreateTriangleMesh(stream);
    }
    void FreeBuffer(void* buffer) override { ::operator delete(buffer); }

    void RaycastAll(const Ray& ray, float maxDistance, int32_t layerMask, int32_t queryTriggerInteraction,
                    dynamic_array<RaycastHit>& hits) override
    {
        m_Raycast.RaycastAll(ray, layerMask, queryTriggerInteraction, hits, maxDistance);
    }
    bool RaycastTest(const Ray& ray, float maxDistance, int32_t layerMask, int32_t queryTriggerInteraction) override
    {
        PhysicsManager* manager = GetPhysicsManagerPtr();
        return manager != nullptr &&
               manager->RaycastTest(ray, layerMask, static_cast<QueryTriggerInteraction>(queryTriggerInteraction),
                                    maxDistance);
    }

    void SetUseGravity(Object& rigidbody, bool useGravity) override
    {
        if (Rigidbody* body = As<Rigidbody>(rigidbody))
            body->SetUseGravity(useGravity);
    }
    void SetIsKinematic(Object& rigidbody, bool isKinematic) override
    {
        if (Rigidbody* body = As<Rigidbody>(rigidbody))
            body->SetIsKinematic(isKinematic);
    }
    void SetPosition(Object& rigidbody, const Vector3f& position) override
    {
        if (Rigidbody* body = As<Rigidbody>(rigidbody))
            body->SetPosition(position);
    }
    void MovePosition(Object& rigidbody, const Vector3f& position) override
    {
        if (Rigidbody* body = As<Rigidbody>(rigidbody))
            body->MovePosition(position);
    }
    void MoveRotation(Object& rigidbody, const Quaternionf& rotation) override
    {
        if (Rigidbody* body = As<Rigidbody>(rigidbody))
            body->MoveRotation(rotation);
    }

    bool GetEnabled(Object& collider) override
    {
        const Collider* c = As<Collider>(collider);
        return c != nullptr && c->GetEnabled();
    }
    void SetEnabled(Object& collider, bool enabled) override
    {
        if (Collider* c = As<Collider>(collider))
            c->SetEnabled(enabled);
    }
    Object* GetRigidbody(Object& collider) override
    {
        const Collider* c = As<Collider>(collider);
        return c != nullptr ? c->GetAttachedRigidbody() : nullptr;
    }
    void SetIsTrigger(Object& collider, bool isTrigger) override
    {
        if (Collider* c = As<Collider>(collider))
            c->SetIsTrigger(isTrigger);
    }
    Vector3f GetCenter(Object& boxCollider) override
    {
        const BoxCollider* box = As<BoxCollider>(boxCollider);
        return box != nullptr ? box->GetCenter() : Vector3f(0.0f, 0.0f, 0.0f);
    }
    void SetCenter(Object& boxCollider, const Vector3f& center) override
    {
        if (BoxCollider* box = As<BoxCollider>(boxCollider))
            box->SetCenter(center);
    }
    void SetSize(Object& boxCollider, const Vector3f& size) override
    {
        if (BoxCollider* box = As<BoxCollider>(boxCollider))
            box->SetSize(size);
    }

private:
    PhysXRaycast m_Raycast;
};

PhysicsModule s_Module;

void CleanupPhysicsModule()
{
    if (PhysicsInterfaceInstance() == &s_Module)
        SetPhysicsInterfaceInstance(nullptr);
}
} // namespace physicsmoduledetail

void RegisterPhysicsModule()
{
    PhysicsManager::RegisterObjectClass();
    Rigidbody::RegisterObjectClass();
    Collider::RegisterObjectClass();
    BoxCollider::RegisterObjectClass();
    SphereCollider::RegisterObjectClass();
    SetPhysicsInterfaceInstance(&physicsmoduledetail::s_Module);
}

TESSALY_MODULE_REGISTRATION(tessaly_physics, &RegisterPhysicsModule, &physicsmoduledetail::CleanupPhysicsModule);
