#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <span>

#include "Platform/PhysX/Allocator.h"
#include "Platform/PhysX/BroadPhase.h"
#include "Platform/PhysX/ContactGeneration.h"
#include "Platform/PhysX/HitCallback.h"
#include "Platform/PhysX/LightCpuTask.h"
#include "Platform/PhysX/QueryFilterCallback.h"
#include "Platform/PhysX/QueryTree.h"
#include "Platform/PhysX/RigidDynamic.h"
#include "Platform/PhysX/RigidStatic.h"
#include "Platform/PhysX/SceneDesc.h"
#include "Platform/PhysX/SolverRows.h"

namespace physx
{
class ControllerManager;

enum ActorTypeFlag : uint32_t
{
    kActorRigidStatic = 0x1,
    kActorRigidDynamic = 0x2,
};

struct SimulationStatistics
{
    uint32_t nbStaticBodies = 0;
    uint32_t nbDynamicBodies = 0;
    uint32_t nbKinematicBodies = 0;
    uint32_t nbActiveDynamicBodies = 0;
};

// The world that steps. Simulate starts a step on the dispatcher and returns; FetchResults waits for it
// and makes the step's reports. Between the two the scene's actors and shapes must not be changed, and
// calls that would change them are reported and ignored. Queries run between steps, on one thread at
// a time.
//
// Results do not depend on the dispatcher's worker count or on timing: pairs are kept in shape order,
// every pair and island is computed on its own, and bodies are integrated in island order.
class Scene
{
public:
    explicit Scene(const SceneDesc& desc);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();
    // Releases the actors still in it as well.
    void Release();

    void AddActor(RigidActor& actor);
    // Touching pairs of the actor's shapes report touch lost with the removed flags at the next fetch.
    void RemoveActor(RigidActor& actor, bool wakeOnLostTouch = true);
    uint32_t GetNbActors(uint32_t actorTypes) const;
    void GetSimulationStatistics(SimulationStatistics& statistics) const;

    Vec3 GetGravity() const { return m_Gravity; }
    void SetGravity(const Vec3& gravity);
    float GetBounceThresholdVelocity() const { return m_BounceThreshold; }
    void SetBounceThresholdVelocity(float velocity);
    PxSimulationEventCallback* GetSimulationEventCallback() const { return m_EventCallback; }
    void SetSimulationEventCallback(PxSimulationEventCallback* callback);
    uint32_t GetFlags() const { return m_Flags; }
    float GetWakeCounterResetValue() const { return m_WakeCounterReset; }
    TaskManager& GetTaskManager() { return m_TaskManager; }
    // The scene's one controller manager, or null; released with the scene.
    ControllerManager* GetControllerManager() const { return m_ControllerManager; }

    // The completion task, when given, runs once the step has ended; the scene holds a reference on it
    // for the step's length.
    bool Simulate(float elapsedTime, PxLightCpuTask* completion = nullptr);
    // Without block, returns false at once while the step still runs.
    bool FetchResults(bool block);
    bool IsSimulating() const { return m_Simulating; }

    bool Raycast(const Vec3& origin, const Vec3& unitDirection, float distance, PxHitCallback<RaycastHit>& hits,
                 HitFlags hitFlags = kHitPosition | kHitNormal | kHitDistance,
                 const QueryFilterData& filterData = QueryFilterData(), PxQueryFilterCallback* filter = nullptr) const;
    bool Overlap(const Geometry& geometry, const Transform& pose, PxHitCallback<OverlapHit>& hits,
                 const QueryFilterData& filterData = QueryFilterData(), PxQueryFilterCallback* filter = nullptr) const;
    // Sweeps a sphere; other geometries are reported and give no hit.
    bool Sweep(const Geometry& geometry, const Transform& pose, const Vec3& unitDirection, float distance,
               PxHitCallback<SweepHit>& hits, HitFlags hitFlags = kHitPosition | kHitNormal | kHitDistance,
               const QueryFilterData& filterData = QueryFilterData(), PxQueryFilterCallback* filter = nullptr) const;

    // Called by actors and shapes.
    bool ChangeAllowed(const char* operation) const;
    void AttachShape(Shape& shape);
    void DetachShape(Shape& shape, bool wakeOnLostTouch);
    // The shapes' bounds after the actor or one of its shapes moved.
    void RefreshBounds(const RigidActor& actor);

private:
    friend class ControllerManager;
    struct Proxy
    {
        Shape* shape;
        RigidActor* actor;
        uint32_t id;
        Bounds3 bounds;
    };
    struct ManifoldPoint
    {
        ContactPoint contact;
        // Where the point sits in the second actor's frame, to recognise it in the next step.
        Vec3 localPosition;
        float normalImpulse = 0.0f;
    };
    struct Pair
    {
        uint64_t key = 0;
        Shape* shapes[2] = {nullptr, nullptr};
        PairFlags flags = 0;
        bool suppressed = false;
        bool trigger = false;
        bool touching = false;
        bool updated = false;
        uint32_t pointCount = 0;
        ManifoldPoint points[kMaxManifoldPoints];
        // Friction acts once per pair, at the points' centre: sliding along the two tangents and turning
        // about the normal. It sticks while it holds within the static limit and slides once it gives.
        float frictionImpulse[2] = {0.0f, 0.0f};
        float twistImpulse = 0.0f;
        bool sticking = true;
    };
    struct SolverBody
    {
        Vec3 linear, angular;
        // Velocities that only move the body out of overlaps in this step and are then dropped, so that
        // pushing bodies apart adds no momentum.
        Vec3 pushLinear, pushAngular;
        float invMass = 0.0f;
        Mat33 invInertia;
        Vec3 centerOfMass;
        // Only an awake dynamic body takes impulses. The others (static, kinematic, asleep) may stand in
        // several islands solved on different threads at once, so they are read and never written.
        bool moves = false;
    };
    struct ContactReport
    {
        ContactPairHeader header;
        ContactPair pair;
        uint32_t firstPoint = 0;
    };
    // The first stage of the step, run as one task.
    class StageTask final : public BaseTask
    {
    public:
        Scene* scene = nullptr;
        void Run() override { scene->BeginStep(); }
        const char* GetName() const override { return "Scene step"; }
        void Release() override { scene->TaskFinished(); }
    };
    // A stage whose items are computed on their own, in ranges of one task each. The task that finishes
    // last starts the next stage.
    struct RangeStage;
    class RangeTask final : public BaseTask
    {
    public:
        RangeStage* stage = nullptr;
        uint32_t begin = 0, end = 0;
        void Run() override;
        const char* GetName() const override { return "Scene step range"; }
        void Release() override;
    };
    struct RangeStage
    {
        Scene* scene = nullptr;
        void (Scene::*work)(uint32_t, uint32_t) = nullptr;
        void (Scene::*next)() = nullptr;
        std::atomic<uint32_t> left{0};
        Vector<RangeTask> tasks;
    };

    static uint64_t PairKey(uint32_t a, uint32_t b) { return (uint64_t(a) << 32) | b; }
    void AddProxy(Shape& shape);
    void RemoveProxy(Shape& shape, bool actorRemoved, bool wakeOnLostTouch);
    void QueueLostReport(const Pair& pair, uint16_t removedFlags, uint16_t headerFlags);
    bool MakePair(uint32_t slotA, uint32_t slotB, Pair& pair) const;
    void WakeBody(RigidDynamic& body, bool report);

    // The step, stage by stage.
    void BeginStep();
    void StartBodyVelocities();
    void NarrowPhase(uint32_t begin, uint32_t end);
    void BuildIslands();
    void PrepareSolverBodies();
    void SolveIslands(uint32_t begin, uint32_t end);
    void EndStep();
    void RunRanges(RangeStage& stage, uint32_t count, uint32_t perTask);
    void UpdatePair(Pair& pair);
    void SolveIsland(uint32_t island);
    // SolveIsland's parts, in order: the island's contact and friction rows (the contact rows through
    // contacts), the velocity iterations, the impulses kept for the next step, the pushes out of overlaps,
    // and the bodies moved by what was solved (true when the whole island rests).
    std::span<SolverPatch> BuildIslandRows(uint32_t island, std::span<SolverContact>& contacts);
    void SolveVelocities(std::span<SolverContact> contacts, std::span<SolverPatch> patches, uint32_t iterations);
    void SolveFriction(SolverPatch& patch, float limit);
    void StoreIslandImpulses(std::span<const SolverContact> contacts, std::span<const SolverPatch> patches);
    void SolvePushes(std::span<SolverContact> contacts, uint32_t iterations);
    bool IntegrateIsland(uint32_t island);
    void SweepContinuous(RigidDynamic& body, const Transform& start);
    void CollectEvents(Pair& pair);
    void FinishStep();
    // The last thing each of the step's tasks does; the fetch waits until every one has.
    void TaskFinished();
    // Where a query looks: along a ray, or within a box.
    struct QueryRegion
    {
        Bounds3 box;
        bool ray = false;
        Vec3 origin, direction;
        float length = 0.0f;
    };
    void UpdateQueryTree() const;

    template <class Hit>
    bool RunQuery(const QueryRegion& region, PxHitCallback<Hit>& hits, uint16_t queryFlags, const FilterData& queryData,
                  PxQueryFilterCallback* filter, HitFlags hitFlags,
                  bool (*test)(const void* query, const Shape&, const Transform&, Hit&), const void* query) const;

    Vec3 m_Gravity;
    SimulationFilterShader m_FilterShader;
    PxSimulationEventCallback* m_EventCallback;
    uint32_t m_Flags;
    float m_BounceThreshold;
    float m_WakeCounterReset;
    float m_CorrelationDistance;
    TaskManager m_TaskManager;
    ControllerManager* m_ControllerManager = nullptr;

    Vector<RigidActor*> m_Actors;
    Vector<Proxy> m_Proxies;
    uint32_t m_NextShapeId = 0;
    Vector<Pair> m_Pairs;
    BroadPhase m_BroadPhase;
    // Built on the first query after shapes came or went, refitted after they moved. Queries are made on
    // one thread at a time, so the tree is brought up to date in place.
    mutable QueryTree m_QueryTree;
    mutable Vector<Bounds3> m_QueryBounds;
    mutable bool m_QueryTreeNeedsBuild = true;
    mutable bool m_QueryTreeNeedsRefit = false;
    Vector<Bounds3> m_BroadPhaseBounds;
    Vector<BroadPhasePair> m_Overlaps;

    // Step state.
    float m_Dt = 0.0f;
    PxLightCpuTask* m_Completion = nullptr;
    bool m_Simulating = false;
    bool m_ResultsReady = false;
    bool m_StepEnded = false;
    uint32_t m_TasksInFlight = 0;
    std::mutex m_ResultsMutex;
    std::condition_variable m_ResultsReadyCondition;
    StageTask m_StageTask;
    RangeStage m_NarrowStage;
    RangeStage m_IslandStage;
    Vector<Pair> m_MergedPairs;
    Vector<uint32_t> m_UnionParent;
    Vector<uint32_t> m_IslandOfRoot;
    // Scratch of the island build, kept from step to step so that a steady step allocates nothing.
    Vector<uint8_t> m_IslandAwake;
    Vector<uint32_t> m_IslandFill;
    Vector<uint32_t> m_NarrowPairs;
    Vector<Transform> m_StartPoses;
    // Each actor's linear velocity before the solver, by scene slot, for the contact reports.
    Vector<Vec3> m_PreSolverVelocities;
    Vector<SolverBody> m_SolverBodies;
    // The solver's rows of every island, each island at its pairs' place: sized once a step, before the
    // islands are solved in parallel, and grown only when a step has more pairs than any before.
    Vector<SolverContact> m_SolverContacts;
    Vector<SolverPatch> m_SolverPatches;
    Vector<uint32_t> m_IslandBodies, m_IslandBodyStart;
    Vector<uint32_t> m_IslandPairs, m_IslandPairStart;
    Vector<uint8_t> m_IslandSlept;

    // Reports of the step, made at the fetch.
    Vector<ContactReport> m_ContactReports;
    Vector<ContactPairPoint> m_ReportPoints;
    Vector<TriggerPair> m_TriggerReports;
    Vector<RigidActor*> m_Woken, m_Slept;
};
} // namespace physx
