#include "Runtime/Physics2D/Components/Physics2DSettings.h"

#include <algorithm>
#include <cmath>

#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Physics2D/Common/b2SolverTuning.h"
#include "Runtime/Physics2D/Components/Physics2DWorldState.h"
#include "Runtime/Physics2D/Dynamics/b2PhysicsWorld.h"
#include "Runtime/Physics2D/Dynamics/b2RigidBody.h"
#include "Runtime/Transfer/RenamedFieldRegistry.h"

namespace physics2dsettingsdetail
{
constexpr uint32_t kVectorNodeMetaFlag = 0x200000;
constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kLowestLimit = 0.0001f;
constexpr float kHighestLimit = 1000000.0f;

// NaN passes every comparison, so it takes the field's default instead of a bound.
float ClampSetting(float value, float lowest, float highest, float fallback)
{
    if (std::isnan(value))
        return fallback;
    return std::min(std::max(value, lowest), highest);
}

int32_t ClampIterations(int32_t iterations)
{
    return std::clamp(iterations, 1, Physics2DSettings::kMaxIterations);
}
} // namespace physics2dsettingsdetail

namespace psd = physics2dsettingsdetail;

ClassTypeRecord Physics2DSettings::s_TypeRecord;

void Physics2DSettings::RegisterObjectClass()
{
    ClassRegistration registration = MakeClassRegistration<Physics2DSettings>(&GlobalGameManager::s_TypeRecord,
                                                                              kClassID, "Physics2DSettings", "", false);
    registration.staticInitialize = &Physics2DSettings::InitializeClass;
    registration.staticCleanup = &Physics2DSettings::CleanupClass;
    GetTypeRegistry().RegisterClass(registration);
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(Physics2DSettings)

Physics2DSettings::Physics2DSettings(MemLabel label, ObjectCreationMode creationMode)
    : GlobalGameManager(label, creationMode), m_LayerCollisionMatrix(label)
{
    ResetLayerCollisionMatrix();
}

void Physics2DSettings::ResetLayerCollisionMatrix()
{
    m_LayerCollisionMatrix.clear();
    m_LayerCollisionMatrix.resize_fill(kLayerCount, psd::kAllLayers);
}

Physics2DSettings* GetPhysics2DSettingsPtr()
{
    return static_cast<Physics2DSettings*>(GameManagerByIndex(kPhysics2DSettingsManager));
}

void Physics2DSettings::InitializeClass()
{
    RegisterRenamedField("Physics2DSettings", "m_DeleteStopsCallbacks", "m_ChangeStopsCallbacks");
    EngineCallbacks::Get().didUnloadScenes.Register(&RecreateEmptyWorld2D);
    CreatePhysics2DWorldState();
}

void Physics2DSettings::CleanupClass()
{
    EngineCallbacks::Get().didUnloadScenes.Unregister(&RecreateEmptyWorld2D);
    DestroyPhysics2DWorldState();
}

template <class TransferFunction> void Physics2DSettings::Transfer(TransferFunction& transfer)
{
    transfer.SetFieldVersion(kFieldVersion);
    transfer.Transfer(m_Gravity, "m_Gravity", psd::kVectorNodeMetaFlag);
    transfer.Transfer(m_DefaultMaterial, "m_DefaultMaterial");
    transfer.Transfer(m_VelocityIterations, "m_VelocityIterations");
    transfer.Transfer(m_PositionIterations, "m_PositionIterations");
    transfer.Transfer(m_VelocityThreshold, "m_VelocityThreshold");
    transfer.Transfer(m_MaxLinearCorrection, "m_MaxLinearCorrection");
    transfer.Transfer(m_MaxAngularCorrection, "m_MaxAngularCorrection");
    transfer.Transfer(m_MaxTranslationSpeed, "m_MaxTranslationSpeed");
    transfer.Transfer(m_MaxRotationSpeed, "m_MaxRotationSpeed");
    transfer.Transfer(m_MinPenetrationForPenalty, "m_MinPenetrationForPenalty");
    transfer.Transfer(m_BaumgarteScale, "m_BaumgarteScale");
    transfer.Transfer(m_BaumgarteTimeOfImpactScale, "m_BaumgarteTimeOfImpactScale");
    transfer.Transfer(m_TimeToSleep, "m_TimeToSleep");
    transfer.Transfer(m_LinearSleepTolerance, "m_LinearSleepTolerance");
    transfer.Transfer(m_AngularSleepTolerance, "m_AngularSleepTolerance");
    bool formerQueryKeys = false;
    if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
        formerQueryKeys = transfer.IsStoredVersion(1);
    transfer.Transfer(m_QueriesHitTriggers, formerQueryKeys ? "m_RaycastsHitTriggers" : "m_QueriesHitTriggers");
    transfer.Transfer(m_QueriesStartInColliders,
                      formerQueryKeys ? "m_RaycastsStartInColliders" : "m_QueriesStartInColliders");
    transfer.Transfer(m_ChangeStopsCallbacks, "m_ChangeStopsCallbacks");
    transfer.Align();
    transfer.Transfer(m_LayerCollisionMatrix, "m_LayerCollisionMatrix");
    if constexpr (kIsReadingTransfer<TransferFunction>)
    {
        // Layers are read at rows 0 to 31: a shorter stored matrix gets colliding rows, a longer one is cut.
        if (m_LayerCollisionMatrix.size() > kLayerCount)
            m_LayerCollisionMatrix.resize(kLayerCount);
        else
            m_LayerCollisionMatrix.resize_fill(kLayerCount, psd::kAllLayers);
    }
}

void Physics2DSettings::AwakeAfterLoad(AwakeMode awakeMode)
{
    GlobalGameManager::AwakeAfterLoad(awakeMode);
    ApplyGravity2D();
    ApplySolverTuning2D();
}

void Physics2DSettings::CheckConsistency()
{
    GlobalGameManager::CheckConsistency();
    if (!std::isfinite(m_Gravity.x) || !std::isfinite(m_Gravity.y))
        m_Gravity = Vector2f(0.0f, -9.81f);
    m_VelocityIterations = psd::ClampIterations(m_VelocityIterations);
    m_PositionIterations = psd::ClampIterations(m_PositionIterations);
    struct Limited
    {
        float& value;
        float highest;
        float fallback;
    };
    const Limited limited[] = {
        {m_VelocityThreshold, psd::kHighestLimit, 1.0f},     {m_MaxLinearCorrection, psd::kHighestLimit, 0.2f},
        {m_MaxAngularCorrection, psd::kHighestLimit, 8.0f},  {m_MaxTranslationSpeed, psd::kHighestLimit, 100.0f},
        {m_MaxRotationSpeed, psd::kHighestLimit, 360.0f},    {m_MinPenetrationForPenalty, 1.0f, 0.01f},
        {m_BaumgarteScale, psd::kHighestLimit, 0.2f},        {m_BaumgarteTimeOfImpactScale, psd::kHighestLimit, 0.75f},
        {m_TimeToSleep, psd::kHighestLimit, 0.5f},           {m_LinearSleepTolerance, psd::kHighestLimit, 0.01f},
        {m_AngularSleepTolerance, psd::kHighestLimit, 2.0f},
    };
    for (const Limited& field : limited)
        field.value = psd::ClampSetting(field.value, psd::kLowestLimit, field.highest, field.fallback);
}

void Physics2DSettings::ResetFields()
{
    m_Gravity = Vector2f(0.0f, -9.81f);
    m_DefaultMaterial = PPtr<PhysicsMaterial2D>();
    m_VelocityIterations = 8;
    m_PositionIterations = 3;
    m_VelocityThreshold = 1.0f;
    m_MaxLinearCorrection = 0.2f;
    m_MaxAngularCorrection = 8.0f;
    m_MaxTranslationSpeed = 100.0f;
    m_MaxRotationSpeed = 360.0f;
    m_MinPenetrationForPenalty = 0.01f;
    m_BaumgarteScale = 0.2f;
    m_BaumgarteTimeOfImpactScale = 0.75f;
    m_TimeToSleep = 0.5f;
    m_LinearSleepTolerance = 0.01f;
    m_AngularSleepTolerance = 2.0f;
    m_QueriesHitTriggers = true;
    m_QueriesStartInColliders = true;
    m_ChangeStopsCallbacks = false;
}

void Physics2DSettings::ResetToDefaults()
{
    GlobalGameManager::ResetToDefaults();
    ResetFields();
    ApplySolverTuning2D();
    ResetLayerCollisionMatrix();
}

void Physics2DSettings::ApplyGravity2D() const
{
    b2PhysicsWorld* world = GetWorld2D();
    if (world == nullptr)
        return;
    world->gravity = b2Vector2(m_Gravity.x, m_Gravity.y);
    if (m_Gravity.x == 0.0f && m_Gravity.y == 0.0f)
        return;
    for (b2RigidBody* body = world->bodyList; body != nullptr; body = body->next)
    {
        if (body->kind == b2BodyKind::Dynamic && body->gravityScale != 0.0f)
            WakeBody(body);
    }
}

void Physics2DSettings::ApplySolverTuning2D() const
{
    b2SolverTuning& tuning = b2GetSolverTuning();
    const float maxRotation = m_MaxRotationSpeed * psd::kDegreesToRadians;
    tuning.skinValue = m_MinPenetrationForPenalty;
    tuning.velocityThreshold = m_VelocityThreshold;
    tuning.maxLinearCorrection = m_MaxLinearCorrection;
    tuning.maxAngularCorrection = m_MaxAngularCorrection * psd::kDegreesToRadians;
    tuning.maxTranslation = m_MaxTranslationSpeed;
    tuning.maxTranslationSquared = m_MaxTranslationSpeed * m_MaxTranslationSpeed;
    tuning.maxRotation = maxRotation;
    tuning.maxRotationSquared = maxRotation * maxRotation;
    tuning.baumgarteScale = m_BaumgarteScale;
    tuning.baumgarteTimeOfImpactScale = m_BaumgarteTimeOfImpactScale;
    tuning.timeToSleep = m_TimeToSleep;
    tuning.linearSleepTolerance = m_LinearSleepTolerance;
    tuning.angularSleepTolerance = m_AngularSleepTolerance * psd::kDegreesToRadians;
}

bool Physics2DSettings::GetIgnoreLayerCollision(int32_t layer1, int32_t layer2) const
{
    if (layer1 >= 0 && layer1 < kLayerCount && layer2 >= 0 && layer2 < kLayerCount)
        return (m_LayerCollisionMatrix[layer1] & (1u << layer2)) == 0;
    ErrorString(
        FormatToString("Failed GetIgnoreLayerCollision : layer numbers must be between 0 and %d", kLayerCount - 1)
            .c_str());
    return false;
}
