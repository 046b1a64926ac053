#pragma once
#include <cstdint>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Geometry/Ray.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Modules/IRaycast.h"
#include "Runtime/Physics/IntrusiveList.h"
#include "Runtime/Physics/PendingWarning.h"
#include "Runtime/Physics/PhysicsReports.h"
#include "Runtime/Transfer/PPtrTransfer.h"

namespace physx
{
class ControllerManager;
class Cooking;
class Physics;
class Scene;
struct FilterData;
struct OverlapHit;
enum class FilterFlag : uint32_t;
} // namespace physx

class Collider;
class Rigidbody;
struct RigidbodyInterpolationRecord;

// How a scene query treats trigger colliders.
enum QueryTriggerInteraction : int32_t
{
    kQueryTriggerUseGlobal = 0,
    kQueryTriggerIgnore = 1,
    kQueryTriggerCollide = 2,
};

// A physic material's reference, kept as its instance id: no material class is registered, so it names
// nothing yet, and the world's default material stands in.
struct PhysicMaterialReference
{
    int32_t instanceID = 0;

    static const char* GetTypeString() { return "PPtr<PhysicMaterial>"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferPPtrFields(transfer, instanceID);
    }
};

// Receives each collider that a box overlap finds.
class OverlapCallback
{
public:
    virtual ~OverlapCallback() = default;
    virtual void OnOverlap(Collider& collider, const physx::OverlapHit& hit) = 0;
};

// The project's 3D physics settings (manager table index 9) and the process's one physics world, which
// the class's start-up makes before any settings load and its shut-down releases. Every operation tests
// that the world exists. Main thread, except the simulation filter, which the world's tasks call.
class PhysicsManager : public GlobalGameManager
{
    TESSALY_DECLARE_OBJECT_CLASS(PhysicsManager)

public:
    static constexpr int32_t kClassID = 55;
    static constexpr int kFieldVersion = 3;
    static constexpr int kLayerCount = 32;

    PhysicsManager(MemLabel label, ObjectCreationMode creationMode);

    void AwakeAfterLoad(AwakeMode awakeMode) override;
    void ResetToDefaults() override;
    void CleanupBeforeDestroy() override;

    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    // The world; each is null before start-up, after shut-down and when start-up failed.
    static physx::Scene* GetScene();
    static physx::Physics* GetPhysicsSDK();
    static physx::Cooking* GetCooking();
    // The scene's character-controller manager, made and released with it.
    static physx::ControllerManager* GetControllerManager();

    static void InitializeClass();
    static void CleanupClass();
    static void CreatePhysicsScene(bool enableAdaptiveForce, bool enablePCM);
    static void ReleasePhysicsScene();
    // After each scene's creation, in an interactive run with no debugger connected: tries the debugger
    // host and turns on the contact, query and constraint streams whatever the attempt gave.
    static void ConnectVisualDebugger();
    // After a level unloaded: a scene left without actors is made anew with this manager's scene flags.
    void RecreateSceneIfEmpty();
    void ApplyDefaultMaterial();

    // A value that is not greater than zero (NaN included) is refused with an error.
    void SetDefaultContactOffset(float offset);
    float GetDefaultContactOffset() const { return m_DefaultContactOffset; }
    // Whether bit b of row a is clear. Layers outside 0..31 are an error and collide.
    bool GetIgnoreLayerCollision(int32_t layerA, int32_t layerB) const;
    void SetLayerCollisionRow(int32_t layer, uint32_t row) { m_LayerCollisionMatrix[layer & 31] = row; }
    static bool IsColliderPairIgnored(const physx::FilterData& a, const physx::FilterData& b);

    bool Raycast(const Ray& ray, RaycastHit& hit, int32_t layerMask, QueryTriggerInteraction interaction,
                 float maxDistance);
    bool RaycastTest(const Ray& ray, int32_t layerMask, QueryTriggerInteraction interaction, float maxDistance);
    // Refills and returns the manager's hit array, in the order the world reports the hits.
    const dynamic_array<RaycastHit>& RaycastAll(const Ray& ray, int32_t layerMask, QueryTriggerInteraction interaction,
                                                float maxDistance);
    void OverlapBox(const Vector3f& center, const Vector3f& halfExtents, const Quaternionf& rotation, int32_t layerMask,
                    QueryTriggerInteraction interaction, OverlapCallback& callback);
    // What the trigger interaction resolves to for this manager.
    bool QueriesHitTriggers(QueryTriggerInteraction interaction) const;

    const Vector3f& GetGravity() const { return m_Gravity; }
    float GetBounceThreshold() const { return m_BounceThreshold; }
    float GetSleepThreshold() const { return m_SleepThreshold; }
    bool GetQueriesHitTriggers() const { return m_QueriesHitTriggers; }
    void SetQueriesHitTriggers(bool hit) { m_QueriesHitTriggers = hit; }
    bool GetQueriesHitBackfaces() const { return m_QueriesHitBackfaces; }
    int32_t GetDefaultSolverIterations() const { return m_DefaultSolverIterations; }
    int32_t GetDefaultSolverVelocityIterations() const { return m_DefaultSolverVelocityIterations; }
    // The messages colliders deferred to the next simulation step.
    PendingWarningList& GetPendingWarnings() { return m_PendingWarnings; }
    bool GetEnablePCM() const { return m_EnablePCM; }
    bool GetEnableAdaptiveForce() const { return m_EnableAdaptiveForce; }

    // The fixed step's three loop passes: before the fixed steps of a frame, once per fixed step, and
    // after the frame's fixed steps.
    void ResetInterpolatedPoses();
    void Simulate(float fixedDeltaTime);
    // seconds since the last fixed step, and the fixed step's length.
    void InterpolateBodies(float sinceFixedStep, float fixedDeltaTime);

    static constexpr uint32_t kDepthBucketCount = 64;
    // Depth 63 and deeper share the last bucket, with an error each time.
    void SetRigidbodyDepth(uint32_t depth, IntrusiveLink<Rigidbody>& link);
    void LinkInterpolationRecord(RigidbodyInterpolationRecord& record);
    // Holds the body to its frozen axes: frozen world position axes take the transform's values and
    // lose their velocity, frozen rotation axes lose their inertia and angular velocity.
    void ApplyConstraints(Rigidbody& body);
    // Switches the colliders' and bodies' transform handlers while the step writes poses back.
    void SetColliderTransformMessages(bool on);
    bool GetColliderTransformMessages() const { return m_ColliderTransformMessages; }
    // While the frame's blend writes the transforms, bodies and colliders ignore the changes.
    bool IsInterpolatingBodies() const { return m_InterpolatingBodies; }

    PhysicsReports& GetReports() { return m_Reports; }
    void ForgetColliderTriggerPairs(Collider& collider) { m_Reports.ForgetColliderTriggerPairs(collider); }
    void ForgetRigidbodyTriggerPairs(Rigidbody& body) { m_Reports.ForgetRigidbodyTriggerPairs(body); }
    void PromoteColliderTriggerPairs(Collider& collider) { m_Reports.PromoteColliderTriggerPairs(collider); }
    void PromoteRigidbodyTriggerPairs(Rigidbody& body) { m_Reports.PromoteRigidbodyTriggerPairs(body); }

private:
    void ResetLayerCollisionMatrix();
    void PrintPendingWarnings();
    void WriteBack();

    Vector3f m_Gravity = Vector3f(0.0f, -9.81f, 0.0f);
    float m_SleepThreshold = 0.005f;
    float m_DefaultContactOffset = 0.01f;
    float m_BounceThreshold = 2.0f;
    bool m_QueriesHitTriggers = true;
    bool m_EnableAdaptiveForce = false;
    PhysicMaterialReference m_DefaultMaterial;
    int32_t m_DefaultSolverIterations = 6;
    int32_t m_DefaultSolverVelocityIterations = 1;
    // Always all 32 rows, whatever count the data stored.
    dynamic_array<uint32_t> m_LayerCollisionMatrix;
    dynamic_array<RaycastHit> m_RaycastHits;
    PendingWarningList m_PendingWarnings;
    bool m_EnablePCM = true;
    bool m_QueriesHitBackfaces = false;
    bool m_ColliderTransformMessages = true;
    bool m_InterpolatingBodies = false;
    IntrusiveList<Rigidbody> m_DepthBuckets[kDepthBucketCount];
    IntrusiveList<RigidbodyInterpolationRecord> m_InterpolatedBodies;
    PhysicsReports m_Reports;
};

// The loaded physics manager, or null.
PhysicsManager* GetPhysicsManagerPtr();

// Decides for each new pair of shapes whether the world treats it, and how: the attributes are the
// engine's object attributes, the pair flags its pair flags.
physx::FilterFlag PhysicsSimulationFilter(uint32_t attributesA, physx::FilterData dataA, uint32_t attributesB,
                                          physx::FilterData dataB, uint32_t& pairFlags);
