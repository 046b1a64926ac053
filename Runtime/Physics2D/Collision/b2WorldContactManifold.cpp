#include "Runtime/Physics2D/Collision/b2ContactManifold.h"

void BuildWorldManifold(b2WorldContactManifold* world, const b2ContactManifold& manifold, const b2Transform2& xfA,
                        float radiusA, const b2Transform2& xfB, float radiusB)
{
    if (manifold.pointCount == 0)
        return;
    switch (manifold.kind)
    {
    case b2ManifoldCircles:
    {
        const b2Vector2 pA = b2Apply(xfA, manifold.localPoint);
        const b2Vector2 pB = b2Apply(xfB, manifold.points[0].localPoint);
        world->normal = {1.0f, 0.0f};
        if (b2DistanceSquared(pA, pB) > b2EpsilonSquared)
            world->normal = b2NormalizedOrRaw(pB - pA);
        const b2Vector2 cA = pA + radiusA * world->normal;
        const b2Vector2 cB = pB - radiusB * world->normal;
        world->points[0] = 0.5f * (cA + cB);
        world->separations[0] = b2Dot(cB - cA, world->normal);
        break;
    }
    case b2ManifoldFaceA:
    {
        world->normal = b2Rotate(xfA.rotation, manifold.localNormal);
        const b2Vector2 planePoint = b2Apply(xfA, manifold.localPoint);
        for (int i = 0; i < manifold.pointCount; i++)
        {
            const b2Vector2 clip = b2Apply(xfB, manifold.points[i].localPoint);
            const b2Vector2 cA = clip + (radiusA - b2Dot(clip - planePoint, world->normal)) * world->normal;
            const b2Vector2 cB = clip - radiusB * world->normal;
            world->points[i] = 0.5f * (cA + cB);
            world->separations[i] = b2Dot(cB - cA, world->normal);
        }
        break;
    }
    case b2ManifoldFaceB:
    {
        world->normal = b2Rotate(xfB.rotation, manifold.localNormal);
        const b2Vector2 planePoint = b2Apply(xfB, manifold.localPoint);
        for (int i = 0; i < manifold.pointCount; i++)
        {
            const b2Vector2 clip = b2Apply(xfA, manifold.points[i].localPoint);
            const b2Vector2 cB = clip + (radiusB - b2Dot(clip - planePoint, world->normal)) * world->normal;
            const b2Vector2 cA = clip - radiusA * world->normal;
            world->points[i] = 0.5f * (cA + cB);
            world->separations[i] = b2Dot(cA - cB, world->normal);
        }
        // The reference side was B's: turn the normal to run from A to B.
        world->normal = -world->normal;
        break;
    }
    }
}
