#include <algorithm>
#include <cmath>

#include "Platform/PhysX/GeometryQuery.h"
#include "Platform/PhysX/Scene.h"

namespace physx
{
namespace
{
bool IsSolverBody(const RigidActor& actor)
{
    return actor.GetType() == ActorType::kRigidDynamic && !static_cast<const RigidDynamic&>(actor).IsKinematic();
}

bool IsAwake(const RigidActor& actor)
{
    if (actor.GetType() != ActorType::kRigidDynamic)
        return false;
    const RigidDynamic& body = static_cast<const RigidDynamic&>(actor);
    return body.IsKinematic() ? body.HasKinematicTarget() : !body.IsSleeping();
}

// The angular velocity that turns a into b over dt, the short way round.
Vec3 AngularVelocityBetween(const Quat& a, const Quat& b, float dt)
{
    Quat delta = b * a.GetConjugate();
    if (delta.w < 0.0f)
        delta = {-delta.x, -delta.y, -delta.z, -delta.w};
    const float s = delta.Imaginary().Magnitude();
    if (s < 1e-9f)
        return delta.Imaginary() * (2.0f / dt);
    const float angle = 2.0f * std::atan2(s, delta.w);
    return delta.Imaginary() * (angle / (s * dt));
}

uint32_t Find(Vector<uint32_t>& parent, uint32_t i)
{
    while (parent[i] != i)
        i = parent[i] = parent[parent[i]];
    return i;
}

FilterObjectAttributes AttributesOf(const Shape& shape)
{
    FilterObjectAttributes attributes = kRigidStatic;
    const RigidActor& actor = *shape.GetActor();
    if (actor.GetType() == ActorType::kRigidDynamic)
        attributes =
            static_cast<const RigidDynamic&>(actor).IsKinematic() ? (kRigidDynamic | kKinematic) : kRigidDynamic;
    if (shape.GetFlags() & kTriggerShape)
        attributes |= kTrigger;
    return attributes;
}
} // namespace

void Scene::RangeTask::Run()
{
    (stage->scene->*stage->work)(begin, end);
}

void Scene::RangeTask::Release()
{
    RangeStage& s = *stage;
    Scene* scene = s.scene;
    if (s.left.fetch_sub(1, std::memory_order_acq_rel) == 1)
        (scene->*s.next)();
    scene->TaskFinished();
}

void Scene::RunRanges(RangeStage& stage, uint32_t count, uint32_t perTask)
{
    if (count == 0)
    {
        (this->*stage.next)();
        return;
    }
    const uint32_t tasks = (count + perTask - 1) / perTask;
    stage.tasks.resize(tasks);
    stage.left.store(tasks, std::memory_order_relaxed);
    {
        std::lock_guard<std::mutex> lock(m_ResultsMutex);
        m_TasksInFlight += tasks;
    }
    for (uint32_t i = 0; i < tasks; ++i)
    {
        stage.tasks[i].stage = &stage;
        stage.tasks[i].begin = i * perTask;
        stage.tasks[i].end = std::min(count, (i + 1) * perTask);
    }
    // The last submission may finish the whole stage inline, so the list is read before any goes.
    RangeTask* first = stage.tasks.data();
    for (uint32_t i = 0; i < tasks; ++i)
        m_TaskManager.Submit(first[i]);
}

bool Scene::MakePair(uint32_t slotA, uint32_t slotB, Pair& pair) const
{
    Shape& a = *m_Proxies[slotA].shape;
    Shape& b = *m_Proxies[slotB].shape;
    if (a.GetActor() == b.GetActor() || (!IsSolverBody(*a.GetActor()) && !IsSolverBody(*b.GetActor())))
        return false;
    const bool triggerA = (a.GetFlags() & kTriggerShape) != 0, triggerB = (b.GetFlags() & kTriggerShape) != 0;
    if ((triggerA && triggerB) || (!triggerA && !(a.GetFlags() & kSimulationShape)) ||
        (!triggerB && !(b.GetFlags() & kSimulationShape)))
        return false;
    pair = Pair();
    pair.key = PairKey(m_Proxies[slotA].id, m_Proxies[slotB].id);
    pair.shapes[0] = &a;
    pair.shapes[1] = &b;
    pair.trigger = triggerA || triggerB;
    PairFlags flags = 0;
    pair.suppressed = m_FilterShader(AttributesOf(a), a.GetSimulationFilterData(), AttributesOf(b),
                                     b.GetSimulationFilterData(), flags) == FilterFlag::kSuppress;
    pair.flags = pair.suppressed ? 0 : flags;
    return true;
}

// Each actor's pose at the step's start; a kinematic body's velocities toward its target, an awake
// dynamic body's from its forces, gravity and damping.
void Scene::StartBodyVelocities()
{
    const float dt = m_Dt;
    m_StartPoses.resize(m_Actors.size());
    for (uint32_t slot = 0; slot < m_Actors.size(); ++slot)
    {
        RigidActor& actor = *m_Actors[slot];
        m_StartPoses[slot] = actor.GetGlobalPose();
        if (actor.GetType() != ActorType::kRigidDynamic)
            continue;
        RigidDynamic& body = static_cast<RigidDynamic&>(actor);
        if (body.IsKinematic())
        {
            if (!body.m_HasTarget)
            {
                body.SetVelocitiesFromStep(Vec3(), Vec3());
                continue;
            }
            WakeBody(body, true);
            const Transform from = body.GetGlobalPose() * body.GetCMassLocalPose();
            const Transform to = body.m_Target * body.GetCMassLocalPose();
            body.SetVelocitiesFromStep((to.p - from.p) * (1.0f / dt), AngularVelocityBetween(from.q, to.q, dt));
            continue;
        }
        if (body.IsSleeping())
            continue;
        Vec3 linear = body.GetLinearVelocity() + body.m_Force * (body.GetInvMass() * dt);
        if (!body.GetGravityDisabled())
            linear += m_Gravity * dt;
        linear *= 1.0f / (1.0f + body.GetLinearDamping() * dt);
        Vec3 angular = body.GetAngularVelocity() * (1.0f / (1.0f + body.GetAngularDamping() * dt));
        const float speed = angular.Magnitude();
        if (speed > body.GetMaxAngularVelocity())
            angular *= body.GetMaxAngularVelocity() / speed;
        body.SetVelocitiesFromStep(linear, angular);
        body.m_Force = Vec3();
    }
}

void Scene::BeginStep()
{
    StartBodyVelocities();
    m_PreSolverVelocities.resize(m_Actors.size());
    for (uint32_t slot = 0; slot < m_Actors.size(); ++slot)
    {
        const RigidActor& actor = *m_Actors[slot];
        m_PreSolverVelocities[slot] = actor.GetType() == ActorType::kRigidDynamic
                                          ? static_cast<const RigidDynamic&>(actor).GetLinearVelocity()
                                          : Vec3();
    }

    // Pairs of shapes whose filter data changed go through the filter shader again. A pair the filter
    // treats as before keeps its touch, taking the new report flags; any other is lost and found again.
    auto refiltered = std::remove_if(m_Pairs.begin(), m_Pairs.end(),
                                     [this](Pair& pair)
                                     {
                                         if (!pair.shapes[0]->m_Refilter && !pair.shapes[1]->m_Refilter)
                                             return false;
                                         Pair fresh;
                                         if (MakePair(pair.shapes[0]->m_Slot, pair.shapes[1]->m_Slot, fresh) &&
                                             fresh.suppressed == pair.suppressed && fresh.trigger == pair.trigger)
                                         {
                                             pair.flags = fresh.flags;
                                             return false;
                                         }
                                         if (pair.touching)
                                             QueueLostReport(pair, 0, 0);
                                         return true;
                                     });
    m_Pairs.erase(refiltered, m_Pairs.end());

    m_BroadPhaseBounds.resize(m_Proxies.size());
    for (uint32_t i = 0; i < m_Proxies.size(); ++i)
    {
        m_Proxies[i].shape->m_Refilter = false;
        m_BroadPhaseBounds[i] = m_Proxies[i].bounds;
    }
    m_BroadPhase.FindPairs(m_BroadPhaseBounds.data(), static_cast<uint32_t>(m_BroadPhaseBounds.size()), m_Overlaps);
    for (BroadPhasePair& overlap : m_Overlaps)
    {
        if (m_Proxies[overlap.first].id > m_Proxies[overlap.second].id)
            std::swap(overlap.first, overlap.second);
    }
    const auto keyOf = [this](const BroadPhasePair& o)
    { return PairKey(m_Proxies[o.first].id, m_Proxies[o.second].id); };
    std::sort(m_Overlaps.begin(), m_Overlaps.end(),
              [&keyOf](const BroadPhasePair& p, const BroadPhasePair& q) { return keyOf(p) < keyOf(q); });

    m_MergedPairs.clear();
    size_t old = 0;
    for (const BroadPhasePair& overlap : m_Overlaps)
    {
        const uint64_t key = keyOf(overlap);
        for (; old < m_Pairs.size() && m_Pairs[old].key < key; ++old)
        {
            if (m_Pairs[old].touching)
                QueueLostReport(m_Pairs[old], 0, 0);
        }
        if (old < m_Pairs.size() && m_Pairs[old].key == key)
        {
            m_MergedPairs.push_back(m_Pairs[old++]);
            continue;
        }
        Pair pair;
        if (MakePair(overlap.first, overlap.second, pair))
            m_MergedPairs.push_back(pair);
    }
    for (; old < m_Pairs.size(); ++old)
    {
        if (m_Pairs[old].touching)
            QueueLostReport(m_Pairs[old], 0, 0);
    }
    m_Pairs.swap(m_MergedPairs);

    m_NarrowPairs.clear();
    for (uint32_t i = 0; i < m_Pairs.size(); ++i)
    {
        Pair& pair = m_Pairs[i];
        pair.updated = false;
        if (!pair.suppressed && (IsAwake(*pair.shapes[0]->GetActor()) || IsAwake(*pair.shapes[1]->GetActor())))
            m_NarrowPairs.push_back(i);
    }
    RunRanges(m_NarrowStage, static_cast<uint32_t>(m_NarrowPairs.size()), 32);
}

void Scene::NarrowPhase(uint32_t begin, uint32_t end)
{
    for (uint32_t i = begin; i < end; ++i)
        UpdatePair(m_Pairs[m_NarrowPairs[i]]);
}

void Scene::UpdatePair(Pair& pair)
{
    const Shape& a = *pair.shapes[0];
    const Shape& b = *pair.shapes[1];
    const Transform poseA = a.GetWorldPose(), poseB = b.GetWorldPose();
    pair.updated = true;
    if (pair.trigger)
    {
        pair.pointCount = GeometryQuery::Overlap(a.GetGeometry(), poseA, b.GetGeometry(), poseB) ? 1 : 0;
        return;
    }
    ContactPoint contacts[kMaxManifoldPoints];
    const uint32_t count = GenerateContacts(a.GetGeometry(), poseA, b.GetGeometry(), poseB,
                                            a.GetContactOffset() + b.GetContactOffset(), contacts);
    const Transform& frameB = b.GetActor()->GetGlobalPose();
    ManifoldPoint points[kMaxManifoldPoints];
    bool taken[kMaxManifoldPoints] = {};
    const float correlation = m_CorrelationDistance * m_CorrelationDistance;
    for (uint32_t i = 0; i < count; ++i)
    {
        ManifoldPoint& point = points[i];
        point.contact = contacts[i];
        point.localPosition = frameB.TransformPointInv(contacts[i].position);
        // The nearest point of the last step within reach carries its impulses over.
        uint32_t match = kMaxManifoldPoints;
        float nearest = correlation;
        for (uint32_t j = 0; j < pair.pointCount; ++j)
        {
            const float d = (pair.points[j].localPosition - point.localPosition).MagnitudeSquared();
            if (!taken[j] && d <= nearest)
            {
                nearest = d;
                match = j;
            }
        }
        if (match == kMaxManifoldPoints)
            continue;
        taken[match] = true;
        point.normalImpulse = pair.points[match].normalImpulse;
    }
    if (pair.pointCount == 0 || count == 0)
    {
        pair.frictionImpulse[0] = pair.frictionImpulse[1] = pair.twistImpulse = 0.0f;
        pair.sticking = true;
    }
    for (uint32_t i = 0; i < count; ++i)
        pair.points[i] = points[i];
    pair.pointCount = count;
}

void Scene::BuildIslands()
{
    const uint32_t count = static_cast<uint32_t>(m_Actors.size());
    m_UnionParent.resize(count);
    for (uint32_t i = 0; i < count; ++i)
        m_UnionParent[i] = i;
    const auto solid = [](const Pair& pair)
    { return !pair.trigger && !pair.suppressed && (pair.flags & kSolveContact) && pair.pointCount > 0; };
    for (const Pair& pair : m_Pairs)
    {
        const RigidActor& a = *pair.shapes[0]->GetActor();
        const RigidActor& b = *pair.shapes[1]->GetActor();
        if (solid(pair) && IsSolverBody(a) && IsSolverBody(b))
            m_UnionParent[Find(m_UnionParent, a.m_SceneSlot)] = Find(m_UnionParent, b.m_SceneSlot);
    }
    // An island wakes as a whole when one of its bodies is awake or a moving kinematic body touches it.
    Vector<uint8_t>& awake = m_IslandAwake;
    awake.assign(count, 0);
    for (uint32_t i = 0; i < count; ++i)
    {
        if (IsSolverBody(*m_Actors[i]) && IsAwake(*m_Actors[i]))
            awake[Find(m_UnionParent, i)] = 1;
    }
    for (const Pair& pair : m_Pairs)
    {
        if (!solid(pair))
            continue;
        for (int side = 0; side < 2; ++side)
        {
            const RigidActor& self = *pair.shapes[side]->GetActor();
            const RigidActor& other = *pair.shapes[1 - side]->GetActor();
            if (IsSolverBody(self) && !IsSolverBody(other) && IsAwake(other))
                awake[Find(m_UnionParent, self.m_SceneSlot)] = 1;
        }
    }
    m_IslandOfRoot.assign(count, 0xFFFFFFFFu);
    uint32_t islands = 0;
    for (uint32_t i = 0; i < count; ++i)
    {
        if (!IsSolverBody(*m_Actors[i]) || !awake[Find(m_UnionParent, i)])
            continue;
        RigidDynamic& body = static_cast<RigidDynamic&>(*m_Actors[i]);
        if (body.IsSleeping())
            WakeBody(body, true);
        const uint32_t root = Find(m_UnionParent, i);
        if (m_IslandOfRoot[root] == 0xFFFFFFFFu)
            m_IslandOfRoot[root] = islands++;
    }
    // Bodies and pairs bucketed by island, each bucket in scene order.
    m_IslandBodyStart.assign(islands + 1, 0);
    m_IslandPairStart.assign(islands + 1, 0);
    const auto islandOfActor = [this](const RigidActor& actor)
    { return IsSolverBody(actor) ? m_IslandOfRoot[Find(m_UnionParent, actor.m_SceneSlot)] : 0xFFFFFFFFu; };
    const auto islandOfPair = [&](const Pair& pair)
    {
        const uint32_t island = islandOfActor(*pair.shapes[0]->GetActor());
        return island != 0xFFFFFFFFu ? island : islandOfActor(*pair.shapes[1]->GetActor());
    };
    for (uint32_t i = 0; i < count; ++i)
    {
        const uint32_t island = islandOfActor(*m_Actors[i]);
        if (island != 0xFFFFFFFFu)
            ++m_IslandBodyStart[island + 1];
    }
    for (const Pair& pair : m_Pairs)
    {
        const uint32_t island = solid(pair) ? islandOfPair(pair) : 0xFFFFFFFFu;
        if (island != 0xFFFFFFFFu)
            ++m_IslandPairStart[island + 1];
    }
    for (uint32_t i = 0; i < islands; ++i)
    {
        m_IslandBodyStart[i + 1] += m_IslandBodyStart[i];
        m_IslandPairStart[i + 1] += m_IslandPairStart[i];
    }
    m_IslandBodies.resize(m_IslandBodyStart[islands]);
    m_IslandPairs.resize(m_IslandPairStart[islands]);
    Vector<uint32_t>& fill = m_IslandFill;
    fill.assign(m_IslandBodyStart.begin(), m_IslandBodyStart.end() - 1);
    for (uint32_t i = 0; i < count; ++i)
    {
        const uint32_t island = islandOfActor(*m_Actors[i]);
        if (island != 0xFFFFFFFFu)
            m_IslandBodies[fill[island]++] = i;
    }
    fill.assign(m_IslandPairStart.begin(), m_IslandPairStart.end() - 1);
    for (uint32_t i = 0; i < m_Pairs.size(); ++i)
    {
        const uint32_t island = solid(m_Pairs[i]) ? islandOfPair(m_Pairs[i]) : 0xFFFFFFFFu;
        if (island != 0xFFFFFFFFu)
            m_IslandPairs[fill[island]++] = i;
    }

    PrepareSolverBodies();
    m_IslandSlept.assign(islands, 0);
    m_SolverContacts.resize(kMaxManifoldPoints * m_IslandPairs.size());
    m_SolverPatches.resize(m_IslandPairs.size());
    RunRanges(m_IslandStage, islands, 8);
}

// Each actor's solver body: its centre of mass, and for an awake dynamic body its velocities, inverse
// mass and world inverse inertia; a kinematic body moves others at its own velocities.
void Scene::PrepareSolverBodies()
{
    const uint32_t count = static_cast<uint32_t>(m_Actors.size());
    m_SolverBodies.resize(count);
    for (uint32_t i = 0; i < count; ++i)
    {
        SolverBody& solverBody = m_SolverBodies[i];
        solverBody = SolverBody();
        const RigidActor& actor = *m_Actors[i];
        if (actor.GetType() != ActorType::kRigidDynamic)
        {
            solverBody.centerOfMass = actor.GetGlobalPose().p;
            continue;
        }
        const RigidDynamic& body = static_cast<const RigidDynamic&>(actor);
        const Transform com = body.GetGlobalPose() * body.GetCMassLocalPose();
        solverBody.centerOfMass = com.p;
        if (body.IsKinematic() || body.IsSleeping())
        {
            solverBody.linear = body.IsKinematic() ? body.GetLinearVelocity() : Vec3();
            solverBody.angular = body.IsKinematic() ? body.GetAngularVelocity() : Vec3();
            continue;
        }
        solverBody.linear = body.GetLinearVelocity();
        solverBody.angular = body.GetAngularVelocity();
        solverBody.invMass = body.GetInvMass();
        solverBody.invInertia = Mat33::RotatedDiagonal(com.q, body.GetMassSpaceInvInertiaTensor());
        solverBody.moves = true;
    }
}

void Scene::SolveIslands(uint32_t begin, uint32_t end)
{
    for (uint32_t island = begin; island < end; ++island)
        SolveIsland(island);
}

void Scene::EndStep()
{
    for (RigidActor* actor : m_Actors)
    {
        if (actor->GetType() != ActorType::kRigidDynamic)
            continue;
        RigidDynamic& body = static_cast<RigidDynamic&>(*actor);
        if (!body.IsKinematic())
            continue;
        if (body.m_HasTarget)
        {
            body.SetPoseFromStep(body.m_Target);
            body.m_HasTarget = false;
            body.m_WakeCounter = m_WakeCounterReset;
        }
        else if (!body.IsSleeping())
        {
            body.m_WakeCounter = std::max(0.0f, body.m_WakeCounter - m_Dt);
            if (body.m_WakeCounter == 0.0f)
                body.m_Sleeping = true;
        }
    }
    if (m_Flags & kSceneEnableContinuousCollision)
    {
        for (uint32_t slot = 0; slot < m_Actors.size(); ++slot)
        {
            RigidActor& actor = *m_Actors[slot];
            if (IsSolverBody(actor) && !static_cast<RigidDynamic&>(actor).IsSleeping() &&
                (static_cast<RigidDynamic&>(actor).GetRigidBodyFlags() & kContinuousCollision))
                SweepContinuous(static_cast<RigidDynamic&>(actor), m_StartPoses[slot]);
        }
    }
    for (RigidActor* actor : m_Actors)
    {
        if (actor->GetType() == ActorType::kRigidDynamic)
            RefreshBounds(*actor);
    }
    for (Pair& pair : m_Pairs)
    {
        if (pair.updated)
            CollectEvents(pair);
    }
    for (uint32_t island = 0; island < m_IslandSlept.size(); ++island)
    {
        if (!m_IslandSlept[island])
            continue;
        for (uint32_t i = m_IslandBodyStart[island]; i < m_IslandBodyStart[island + 1]; ++i)
            m_Slept.push_back(m_Actors[m_IslandBodies[i]]);
    }
    FinishStep();
}

void Scene::CollectEvents(Pair& pair)
{
    const bool touching = pair.pointCount > 0;
    uint32_t events = 0;
    if (touching && !pair.touching)
        events = kNotifyTouchFound;
    else if (touching && pair.touching)
        events = kNotifyTouchPersists;
    else if (!touching && pair.touching)
        events = kNotifyTouchLost;
    pair.touching = touching;
    events &= pair.flags;
    if (!events)
        return;
    if (pair.trigger)
    {
        if (events == kNotifyTouchPersists)
            return;
        const int triggerSide = (pair.shapes[0]->GetFlags() & kTriggerShape) ? 0 : 1;
        TriggerPair report;
        report.triggerShape = pair.shapes[triggerSide];
        report.triggerActor = pair.shapes[triggerSide]->GetActor();
        report.otherShape = pair.shapes[1 - triggerSide];
        report.otherActor = pair.shapes[1 - triggerSide]->GetActor();
        report.status = events;
        m_TriggerReports.push_back(report);
        return;
    }
    ContactReport report;
    report.header.actors[0] = pair.shapes[0]->GetActor();
    report.header.actors[1] = pair.shapes[1]->GetActor();
    for (int side = 0; side < 2; ++side)
        report.header.preSolverVelocities[side] = m_PreSolverVelocities[report.header.actors[side]->m_SceneSlot];
    report.pair.shapes[0] = pair.shapes[0];
    report.pair.shapes[1] = pair.shapes[1];
    report.pair.events = events;
    report.firstPoint = static_cast<uint32_t>(m_ReportPoints.size());
    if ((pair.flags & kNotifyContactPoints) && touching)
    {
        report.pair.flags = kHasImpulses;
        report.pair.contactCount = static_cast<uint16_t>(pair.pointCount);
        for (uint32_t i = 0; i < pair.pointCount; ++i)
        {
            const ContactPoint& c = pair.points[i].contact;
            m_ReportPoints.push_back({c.position, c.separation, c.normal, c.normal * pair.points[i].normalImpulse});
        }
    }
    m_ContactReports.push_back(report);
}

void Scene::SweepContinuous(RigidDynamic& body, const Transform& start)
{
    const Transform& end = body.GetGlobalPose();
    float fraction = 1.0f;
    Shape* shapes[16];
    for (uint32_t first = 0; first < body.GetNbShapes(); first += 16)
    {
        const uint32_t n = body.GetShapes(shapes, 16, first);
        for (uint32_t s = 0; s < n; ++s)
        {
            const Shape& shape = *shapes[s];
            const Geometry& geometry = shape.GetGeometry();
            if (!(shape.GetFlags() & kSimulationShape))
                continue;
            float radius;
            if (geometry.GetType() == GeometryType::kSphere)
                radius = geometry.Sphere().radius;
            else if (geometry.GetType() == GeometryType::kBox)
            {
                const Vec3& h = geometry.Box().halfExtents;
                radius = std::min(h.x, std::min(h.y, h.z));
            }
            else
                continue;
            const Vec3 from = (start * shape.GetLocalPose()).p, to = (end * shape.GetLocalPose()).p;
            const float length = (to - from).Magnitude();
            // Motion shorter than half the swept sphere cannot pass through anything unseen.
            if (length < radius * 0.5f)
                continue;
            const Vec3 direction = (to - from) * (1.0f / length);
            Bounds3 swept = Bounds3::CenterExtents(from, Vec3(radius, radius, radius));
            swept.Include(Bounds3::CenterExtents(to, Vec3(radius, radius, radius)));
            float nearest = length * fraction;
            for (uint32_t other = 0; other < m_Proxies.size(); ++other)
            {
                const Proxy& proxy = m_Proxies[other];
                if (proxy.actor == &body || (proxy.shape->GetFlags() & kTriggerShape) ||
                    !(proxy.shape->GetFlags() & kSimulationShape) || !proxy.bounds.Intersects(swept))
                    continue;
                const uint32_t self = shape.m_Slot;
                const uint64_t key = m_Proxies[self].id < proxy.id ? PairKey(m_Proxies[self].id, proxy.id)
                                                                   : PairKey(proxy.id, m_Proxies[self].id);
                const auto known = std::lower_bound(m_Pairs.begin(), m_Pairs.end(), key,
                                                    [](const Pair& p, uint64_t k) { return p.key < k; });
                Pair pair;
                if (known != m_Pairs.end() && known->key == key)
                    pair = *known;
                else if (!MakePair(self, other, pair))
                    continue;
                if (pair.suppressed || !(pair.flags & kDetectContinuousContact))
                    continue;
                GeometryHit hit;
                if (GeometryQuery::SweepSphere(radius, from, direction, nearest, proxy.shape->GetGeometry(),
                                               proxy.shape->GetWorldPose(), false, hit) &&
                    hit.distance > 0.0f && hit.distance < nearest)
                    nearest = hit.distance;
            }
            fraction = std::min(fraction, nearest / length);
        }
    }
    if (fraction < 1.0f)
        body.SetPoseFromStep(Transform(start.p + (end.p - start.p) * fraction, end.q));
}
} // namespace physx
