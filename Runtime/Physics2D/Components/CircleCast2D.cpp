#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/Physics2D/Collision/b2ClosestPoints.h"
#include "Runtime/Physics2D/Collision/b2ContactManifold.h"
#include "Runtime/Physics2D/Collision/b2TimeOfImpact.h"
#include "Runtime/Physics2D/Common/b2SmallBlockAllocator.h"
#include "Runtime/Physics2D/Components/Physics2DQueries.h"
#include "Runtime/Physics2D/Components/Physics2DQueryFilter.h"
#include "Runtime/Physics2D/Components/Physics2DWorldState.h"
#include "Runtime/Physics2D/Components/Rigidbody2D.h"
#include "Runtime/Physics2D/Contacts/b2Contact.h"
#include "Runtime/Physics2D/Dynamics/b2PhysicsWorld.h"
#include "Runtime/Physics2D/Dynamics/b2RigidBody.h"
#include "Runtime/Physics2D/Dynamics/b2WorldCallbacks.h"
#include "Runtime/Physics2D/Shapes/b2CircleShape.h"

namespace circlecast2ddetail
{
namespace p2q = physics2dqueriesdetail;

constexpr float kSmallestRadius = 0.0001f;
// Below this an impact at the start counts as a touch there, not as a move towards it.
constexpr float kStartTouch = 0.0000011920929f;
// Two points whose separations differ by at most this are one edge-on contact.
constexpr float kEvenSeparations = 0.000025f;

struct CastCandidate
{
    b2ShapeProxy* proxy = nullptr;
    Collider2D* collider = nullptr;
    float fraction = 0.0f;
    float distance = 0.0f;
    b2Vector2 centre;
};

// Sweeps a circle from start to end through the world's proxies by time of impact; each collider keeps
// its earliest hit.
class CircleCast2DQuery final : public b2QueryProxyCallback
{
public:
    CircleCast2DQuery(const p2q::QueryFilter& filter, const b2RigidBody* ignoreBody, b2Vector2 start, b2Vector2 end,
                      float radius)
        : m_Filter(filter), m_IgnoreBody(ignoreBody), m_Start(start), m_End(end), m_Circle(b2Vector2(), radius),
          m_Candidates(kMemTempAlloc)
    {
        m_CastInstance.shape = &m_Circle;
    }

    bool ReportProxy(b2ShapeProxy* proxy) override
    {
        Collider2D* collider = m_Filter.Accept(*proxy->instance);
        if (collider == nullptr || proxy->instance->body == m_IgnoreBody)
            return true;
        CastCandidate candidate;
        candidate.proxy = proxy;
        candidate.collider = collider;
        m_Candidates.push_back(candidate);
        return true;
    }

    void Run(b2PhysicsWorld& world, dynamic_array<RaycastHit2D>& hits)
    {
        const b2Transform2 from(m_Start, b2Rotation(0.0f));
        const b2Transform2 to(m_End, b2Rotation(0.0f));
        b2Aabb startBox, endBox;
        m_Circle.ComputeBounds(&startBox, from, 0);
        m_Circle.ComputeBounds(&endBox, to, 0);
        const b2Aabb box = {b2Min(startBox.lower, endBox.lower), b2Max(startBox.upper, endBox.upper)};
        world.QueryBoxProxies(this, box);
        if (m_Candidates.empty())
            return;

        const Physics2DSettings* settings = GetPhysics2DSettingsPtr();
        const bool startInside = settings != nullptr && settings->GetQueriesStartInColliders();
        dynamic_array<CastCandidate> kept(kMemTempAlloc);
        for (CastCandidate& candidate : m_Candidates)
        {
            if (Impact(candidate, from, startInside))
                kept.push_back(candidate);
        }
        std::sort(kept.begin(), kept.end(),
                  [](const CastCandidate& a, const CastCandidate& b) { return a.fraction < b.fraction; });
        for (const CastCandidate& candidate : kept)
        {
            auto existing = std::find_if(hits.begin(), hits.end(),
                                         [&](const RaycastHit2D& hit) { return hit.collider == candidate.collider; });
            if (existing != hits.end())
            {
                if (candidate.fraction < existing->fraction)
                    ComputeHit(candidate, *existing);
                continue;
            }
            RaycastHit2D hit;
            if (ComputeHit(candidate, hit))
                hits.push_back(hit);
        }
    }

private:
    bool Impact(CastCandidate& candidate, const b2Transform2& from, bool startInside) const
    {
        const b2ShapeInstance& instance = *candidate.proxy->instance;
        const b2RigidBody& body = *instance.body;
        b2ImpactQuery query;
        query.outlineA = b2ConvexOutline(m_Circle, 0);
        query.outlineB = b2ConvexOutline(*instance.shape, candidate.proxy->childIndex);
        query.sweepA.c0 = m_Start;
        query.sweepA.c = m_End;
        query.sweepB.localCentre = body.sweep.localCentre;
        query.sweepB.c0 = query.sweepB.c = body.sweep.c;
        query.sweepB.a0 = query.sweepB.a = body.sweep.a;
        query.tMax = 1.0f;
        b2ImpactResult result;
        ComputeTimeOfImpact(&result, query);
        if (result.state == b2ImpactStateTouching)
        {
            if (result.t <= kStartTouch && !startInside &&
                ShapesOverlap(m_Circle, 0, *instance.shape, candidate.proxy->childIndex, from, body.transform))
                return false;
        }
        else if (result.state != b2ImpactStateOverlapped || !startInside)
            return false;
        candidate.fraction = result.t;
        candidate.centre = (1.0f - result.t) * m_Start + result.t * m_End;
        candidate.distance = b2Length(candidate.centre - m_Start);
        return true;
    }

    // The contact between the circle where the sweep stopped and the candidate's child; false without a
    // contact point.
    bool ComputeHit(const CastCandidate& candidate, RaycastHit2D& hit)
    {
        b2ShapeInstance* other = candidate.proxy->instance;
        b2Contact* contact = CreateContact(&m_CastInstance, 0, other, candidate.proxy->childIndex, &m_ContactAllocator);
        if (contact == nullptr)
            return false;
        const bool castFirst = contact->instanceA == &m_CastInstance;
        const b2Transform2 castTransform(candidate.centre, b2Rotation(0.0f));
        const b2Transform2& xfA = castFirst ? castTransform : other->body->transform;
        const b2Transform2& xfB = castFirst ? other->body->transform : castTransform;
        contact->ComputeManifold(&contact->manifold, xfA, xfB);
        const int32_t points = contact->manifold.pointCount;
        if (points > 0)
        {
            b2WorldContactManifold world;
            BuildWorldManifold(&world, contact->manifold, xfA, contact->radiusA, xfB, contact->radiusB);
            // From the collider towards the cast circle.
            const b2Vector2 normal = castFirst ? -world.normal : world.normal;
            b2Vector2 point = world.points[0];
            if (points == 2)
            {
                if (std::fabs(world.separations[0] - world.separations[1]) <= kEvenSeparations)
                    point = 0.5f * (world.points[0] + world.points[1]);
                else if (world.separations[1] < world.separations[0])
                    point = world.points[1];
            }
            hit.centroid = Vector2f(candidate.centre.x, candidate.centre.y);
            hit.point = Vector2f(point.x, point.y);
            hit.normal = Vector2f(normal.x, normal.y);
            hit.distance = candidate.distance;
            hit.fraction = candidate.fraction;
            hit.collider = candidate.collider;
        }
        contact->manifold.pointCount = 0;
        ReleaseContact(contact, &m_ContactAllocator);
        return points > 0;
    }

    p2q::QueryFilter m_Filter;
    const b2RigidBody* m_IgnoreBody;
    b2Vector2 m_Start;
    b2Vector2 m_End;
    b2CircleShape m_Circle;
    b2ShapeInstance m_CastInstance;
    b2SmallBlockAllocator m_ContactAllocator;
    dynamic_array<CastCandidate> m_Candidates;
};

// The body whose shapes the cast passes through: the ignored collider's own, else its rigid body's, else
// the ground.
const b2RigidBody* BodyOf(const Collider2D& collider)
{
    if (!collider.GetShapeInstances().empty())
        return collider.GetShapeInstances()[0]->body;
    if (const Rigidbody2D* rigidbody = collider.GetAttachedRigidbody(true);
        rigidbody != nullptr && rigidbody->GetBody())
        return rigidbody->GetBody();
    return GetGroundBody2D();
}
} // namespace circlecast2ddetail

namespace cc2d = circlecast2ddetail;

int32_t CircleCast2D(const Vector2f& start, const Vector2f& direction, int32_t layerMask, const Collider2D* ignore,
                     uint8_t ignoreFlags, RaycastHit2D* results, int32_t capacity, float radius, float distance,
                     float minDepth, float maxDepth)
{
    b2PhysicsWorld* world = GetWorld2D();
    if (!(radius > cc2d::kSmallestRadius) || capacity <= 0 || world == nullptr)
        return 0;
    const bool infinite = distance == std::numeric_limits<float>::infinity();
    const float travel = infinite ? cc2d::p2q::kInfiniteDistance : distance;
    const Vector2f end = start + cc2d::p2q::Normalised(direction) * travel;
    const b2RigidBody* ignoreBody =
        (ignoreFlags & kCircleCastIgnoreWholeBody) != 0 && ignore != nullptr ? cc2d::BodyOf(*ignore) : nullptr;
    cc2d::CircleCast2DQuery query(cc2d::p2q::MakeFilter(layerMask, ignore, minDepth, maxDepth), ignoreBody,
                                  b2Vector2(start.x, start.y), b2Vector2(end.x, end.y), radius);
    dynamic_array<RaycastHit2D> hits(kMemTempAlloc);
    query.Run(*world, hits);
    const int32_t count = std::min<int32_t>(capacity, static_cast<int32_t>(hits.size()));
    for (int32_t i = 0; i < count; i++)
    {
        results[i] = hits[i];
        if (infinite)
            results[i].fraction *= cc2d::p2q::kInfiniteDistance;
    }
    return count;
}
