#include "Runtime/Physics/PhysicsManager.h"

#include <algorithm>

#include "Platform/PhysX/Physics.h"
#include "Platform/PhysX/Scene.h"
#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/Rigidbody.h"

namespace physicsmanagerdetail
{
constexpr uint32_t kVectorNodeMetaFlag = 0x200000;
constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
constexpr size_t kHitArrayRoom = 128;

// Values ≤ 0 become 1 and values ≥ 256 become 255.
int32_t ClampSolverIterations(int32_t iterations)
{
    return std::clamp(iterations, 1, 255);
}
} // namespace physicsmanagerdetail

namespace pmd = physicsmanagerdetail;

ClassTypeRecord PhysicsManager::s_TypeRecord;

void PhysicsManager::RegisterObjectClass()
{
    ClassRegistration registration =
        MakeClassRegistration<PhysicsManager>(&GlobalGameManager::s_TypeRecord, kClassID, "PhysicsManager", "", false);
    registration.staticInitialize = &PhysicsManager::InitializeClass;
    registration.staticCleanup = &PhysicsManager::CleanupClass;
    GetTypeRegistry().RegisterClass(registration);
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(PhysicsManager)

PhysicsManager::PhysicsManager(MemLabel label, ObjectCreationMode creationMode)
    : GlobalGameManager(label, creationMode), m_LayerCollisionMatrix(label), m_RaycastHits(label)
{
    ResetLayerCollisionMatrix();
    m_RaycastHits.reserve(pmd::kHitArrayRoom);
    if (GetScene() != nullptr)
        ApplyDefaultMaterial();
}

PhysicsManager* GetPhysicsManagerPtr()
{
    return static_cast<PhysicsManager*>(GameManagerByIndex(kPhysicsManager));
}

void PhysicsManager::ResetLayerCollisionMatrix()
{
    m_LayerCollisionMatrix.clear();
    m_LayerCollisionMatrix.resize_fill(kLayerCount, pmd::kAllLayers);
}

template <class TransferFunction> void PhysicsManager::Transfer(TransferFunction& transfer)
{
    constexpr bool reading = kIsReadingTransfer<TransferFunction>;
    const bool worldExists = GetPhysicsSDK() != nullptr;
    transfer.SetFieldVersion(kFieldVersion);
    transfer.Transfer(m_Gravity, "m_Gravity", pmd::kVectorNodeMetaFlag);
    transfer.Transfer(m_DefaultMaterial, "m_DefaultMaterial");
    transfer.Transfer(m_BounceThreshold, "m_BounceThreshold");

    float sleepThreshold = m_SleepThreshold;
    transfer.Transfer(sleepThreshold, "m_SleepThreshold");
    float contactOffset = m_DefaultContactOffset;
    transfer.Transfer(contactOffset, "m_DefaultContactOffset");
    int32_t iterations = m_DefaultSolverIterations;
    transfer.Transfer(iterations, "m_DefaultSolverIterations");
    int32_t velocityIterations = m_DefaultSolverVelocityIterations;
    transfer.Transfer(velocityIterations, "m_DefaultSolverVelocityIterations");
    if constexpr (reading)
    {
        SetDefaultContactOffset(contactOffset);
        if (worldExists)
        {
            m_SleepThreshold = sleepThreshold;
            m_DefaultSolverIterations = pmd::ClampSolverIterations(iterations);
            m_DefaultSolverVelocityIterations = pmd::ClampSolverIterations(velocityIterations);
        }
    }

    transfer.Transfer(m_QueriesHitBackfaces, "m_QueriesHitBackfaces");
    bool readFormerTriggerKey = false;
    if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
        readFormerTriggerKey = transfer.IsStoredVersion(1);
    transfer.Transfer(m_QueriesHitTriggers, readFormerTriggerKey ? "m_RaycastsHitTriggers" : "m_QueriesHitTriggers");
    transfer.Transfer(m_EnableAdaptiveForce, "m_EnableAdaptiveForce");
    transfer.Transfer(m_EnablePCM, "m_EnablePCM");
    transfer.Align();
    transfer.Transfer(m_LayerCollisionMatrix, "m_LayerCollisionMatrix");
    if constexpr (reading)
    {
        // The filter reads rows 0 to 31: a shorter stored matrix gets colliding rows, a longer one is cut.
        if (m_LayerCollisionMatrix.size() > kLayerCount)
            m_LayerCollisionMatrix.resize(kLayerCount);
        else
            m_LayerCollisionMatrix.resize_fill(kLayerCount, pmd::kAllLayers);
    }
}

void PhysicsManager::AwakeAfterLoad(AwakeMode awakeMode)
{
    GlobalGameManager::AwakeAfterLoad(awakeMode);
    physx::Scene* scene = GetScene();
    if (scene == nullptr)
        return;
    scene->SetGravity(physx::Vec3(m_Gravity.x, m_Gravity.y, m_Gravity.z));
    scene->SetBounceThresholdVelocity(m_BounceThreshold);
    if (GetPhysicsManagerPtr() == this)
        ApplyDefaultMaterial();
}

void PhysicsManager::ResetToDefaults()
{
    GlobalGameManager::ResetToDefaults();
    if (GetPhysicsSDK() == nullptr)
        return;
    m_Gravity = Vector3f(0.0f, -9.81f, 0.0f);
    m_BounceThreshold = 2.0f;
    ResetLayerCollisionMatrix();
    m_DefaultSolverIterations = 6;
    m_DefaultSolverVelocityIterations = 1;
    m_Reports.Clear();
}

void PhysicsManager::CleanupBeforeDestroy()
{
    m_PendingWarnings.UnlinkAll();
    m_InterpolatedBodies.UnlinkAll();
    for (IntrusiveList<Rigidbody>& bucket : m_DepthBuckets)
        bucket.UnlinkAll();
    if (physx::Scene* scene = GetScene(); scene != nullptr && scene->GetSimulationEventCallback() != nullptr)
        scene->SetSimulationEventCallback(nullptr);
    GlobalGameManager::CleanupBeforeDestroy();
}

void PhysicsManager::RecreateSceneIfEmpty()
{
    physx::Scene* scene = GetScene();
    if (scene == nullptr)
        return;
    scene->FetchResults(true);
    if (scene->GetNbActors(physx::kActorRigidDynamic) != 0 || scene->GetNbActors(physx::kActorRigidStatic) != 0)
        return;
    ReleasePhysicsScene();
    CreatePhysicsScene(m_EnableAdaptiveForce, m_EnablePCM);
    m_Reports.Clear();
    AwakeAfterLoad(kDidLoadFromCode);
}

void PhysicsManager::ApplyDefaultMaterial()
{
    physx::Physics* physics = GetPhysicsSDK();
    physx::Material* material = nullptr;
    if (physics == nullptr || physics->GetMaterials(&material, 1) != 1)
        return;
    // No physic material class is registered, so the reference never resolves.
    material->SetDynamicFriction(0.6f);
    material->SetStaticFriction(0.6f);
    material->SetRestitution(0.0f);
}

void PhysicsManager::SetDefaultContactOffset(float offset)
{
    if (GetPhysicsSDK() == nullptr)
        return;
    // Written so that NaN is refused too.
    if (!(offset > 0.0f))
    {
        ErrorStringObject("The default contact offset must be greater than zero", GetInstanceID());
        return;
    }
    m_DefaultContactOffset = offset;
}

bool PhysicsManager::GetIgnoreLayerCollision(int32_t layerA, int32_t layerB) const
{
    if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount)
    {
        ErrorStringObject("layer numbers must be between 0 and 31", GetInstanceID());
        return false;
    }
    return (m_LayerCollisionMatrix[layerA] & (1u << layerB)) == 0;
}

bool PhysicsManager::IsColliderPairIgnored(const physx::FilterData& a, const physx::FilterData& b)
{
    const Collider* colliderA = Collider::FromFilterData(a);
    const Collider* colliderB = Collider::FromFilterData(b);
    return colliderA != nullptr && colliderB != nullptr && colliderA->IsIgnoring(*colliderB);
}

bool PhysicsManager::QueriesHitTriggers(QueryTriggerInteraction interaction) const
{
    if (interaction == kQueryTriggerCollide)
        return true;
    if (interaction == kQueryTriggerIgnore)
        return false;
    return m_QueriesHitTriggers;
}
