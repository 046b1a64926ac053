#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Physics2D/Components/Physics2DSettings.h"

class Rigidbody2D;
struct b2RigidBody;
struct b2ShapeInstance;
struct b2ShapeInstanceDef;

// The base of the 2D colliders: while it is enabled and its game object is active in the hierarchy it
// owns the shape instances its subclass builds, on the body of the nearest Rigidbody2D at or above it
// in that body's frame, else on the world's ground body in world space. Each instance's user data is
// the collider. Main thread.
class Collider2D : public Behaviour
{
    TESSALY_DECLARE_OBJECT_CLASS(Collider2D)

public:
    static constexpr int32_t kClassID = 53;
    static constexpr float kMaxDensity = 1000000.0f;

    Collider2D(MemLabel label, ObjectCreationMode creationMode);

    void ResetToDefaults() override;
    void CheckConsistency() override;
    void AwakeAfterLoad(AwakeMode awakeMode) override;
    void OnDeactivate(DeactivateOperation operation) override;
    void CleanupBeforeDestroy() override;
    void RegisterWithManagers() override;
    void UnregisterFromManagers() override;

    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferColliderFields(transfer, "m_Offset");
    }
    TESSALY_DECLARE_TRANSFER_SLOTS

    float GetDensity() const { return m_Density; }
    bool GetIsTrigger() const { return m_IsTrigger; }
    void SetIsTrigger(bool isTrigger);
    const Vector2f& GetOffset() const { return m_Offset; }
    // A change of at most 0.00001 is no change.
    void SetOffset(const Vector2f& offset);

    // Whether any shape instance holds the world point.
    bool OverlapPointCollider(const Vector2f& point) const;
    const dynamic_array<b2ShapeInstance*>& GetShapeInstances() const { return m_ShapeInstances; }
    bool GetShapeCreationFailed() const { return m_ShapeCreationFailed; }
    // The shapes' frame from the collider's own: with no body to attach to, the local-to-world matrix.
    const Matrix4x4f& GetColliderToBody() const { return m_ColliderToBody; }

    const PPtr<PhysicsMaterial2D>& GetMaterial() const { return m_Material; }
    void SetMaterial(const PPtr<PhysicsMaterial2D>& material);
    // Writes the material's friction and restitution into every shape instance and their contacts.
    void RefreshShapeMaterial();

    bool GetUsedByEffector() const { return m_UsedByEffector; }
    // The Rigidbody2D owning the shapes' body; with search and no shapes, the nearest one upwards.
    Rigidbody2D* GetAttachedRigidbody(bool search) const;

    // The transform's change mask: a move, turn or scale that changes the box's frame rebuilds it, and
    // a new parent that changes the owning body moves the shapes to it.
    void TransformChanged(uint32_t mask);
    void LayersChanged();
    // Destroys and, while enabled, builds the shapes again, on a body other than the excluded one's; the
    // bodies touching the old ones wake. Exits are reported for the old pairs when asked and enabled.
    void RecreateShapes(bool reportExits = true, const Rigidbody2D* excluded = nullptr);
    void DestroyShapes(bool reportExits);

protected:
    // No body without a transform or a world.
    struct AttachedBody
    {
        b2RigidBody* body = nullptr;
        Rigidbody2D* owner = nullptr;
        Matrix4x4f colliderToBody = Matrix4x4f::identity;
    };
    AttachedBody FindAttachedBody(const Rigidbody2D* excluded) const;
    virtual void CreateShapes(const Rigidbody2D* excluded) = 0;
    // Attaches one instance of the definition's shape to the body and keeps the matrix it was built with.
    void BuildShapeInstance(const AttachedBody& attached, b2ShapeInstanceDef& definition);
    void MarkShapeCreationFailed() { m_ShapeCreationFailed = true; }
    // After the behaviour's fields: m_Density, m_Material, m_IsTrigger, m_UsedByEffector, an alignment
    // to 4, then the offset under the key the subclass's stored version names.
    template <class TransferFunction> void TransferColliderFields(TransferFunction& transfer, const char* offsetKey);

    bool IsInActiveHierarchy() const;

    // Stored and serialized only; the box resets it, the base leaves it.
    bool m_UsedByEffector = false;

private:
    static Vector3f OwnerScale(const Rigidbody2D* owner);
    // The first material that resolves among the collider's, the owning body's and the settings'
    // default one gives the friction and restitution; with none, 0.4 and 0.
    void MaterialFrictionRestitution(const Rigidbody2D* owner, float& friction, float& restitution) const;

    float m_Density = 1.0f;
    PPtr<PhysicsMaterial2D> m_Material;
    bool m_IsTrigger = false;
    Vector2f m_Offset = Vector2f(0.0f, 0.0f);

    bool m_ShapeCreationFailed = false;
    dynamic_array<b2ShapeInstance*> m_ShapeInstances;
    Matrix4x4f m_ColliderToBody = Matrix4x4f::identity;
    Vector3f m_OwnerScale = Vector3f(1.0f, 1.0f, 1.0f);
};
