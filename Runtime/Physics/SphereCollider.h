#pragma once
#include "Runtime/Physics/Collider.h"

// A sphere of m_Radius around m_Center in its transform's space, scaled by the largest axis of the
// lossy world scale.
class SphereCollider final : public Collider
{
    TESSALY_DECLARE_OBJECT_CLASS(SphereCollider)

public:
    static constexpr int32_t kClassID = 135;
    static constexpr int kFieldVersion = 2;

    SphereCollider(MemLabel label, ObjectCreationMode creationMode) : Collider(label, creationMode) {}

    void ResetToDefaults() override;
    void AwakeAfterLoad(AwakeMode awakeMode) override;
    // Sizes the sphere to its game object's renderer, as a sphere added at run time does.
    void SecondaryReset() override;

    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    void Create(Rigidbody* ignore) override;
    void ScaleChanged() override;
    void TransformChanged(uint32_t mask) override;
    void UpdateStaticActorPose() override;
    void CalculateShapeMatrix(Matrix4x4f& matrix) const override;
    ColliderBounds GetBounds() override;

    float GetRadius() const { return m_Radius; }
    void SetRadius(float radius);
    const Vector3f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector3f& center);
    // At least 1e-5.
    float GetEffectiveRadius(const Vector3f& extraScale) const;

private:
    float m_Radius = 0.5f;
    Vector3f m_Center = Vector3f(0.0f, 0.0f, 0.0f);
};
