#pragma once
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/PendingWarning.h"

// A box of m_Size around m_Center in its transform's space, scaled by the lossy world scale; negative
// sizes or scales are made positive with a deferred warning.
class BoxCollider final : public Collider
{
    TESSALY_DECLARE_OBJECT_CLASS(BoxCollider)

public:
    static constexpr int32_t kClassID = 65;
    static constexpr int kFieldVersion = 2;

    BoxCollider(MemLabel label, ObjectCreationMode creationMode) : Collider(label, creationMode) {}
    ~BoxCollider() override;

    void ResetToDefaults() override;
    void AwakeAfterLoad(AwakeMode awakeMode) override;
    void CleanupBeforeDestroy() override;
    // Sizes the box to its game object's renderer, as a box added at run time does.
    void SecondaryReset() override;

    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    void Create(Rigidbody* ignore) override;
    void ScaleChanged() override;
    void Cleanup() override;
    void TransformChanged(uint32_t mask) override;
    void UpdateStaticActorPose() override;
    void CalculateShapeMatrix(Matrix4x4f& matrix) const override;

    const Vector3f& GetSize() const { return m_Size; }
    void SetSize(const Vector3f& size);
    const Vector3f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector3f& center);
    // Positive and at least the float epsilon on each axis.
    Vector3f GetEffectiveHalfExtents(const Vector3f& extraScale);
    Vector3f GetWorldCenter() const;
    const PendingWarning& GetNegativeScaleWarning() const { return m_NegativeScaleWarning; }

private:
    Vector3f m_Center = Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f m_Size = Vector3f(1.0f, 1.0f, 1.0f);
    PendingWarning m_NegativeScaleWarning;
    PendingWarning m_StaticBatchWarning;
};
