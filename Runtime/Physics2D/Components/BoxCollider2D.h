#pragma once
#include "Runtime/Physics2D/Components/Collider2D.h"

// One box of m_Size around m_Offset in its object's local frame, built as one polygon in the frame of
// the body it hangs on. A box too small or too large to make a valid polygon makes no shape.
class BoxCollider2D final : public Collider2D
{
    TESSALY_DECLARE_OBJECT_CLASS(BoxCollider2D)

public:
    static constexpr int32_t kClassID = 61;
    static constexpr int kFieldVersion = 2;
    static constexpr float kSmallestSize = 0.0001f;

    BoxCollider2D(MemLabel label, ObjectCreationMode creationMode) : Collider2D(label, creationMode) {}

    void ResetToDefaults() override;
    void CheckConsistency() override;

    // Data stored before version 2 keeps the offset under m_Center.
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    const Vector2f& GetSize() const { return m_Size; }
    // A change of at most 0.00001 is no change; each side is kept at least 0.0001.
    void SetSize(const Vector2f& size);

private:
    void CreateShapes(const Rigidbody2D* excluded) override;

    Vector2f m_Size = Vector2f(1.0f, 1.0f);
};
