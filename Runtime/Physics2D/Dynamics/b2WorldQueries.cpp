#include <cmath>

#include "Runtime/Physics2D/Dynamics/b2PhysicsWorld.h"
#include "Runtime/Physics2D/Dynamics/b2RigidBody.h"
#include "Runtime/Physics2D/Dynamics/b2ShapeInstance.h"
#include "Runtime/Physics2D/Dynamics/b2TraversalStack.h"
#include "Runtime/Physics2D/Dynamics/b2WorldCallbacks.h"

namespace
{
// Visits the shape proxies of the leaves whose fat boxes overlap the box until the visitor answers false.
template <class Visit> void WalkProxiesOverlapping(const b2AabbTree& tree, const b2Aabb& box, Visit visit)
{
    b2WalkLeavesOverlapping(tree, box,
                            [&](int id) { return visit(static_cast<b2ShapeProxy*>(tree.GetNode(id).userData)); });
}

b2Aabb SegmentBox(const b2RayQuery& query)
{
    const b2Vector2 end = query.start + query.maxFraction * (query.end - query.start);
    return {b2Min(query.start, end), b2Max(query.start, end)};
}
} // namespace

void b2PhysicsWorld::QueryBoxShapeInstances(b2QueryCallback* callback, const b2Aabb& box)
{
    WalkProxiesOverlapping(contactManager.broadPhase.GetTree(), box,
                           [callback](b2ShapeProxy* proxy) { return callback->ReportShapeInstance(proxy->instance); });
}

void b2PhysicsWorld::QueryBoxProxies(b2QueryProxyCallback* callback, const b2Aabb& box)
{
    WalkProxiesOverlapping(contactManager.broadPhase.GetTree(), box,
                           [callback](b2ShapeProxy* proxy) { return callback->ReportProxy(proxy); });
}

void RayCastThroughTree(const b2AabbTree& tree, b2RayQuery query, b2RayLeafHandler leafHandler, void* handlerContext)
{
    const b2Vector2 r = b2NormalizedOrRaw(query.end - query.start);
    // Perpendicular to the ray: the line misses a box whose centre lies further off than its reach.
    const b2Vector2 v(-r.y, r.x);
    const b2Vector2 absV(std::fabs(v.x), std::fabs(v.y));
    b2Aabb segmentBox = SegmentBox(query);
    const auto crossesRay = [&](const b2Aabb& box)
    {
        if (!b2Overlap(box, segmentBox))
            return false;
        const b2Vector2 c = 0.5f * (box.lower + box.upper);
        const b2Vector2 h = 0.5f * (box.upper - box.lower);
        return !(std::fabs(b2Dot(v, query.start - c)) - b2Dot(absV, h) > 0.0f);
    };
    b2WalkLeaves(tree, crossesRay,
                 [&](int id)
                 {
                     const float answer = leafHandler(handlerContext, query, id);
                     if (answer == 0.0f)
                         return false;
                     if (answer > 0.0f)
                     {
                         query.maxFraction = answer;
                         segmentBox = SegmentBox(query);
                     }
                     return true;
                 });
}

float b2PhysicsWorld::ReportRayHitOnProxy(b2RayCastCallback* callback, const b2RayQuery& query, int proxyId)
{
    b2ShapeProxy* proxy = static_cast<b2ShapeProxy*>(contactManager.broadPhase.GetUserData(proxyId));
    b2ShapeInstance* instance = proxy->instance;
    b2RayHit hit;
    if (!instance->shape->CastRay(&hit, query, instance->body->transform, proxy->childIndex))
        return query.maxFraction;
    const float f = hit.fraction;
    const b2Vector2 point = (1.0f - f) * query.start + f * query.end;
    return callback->ReportRayHit(instance, point, hit.normal, f);
}

void b2PhysicsWorld::CastWorldRay(b2RayCastCallback* callback, b2Vector2 p1, b2Vector2 p2)
{
    struct Context
    {
        b2PhysicsWorld* world;
        b2RayCastCallback* callback;
    } context{this, callback};
    RayCastThroughTree(
        contactManager.broadPhase.GetTree(), b2RayQuery{p1, p2, 1.0f},
        [](void* c, const b2RayQuery& query, int proxyId)
        {
            Context* ctx = static_cast<Context*>(c);
            return ctx->world->ReportRayHitOnProxy(ctx->callback, query, proxyId);
        },
        &context);
}
