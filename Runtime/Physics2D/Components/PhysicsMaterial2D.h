#pragma once
#include <cstdint>

#include "Runtime/BaseClasses/NamedObject.h"

// The surface of 2D colliders: the friction and bounciness their shapes take, from the collider's
// own material, else its body's, else the 2D settings' default one. Main thread.
class PhysicsMaterial2D : public NamedObject
{
    TESSALY_DECLARE_OBJECT_CLASS(PhysicsMaterial2D)

public:
    static constexpr int32_t kClassID = 62;
    static constexpr float kDefaultFriction = 0.4f;
    static constexpr float kDefaultBounciness = 0.0f;
    static constexpr float kMaxFriction = 1000000.0f;

    PhysicsMaterial2D(MemLabel label, ObjectCreationMode creationMode);

    void ResetToDefaults() override;
    void CheckConsistency() override;

    // Stored: "m_Name", "m_Friction", "m_Bounciness".
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    float GetFriction() const { return m_Friction; }
    float GetBounciness() const { return m_Bounciness; }
    // Friction to 0..1000000, bounciness to 0..1; NaN is refused and keeps the stored value.
    void SetFriction(float friction);
    void SetBounciness(float bounciness);

private:
    float m_Friction = kDefaultFriction;
    float m_Bounciness = kDefaultBounciness;
};
