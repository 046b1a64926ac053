#include "Platform/PhysX/Scene.h"

#include <algorithm>

#include "Platform/PhysX/ControllerManager.h"
#include "Platform/PhysX/GeometryQuery.h"

namespace physx
{
Scene::Scene(const SceneDesc& desc)
    : m_Gravity(desc.gravity), m_FilterShader(desc.filterShader), m_EventCallback(desc.simulationEventCallback),
      m_Flags(desc.flags), m_BounceThreshold(desc.bounceThresholdVelocity),
      m_WakeCounterReset(desc.wakeCounterResetValue), m_CorrelationDistance(desc.contactCorrelationDistance),
      m_TaskManager(*desc.cpuDispatcher)
{
    m_StageTask.scene = this;
    m_NarrowStage.scene = this;
    m_NarrowStage.work = &Scene::NarrowPhase;
    m_NarrowStage.next = &Scene::BuildIslands;
    m_IslandStage.scene = this;
    m_IslandStage.work = &Scene::SolveIslands;
    m_IslandStage.next = &Scene::EndStep;
}

Scene::~Scene()
{
    if (m_ControllerManager != nullptr)
        m_ControllerManager->Release();
    while (!m_Actors.empty())
        m_Actors.back()->Release();
}

void Scene::Release()
{
    if (m_Simulating)
        FetchResults(true);
    Delete(this);
}

bool Scene::ChangeAllowed(const char* operation) const
{
    if (!m_Simulating)
        return true;
    PHYSX_REPORT(kInvalidOperation, "%s is not allowed while the scene simulates", operation);
    return false;
}

void Scene::AddActor(RigidActor& actor)
{
    if (!ChangeAllowed("Scene::AddActor"))
        return;
    if (actor.GetScene())
    {
        PHYSX_REPORT(kInvalidOperation, "Scene::AddActor: the actor is in a scene already");
        return;
    }
    actor.m_Scene = this;
    actor.m_SceneSlot = static_cast<uint32_t>(m_Actors.size());
    m_Actors.push_back(&actor);
    Shape* shapes[16];
    for (uint32_t start = 0; start < actor.GetNbShapes(); start += 16)
    {
        const uint32_t n = actor.GetShapes(shapes, 16, start);
        for (uint32_t i = 0; i < n; ++i)
            AddProxy(*shapes[i]);
    }
    if (actor.GetType() == ActorType::kRigidDynamic)
    {
        RigidDynamic& body = static_cast<RigidDynamic&>(actor);
        if (!body.IsSleeping() && body.m_WakeCounter > 0.0f)
            body.m_WakeCounter = m_WakeCounterReset;
    }
}

void Scene::RemoveActor(RigidActor& actor, bool wakeOnLostTouch)
{
    if (!ChangeAllowed("Scene::RemoveActor"))
        return;
    if (actor.GetScene() != this)
    {
        PHYSX_REPORT(kInvalidOperation, "Scene::RemoveActor: the actor is not in this scene");
        return;
    }
    Shape* shapes[16];
    for (uint32_t start = 0; start < actor.GetNbShapes(); start += 16)
    {
        const uint32_t n = actor.GetShapes(shapes, 16, start);
        for (uint32_t i = 0; i < n; ++i)
            RemoveProxy(*shapes[i], true, wakeOnLostTouch);
    }
    m_Actors.erase(m_Actors.begin() + actor.m_SceneSlot);
    for (uint32_t i = actor.m_SceneSlot; i < m_Actors.size(); ++i)
        m_Actors[i]->m_SceneSlot = i;
    actor.m_Scene = nullptr;
}

void Scene::AttachShape(Shape& shape)
{
    AddProxy(shape);
}

void Scene::DetachShape(Shape& shape, bool wakeOnLostTouch)
{
    RemoveProxy(shape, false, wakeOnLostTouch);
}

void Scene::AddProxy(Shape& shape)
{
    shape.m_Slot = static_cast<uint32_t>(m_Proxies.size());
    m_Proxies.push_back({&shape, shape.GetActor(), m_NextShapeId++, shape.GetWorldBounds()});
    m_Proxies.back().bounds.Inflate(shape.GetContactOffset());
    m_QueryTreeNeedsBuild = true;
}

void Scene::RemoveProxy(Shape& shape, bool actorRemoved, bool wakeOnLostTouch)
{
    const uint32_t slot = shape.m_Slot;
    auto removed = std::remove_if(m_Pairs.begin(), m_Pairs.end(),
                                  [&](const Pair& pair)
                                  {
                                      const bool involved = pair.shapes[0] == &shape || pair.shapes[1] == &shape;
                                      if (!involved || !pair.touching)
                                          return involved;
                                      const int side = pair.shapes[0] == &shape ? 0 : 1;
                                      QueueLostReport(pair, side == 0 ? kRemovedShape0 : kRemovedShape1,
                                                      actorRemoved ? (side == 0 ? kRemovedActor0 : kRemovedActor1) : 0);
                                      RigidActor* other = pair.shapes[1 - side]->GetActor();
                                      if (wakeOnLostTouch && other->GetType() == ActorType::kRigidDynamic)
                                          WakeBody(static_cast<RigidDynamic&>(*other), false);
                                      return true;
                                  });
    m_Pairs.erase(removed, m_Pairs.end());
    m_Proxies[slot] = m_Proxies.back();
    m_Proxies[slot].shape->m_Slot = slot;
    m_Proxies.pop_back();
    shape.m_Slot = Shape::kNoSlot;
    m_QueryTreeNeedsBuild = true;
}

void Scene::QueueLostReport(const Pair& pair, uint16_t removedFlags, uint16_t headerFlags)
{
    if (!(pair.flags & kNotifyTouchLost))
        return;
    if (pair.trigger)
    {
        const int triggerSide = (pair.shapes[0]->GetFlags() & kTriggerShape) ? 0 : 1;
        TriggerPair report;
        report.triggerShape = pair.shapes[triggerSide];
        report.triggerActor = pair.shapes[triggerSide]->GetActor();
        report.otherShape = pair.shapes[1 - triggerSide];
        report.otherActor = pair.shapes[1 - triggerSide]->GetActor();
        report.status = kNotifyTouchLost;
        if (removedFlags & (triggerSide == 0 ? kRemovedShape0 : kRemovedShape1))
            report.flags |= kRemovedShapeTrigger;
        if (removedFlags & (triggerSide == 0 ? kRemovedShape1 : kRemovedShape0))
            report.flags |= kRemovedShapeOther;
        m_TriggerReports.push_back(report);
        return;
    }
    ContactReport report;
    report.header.actors[0] = pair.shapes[0]->GetActor();
    report.header.actors[1] = pair.shapes[1]->GetActor();
    report.header.flags = headerFlags;
    report.pair.shapes[0] = pair.shapes[0];
    report.pair.shapes[1] = pair.shapes[1];
    report.pair.events = kNotifyTouchLost;
    report.pair.flags = removedFlags;
    report.firstPoint = static_cast<uint32_t>(m_ReportPoints.size());
    m_ContactReports.push_back(report);
}

void Scene::WakeBody(RigidDynamic& body, bool report)
{
    if (body.IsKinematic() && !body.m_HasTarget)
        return;
    const bool wasSleeping = body.m_Sleeping;
    body.m_Sleeping = false;
    body.m_WakeCounter = std::max(body.m_WakeCounter, m_WakeCounterReset);
    if (wasSleeping && report)
        m_Woken.push_back(&body);
}

void Scene::RefreshBounds(const RigidActor& actor)
{
    Shape* shapes[16];
    for (uint32_t start = 0; start < actor.GetNbShapes(); start += 16)
    {
        const uint32_t n = actor.GetShapes(shapes, 16, start);
        for (uint32_t i = 0; i < n; ++i)
        {
            Proxy& proxy = m_Proxies[shapes[i]->m_Slot];
            proxy.bounds = shapes[i]->GetWorldBounds();
            proxy.bounds.Inflate(shapes[i]->GetContactOffset());
        }
    }
    m_QueryTreeNeedsRefit = true;
}

uint32_t Scene::GetNbActors(uint32_t actorTypes) const
{
    uint32_t count = 0;
    for (const RigidActor* actor : m_Actors)
    {
        const uint32_t type = actor->GetType() == ActorType::kRigidStatic ? kActorRigidStatic : kActorRigidDynamic;
        count += (type & actorTypes) ? 1 : 0;
    }
    return count;
}

void Scene::GetSimulationStatistics(SimulationStatistics& statistics) const
{
    statistics = SimulationStatistics();
    for (const RigidActor* actor : m_Actors)
    {
        if (actor->GetType() == ActorType::kRigidStatic)
        {
            ++statistics.nbStaticBodies;
            continue;
        }
        const RigidDynamic& body = static_cast<const RigidDynamic&>(*actor);
        if (body.IsKinematic())
            ++statistics.nbKinematicBodies;
        else
            ++statistics.nbDynamicBodies;
        if (!body.IsKinematic() && !body.IsSleeping())
            ++statistics.nbActiveDynamicBodies;
    }
}

void Scene::SetGravity(const Vec3& gravity)
{
    if (!ChangeAllowed("Scene::SetGravity"))
        return;
    if (!gravity.IsFinite())
    {
        PHYSX_REPORT(kInvalidParameter, "Scene::SetGravity: the gravity is not finite");
        return;
    }
    m_Gravity = gravity;
}

void Scene::SetBounceThresholdVelocity(float velocity)
{
    if (!ChangeAllowed("Scene::SetBounceThresholdVelocity"))
        return;
    if (!(velocity >= 0.0f))
    {
        PHYSX_REPORT(kInvalidParameter, "Scene::SetBounceThresholdVelocity: the velocity must not be negative");
        return;
    }
    m_BounceThreshold = velocity;
}

void Scene::SetSimulationEventCallback(PxSimulationEventCallback* callback)
{
    if (ChangeAllowed("Scene::SetSimulationEventCallback"))
        m_EventCallback = callback;
}

bool Scene::Simulate(float elapsedTime, PxLightCpuTask* completion)
{
    if (m_Simulating)
    {
        PHYSX_REPORT(kInvalidOperation, "Scene::Simulate: the last step's results were not fetched");
        return false;
    }
    if (!(elapsedTime > 0.0f) || !std::isfinite(elapsedTime))
    {
        PHYSX_REPORT(kInvalidParameter, "Scene::Simulate: the elapsed time must be positive");
        return false;
    }
    m_Dt = elapsedTime;
    m_Completion = completion;
    if (completion)
        completion->AddReference();
    m_Simulating = true;
    m_ResultsReady = false;
    m_StepEnded = false;
    m_TasksInFlight = 1;
    m_TaskManager.Submit(m_StageTask);
    return true;
}

void Scene::FinishStep()
{
    PxLightCpuTask* completion = m_Completion;
    m_Completion = nullptr;
    if (completion)
        completion->RemoveReference();
    std::lock_guard<std::mutex> lock(m_ResultsMutex);
    m_StepEnded = true;
}

void Scene::TaskFinished()
{
    // A fetch that wakes up may release the scene: nothing of it is touched after this.
    std::lock_guard<std::mutex> lock(m_ResultsMutex);
    if (--m_TasksInFlight == 0 && m_StepEnded)
    {
        m_ResultsReady = true;
        m_ResultsReadyCondition.notify_all();
    }
}

bool Scene::FetchResults(bool block)
{
    if (!m_Simulating)
        return false;
    {
        std::unique_lock<std::mutex> lock(m_ResultsMutex);
        if (!block && !m_ResultsReady)
            return false;
        m_ResultsReadyCondition.wait(lock, [this] { return m_ResultsReady; });
    }
    m_Simulating = false;
    if (m_EventCallback)
    {
        for (ContactReport& report : m_ContactReports)
        {
            report.pair.points = report.pair.contactCount ? &m_ReportPoints[report.firstPoint] : nullptr;
            m_EventCallback->OnContact(report.header, &report.pair, 1);
        }
        if (!m_TriggerReports.empty())
            m_EventCallback->OnTrigger(m_TriggerReports.data(), static_cast<uint32_t>(m_TriggerReports.size()));
        if (!m_Woken.empty())
            m_EventCallback->OnWake(m_Woken.data(), static_cast<uint32_t>(m_Woken.size()));
        if (!m_Slept.empty())
            m_EventCallback->OnSleep(m_Slept.data(), static_cast<uint32_t>(m_Slept.size()));
    }
    m_ContactReports.clear();
    m_ReportPoints.clear();
    m_TriggerReports.clear();
    m_Woken.clear();
    m_Slept.clear();
    return true;
}

uint32_t ContactPair::ExtractContacts(ContactPairPoint* buffer, uint32_t capacity) const
{
    const uint32_t n = std::min<uint32_t>(capacity, contactCount);
    for (uint32_t i = 0; i < n; ++i)
        buffer[i] = points[i];
    return n;
}
} // namespace physx
