#pragma once
#include <cstdint>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Physics2D/Components/PhysicsMaterial2D.h"
#include "Runtime/Transfer/PPtrTransfer.h"

// The project's 2D physics configuration (manager table index 16): the world's gravity, the step's
// iteration counts, the solver's tuning, the query policies and the layer collision matrix. Loading
// pushes the gravity into the 2D world and the tuning into the solver. Main thread.
class Physics2DSettings : public GlobalGameManager
{
    TESSALY_DECLARE_OBJECT_CLASS(Physics2DSettings)

public:
    static constexpr int32_t kClassID = 19;
    static constexpr int kFieldVersion = 2;
    static constexpr int32_t kLayerCount = 32;
    // Above this a stored count would stall every step.
    static constexpr int32_t kMaxIterations = 255;

    Physics2DSettings(MemLabel label, ObjectCreationMode creationMode);

    void AwakeAfterLoad(AwakeMode awakeMode) override;
    void CheckConsistency() override;
    void ResetToDefaults() override;

    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    static void InitializeClass();
    static void CleanupClass();

    // The world's gravity; a non-zero one wakes every dynamic body that gravity moves.
    void ApplyGravity2D() const;
    void ApplySolverTuning2D() const;

    // Whether bit layer2 of row layer1 is clear; rows are not mirrored. Layers outside 0..31 are an
    // error and collide.
    bool GetIgnoreLayerCollision(int32_t layer1, int32_t layer2) const;
    void SetLayerCollisionRow(int32_t layer, uint32_t row) { m_LayerCollisionMatrix[layer & 31] = row; }

    const Vector2f& GetGravity() const { return m_Gravity; }
    void SetGravity(const Vector2f& gravity) { m_Gravity = gravity; }
    const PPtr<PhysicsMaterial2D>& GetDefaultMaterial() const { return m_DefaultMaterial; }
    void SetDefaultMaterial(const PPtr<PhysicsMaterial2D>& material) { m_DefaultMaterial = material; }
    int32_t GetVelocityIterations() const { return m_VelocityIterations; }
    int32_t GetPositionIterations() const { return m_PositionIterations; }
    float GetVelocityThreshold() const { return m_VelocityThreshold; }
    float GetMinPenetrationForPenalty() const { return m_MinPenetrationForPenalty; }
    float GetMaxRotationSpeed() const { return m_MaxRotationSpeed; }
    bool GetQueriesHitTriggers() const { return m_QueriesHitTriggers; }
    bool GetQueriesStartInColliders() const { return m_QueriesStartInColliders; }
    bool GetChangeStopsCallbacks() const { return m_ChangeStopsCallbacks; }
    void SetChangeStopsCallbacks(bool stops) { m_ChangeStopsCallbacks = stops; }
    void SetQueriesStartInColliders(bool startIn) { m_QueriesStartInColliders = startIn; }

private:
    void ResetFields();
    void ResetLayerCollisionMatrix();

    Vector2f m_Gravity = Vector2f(0.0f, -9.81f);
    PPtr<PhysicsMaterial2D> m_DefaultMaterial;
    int32_t m_VelocityIterations = 8;
    int32_t m_PositionIterations = 3;
    float m_VelocityThreshold = 1.0f;
    float m_MaxLinearCorrection = 0.2f;
    float m_MaxAngularCorrection = 8.0f;
    float m_MaxTranslationSpeed = 100.0f;
    float m_MaxRotationSpeed = 360.0f;
    float m_MinPenetrationForPenalty = 0.01f;
    float m_BaumgarteScale = 0.2f;
    float m_BaumgarteTimeOfImpactScale = 0.75f;
    float m_TimeToSleep = 0.5f;
    float m_LinearSleepTolerance = 0.01f;
    float m_AngularSleepTolerance = 2.0f;
    bool m_QueriesHitTriggers = true;
    bool m_QueriesStartInColliders = true;
    bool m_ChangeStopsCallbacks = false;
    // Always all 32 rows, whatever count the data stored.
    dynamic_array<uint32_t> m_LayerCollisionMatrix;
};

// The loaded 2D settings, or null.
Physics2DSettings* GetPhysics2DSettingsPtr();
