#include "Runtime/Physics2D/Contacts/b2ContactClasses.h"

#include "Runtime/Physics2D/Dynamics/b2ShapeInstance.h"
#include "Runtime/Physics2D/Shapes/b2CapsuleShape.h"
#include "Runtime/Physics2D/Shapes/b2CircleShape.h"
#include "Runtime/Physics2D/Shapes/b2EdgeChain.h"
#include "Runtime/Physics2D/Shapes/b2EdgeShape.h"
#include "Runtime/Physics2D/Shapes/b2PolygonShape.h"

namespace
{
template <class Shape> const Shape& ShapeOf(const b2ShapeInstance* instance)
{
    return *static_cast<const Shape*>(instance->shape);
}

b2PolygonShape RoundedSegment(b2Vector2 a, b2Vector2 b, float radius)
{
    b2PolygonShape segment;
    segment.SetAsSegment(a, b);
    segment.radius = radius;
    return segment;
}

b2PolygonShape CapsuleAsPolygon(const b2CapsuleShape& capsule)
{
    return RoundedSegment(capsule.point1, capsule.point2, capsule.radius);
}

b2PolygonShape ChainSegmentAsPolygon(const b2EdgeChain& chain, int index)
{
    return RoundedSegment(chain.vertices[index], chain.vertices[index + 1], chain.radius);
}
} // namespace

void b2CircleContact::ComputeManifold(b2ContactManifold* manifold, const b2Transform2& xfA, const b2Transform2& xfB)
{
    ManifoldCircleCircle(manifold, ShapeOf<b2CircleShape>(instanceA), xfA, ShapeOf<b2CircleShape>(instanceB), xfB);
}

void b2PolygonAndCircleContact::ComputeManifold(b2ContactManifold* manifold, const b2Transform2& xfA,
                                                const b2Transform2& xfB)
{
    ManifoldPolygonCircle(manifold, ShapeOf<b2PolygonShape>(instanceA), xfA, ShapeOf<b2CircleShape>(instanceB), xfB);
}

void b2PolygonContact::ComputeManifold(b2ContactManifold* manifold, const b2Transform2& xfA, const b2Transform2& xfB)
{
    ManifoldPolygonPolygon(manifold, ShapeOf<b2PolygonShape>(instanceA), xfA, ShapeOf<b2PolygonShape>(instanceB), xfB);
}

void b2EdgeAndCircleContact::ComputeManifold(b2ContactManifold* manifold, const b2Transform2& xfA,
                                             const b2Transform2& xfB)
{
    ManifoldEdgeCircle(manifold, ShapeOf<b2EdgeShape>(instanceA), xfA, ShapeOf<b2CircleShape>(instanceB), xfB);
}

void b2EdgeAndPolygonContact::ComputeManifold(b2ContactManifold* manifold, const b2Transform2& xfA,
                                              const b2Transform2& xfB)
{
    ManifoldEdgePolygon(manifold, ShapeOf<b2EdgeShape>(instanceA), xfA, ShapeOf<b2PolygonShape>(instanceB), xfB);
}

void b2ChainAndCircleContact::ComputeManifold(b2ContactManifold* manifold, const b2Transform2& xfA,
                                              const b2Transform2& xfB)
{
    b2EdgeShape edge;
    GetChildSegment(ShapeOf<b2EdgeChain>(instanceA), &edge, childA);
    ManifoldEdgeCircle(manifold, edge, xfA, ShapeOf<b2CircleShape>(instanceB), xfB);
}

void b2ChainAndPolygonContact::ComputeManifold(b2ContactManifold* manifold, const b2Transform2& xfA,
                                               const b2Transform2& xfB)
{
    const b2EdgeChain& chain = ShapeOf<b2EdgeChain>(instanceA);
    const b2PolygonShape& polygon = ShapeOf<b2PolygonShape>(instanceB);
    // Only skin-thin chains and polygons take the neighbour-aware edge routine; thicker ones meet as
    // polygons.
    const float skin = b2DefaultSkinRadius();
    if (chain.radius <= skin && polygon.radius <= skin)
    {
        b2EdgeShape edge;
        GetChildSegment(chain, &edge, childA);
        ManifoldEdgePolygon(manifold, edge, xfA, polygon, xfB);
        return;
    }
    ManifoldPolygonPolygon(manifold, ChainSegmentAsPolygon(chain, childA), xfA, polygon, xfB);
}

void b2CapsuleContact::ComputeManifold(b2ContactManifold* manifold, const b2Transform2& xfA, const b2Transform2& xfB)
{
    ManifoldRoundedPolygons(manifold, CapsuleAsPolygon(ShapeOf<b2CapsuleShape>(instanceA)), xfA,
                            CapsuleAsPolygon(ShapeOf<b2CapsuleShape>(instanceB)), xfB);
}

void b2CapsuleAndCircleContact::ComputeManifold(b2ContactManifold* manifold, const b2Transform2& xfA,
                                                const b2Transform2& xfB)
{
    ManifoldPolygonCircle(manifold, CapsuleAsPolygon(ShapeOf<b2CapsuleShape>(instanceA)), xfA,
                          ShapeOf<b2CircleShape>(instanceB), xfB);
}

void b2PolygonAndCapsuleContact::ComputeManifold(b2ContactManifold* manifold, const b2Transform2& xfA,
                                                 const b2Transform2& xfB)
{
    ManifoldRoundedPolygons(manifold, ShapeOf<b2PolygonShape>(instanceA), xfA,
                            CapsuleAsPolygon(ShapeOf<b2CapsuleShape>(instanceB)), xfB);
}

void b2EdgeAndCapsuleContact::ComputeManifold(b2ContactManifold* manifold, const b2Transform2& xfA,
                                              const b2Transform2& xfB)
{
    const b2EdgeShape& edge = ShapeOf<b2EdgeShape>(instanceA);
    ManifoldRoundedPolygons(manifold, RoundedSegment(edge.vertex1, edge.vertex2, edge.radius), xfA,
                            CapsuleAsPolygon(ShapeOf<b2CapsuleShape>(instanceB)), xfB);
}

void b2ChainAndCapsuleContact::ComputeManifold(b2ContactManifold* manifold, const b2Transform2& xfA,
                                               const b2Transform2& xfB)
{
    ManifoldRoundedPolygons(manifold, ChainSegmentAsPolygon(ShapeOf<b2EdgeChain>(instanceA), childA), xfA,
                            CapsuleAsPolygon(ShapeOf<b2CapsuleShape>(instanceB)), xfB);
}
