#pragma once
#include <cstdint>

#include "Runtime/BaseClasses/Component.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Physics/PhysicsManager.h"

namespace physx
{
class Geometry;
class RigidActor;
class Shape;
struct FilterData;
} // namespace physx

class Rigidbody;
class Transform;

// Bits of word2 of a collider shape's simulation filter data.
enum ColliderFilterBits : uint32_t
{
    kColliderStaticActor = 0x1,
    kColliderDynamicActor = 0x2,
    kColliderContinuousAgainstStatic = 0x4,
    kColliderContinuousAgainstDynamic = 0x8,
    kColliderCollisionsDisabled = 0x10,
};

// An axis-aligned box by centre and half size.
struct ColliderBounds
{
    Vector3f center;
    Vector3f extents;
};

// The base of the 3D colliders: it owns one engine shape while it is enabled and its game object is
// active in the hierarchy. The shape hangs on the actor of the nearest active Rigidbody on its game
// object or an ancestor, else on a static actor of its own. Both filter records carry the collider's
// address, so the filters can find it. Main thread.
class Collider : public Tessaly::Component
{
    TESSALY_DECLARE_OBJECT_CLASS(Collider)

public:
    static constexpr int32_t kClassID = 56;
    static constexpr uint32_t kParentChanged = 0x40;
    static constexpr uint32_t kScaleChanged = 0x8;

    Collider(MemLabel label, ObjectCreationMode creationMode);

    void AwakeAfterLoad(AwakeMode awakeMode) override;
    void CleanupBeforeDestroy() override;
    void SupportedMessagesChanged(int32_t mask) override;
    void OnDeactivate(DeactivateOperation operation) override;
    bool HasEnabledProperty() const override { return true; }
    bool GetEnabled() const override { return m_Enabled != 0; }
    void SetEnabled(bool enabled) override;

    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    virtual bool SupportsMaterial() const { return true; }
    virtual bool SupportsIsTrigger() const { return true; }
    virtual void SetIsTrigger(bool trigger);
    bool GetIsTrigger() const { return m_IsTrigger != 0; }
    // The body whose actor holds the shape; null without a shape or on a static actor.
    Rigidbody* GetAttachedRigidbody() const;
    virtual ColliderBounds GetBounds();
    // Builds the shape on the nearest body that is not the one to ignore.
    virtual void Create(Rigidbody* ignore) = 0;
    virtual void ScaleChanged() = 0;
    virtual void Cleanup();
    void ReCreate();
    void CreateIfNeeded();
    void RecreateIgnoring(Rigidbody* ignore);
    void UpdateAttachedBodyMass();
    // The base part moves the shape to another actor when a new parent changes the body it belongs to.
    virtual void TransformChanged(uint32_t mask);
    virtual void UpdateStaticActorPose() = 0;
    // The shape's world pose: the transform's world rotation at the world position of the centre.
    virtual void CalculateShapeMatrix(Matrix4x4f& matrix) const;

    void SetMaterial(int32_t materialInstanceID);
    int32_t GetMaterial() const { return m_Material.instanceID; }
    // Symmetric only when called on both colliders, each naming the other.
    void IgnoreCollision(Collider& other, bool ignore);
    bool IsIgnoring(const Collider& other) const;
    void OnLayersChanged();
    void SetCollisionsDisabled(bool disabled);

    physx::Shape* GetShape() const { return m_Shape; }
    float GetContactOffset() const { return m_ContactOffset; }
    // The collider whose address the words 1 and 3 carry, or null.
    static Collider* FromFilterData(const physx::FilterData& data);

protected:
    // The common creation once the subclass made its geometry.
    void CreateWithGeometry(const physx::Geometry& geometry, Rigidbody* ignore);
    // The shape's pose in the body's frame, scale left out; false, with an error, when not finite.
    bool CalculateRelativeMatrix(const Transform& bodyTransform, Matrix4x4f& matrix);
    void SetShapeLocalPose(const Matrix4x4f& matrix);
    // The shape pose on a body after a transform change, and the body's mass when the change asks.
    void UpdateShapeOnBody(uint32_t mask);
    Transform& GetTransform() const;
    void SetStaticActorPose(const Vector3f& center);

private:
    // Word0 holds the layer alone; words 1 and 3 the address.
    void FilterWords(physx::FilterData& words) const;
    Rigidbody* FindAttachedRigidbody(Rigidbody* ignore) const;
    void CreateShapeOnActor(physx::RigidActor& actor, const physx::Geometry& geometry, int32_t collisionDetection,
                            bool collisionsDisabled, int32_t bodyMessages);
    void ApplyShapeFlags();

    PhysicMaterialReference m_Material;
    physx::Shape* m_Shape = nullptr;
    uint8_t m_IsTrigger = 0;
    uint8_t m_Enabled = 1;
    // Sorted by address, without duplicates.
    dynamic_array<Collider*> m_IgnoredColliders;
    float m_ContactOffset = 0.0f;
};

// The report flags a shape asks for, from its game object's supported-message mask.
uint32_t ColliderReportFlags(int32_t messageMask);
