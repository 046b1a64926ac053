#pragma once
#include <cstdint>
#include <cstring>

#include "Runtime/Physics2D/Common/b2Math.h"

class b2CircleShape;
class b2EdgeShape;
class b2PolygonShape;

enum b2FeatureKind : uint8_t
{
    b2FeatureVertex = 0,
    b2FeatureFace = 1,
};

// Names the features a contact point lies between, so a new point can take over the impulses of
// the old point between the same features.
struct b2FeatureKey
{
    uint8_t indexA = 0;
    uint8_t indexB = 0;
    uint8_t kindA = b2FeatureVertex;
    uint8_t kindB = b2FeatureVertex;

    uint32_t Word() const
    {
        uint32_t word;
        std::memcpy(&word, this, sizeof(word));
        return word;
    }
    b2FeatureKey Swapped() const
    {
        b2FeatureKey key;
        key.indexA = indexB;
        key.indexB = indexA;
        key.kindA = kindB;
        key.kindB = kindA;
        return key;
    }
};
static_assert(sizeof(b2FeatureKey) == 4);

struct b2ContactManifoldPoint
{
    // Circles: B's centre or vertex; face A: the clip point in B's frame; face B: in A's frame.
    b2Vector2 localPoint;
    float normalImpulse = 0.0f;
    float tangentImpulse = 0.0f;
    b2FeatureKey key;
};

enum b2ManifoldKind : int32_t
{
    b2ManifoldCircles = 0,
    b2ManifoldFaceA = 1,
    b2ManifoldFaceB = 2,
};

// Up to two contact points in the shapes' own frames, so the solver can re-evaluate them as the
// bodies move without running the narrow phase again.
struct b2ContactManifold
{
    b2ContactManifoldPoint points[2];
    // The reference side's normal (face kinds); unused for circles.
    b2Vector2 localNormal;
    // Circles: A's centre or vertex; face kinds: a point of the reference side.
    b2Vector2 localPoint;
    b2ManifoldKind kind = b2ManifoldCircles;
    int32_t pointCount = 0;
};

struct b2WorldContactManifold
{
    // From A to B.
    b2Vector2 normal;
    b2Vector2 points[2];
    // Negative is penetration.
    float separations[2] = {};
};

struct b2ClippedVertex
{
    b2Vector2 point;
    b2FeatureKey key;
};

// Each leaves the point count 0 when the shapes are farther apart than their radii.
void ManifoldCircleCircle(b2ContactManifold* manifold, const b2CircleShape& circleA, const b2Transform2& xfA,
                          const b2CircleShape& circleB, const b2Transform2& xfB);
// The polygon may be a capsule core seen as a two-vertex polygon.
void ManifoldPolygonCircle(b2ContactManifold* manifold, const b2PolygonShape& polygonA, const b2Transform2& xfA,
                           const b2CircleShape& circleB, const b2Transform2& xfB);
void ManifoldEdgeCircle(b2ContactManifold* manifold, const b2EdgeShape& edgeA, const b2Transform2& xfA,
                        const b2CircleShape& circleB, const b2Transform2& xfB);
void ManifoldPolygonPolygon(b2ContactManifold* manifold, const b2PolygonShape& polygonA, const b2Transform2& xfA,
                            const b2PolygonShape& polygonB, const b2Transform2& xfB);
// Polygons whose radius is their real rounding (capsule cores, capsule-paired segments): side by side
// they touch at up to two face points, end to end at one circle-like point.
void ManifoldRoundedPolygons(b2ContactManifold* manifold, const b2PolygonShape& polygonA, const b2Transform2& xfA,
                             const b2PolygonShape& polygonB, const b2Transform2& xfB);
// Uses the edge's neighbour vertices so a polygon sliding along a chain is not caught on its joints.
void ManifoldEdgePolygon(b2ContactManifold* manifold, const b2EdgeShape& edgeA, const b2Transform2& xfA,
                         const b2PolygonShape& polygonB, const b2Transform2& xfB);

// Keeps the part of the segment on the inner side of the line dot(normal, p) = offset; returns the
// number of vertices written.
int ClipSegmentBySide(b2ClippedVertex out[2], const b2ClippedVertex in[2], b2Vector2 normal, float offset,
                      int vertexIndexA);

void BuildWorldManifold(b2WorldContactManifold* world, const b2ContactManifold& manifold, const b2Transform2& xfA,
                        float radiusA, const b2Transform2& xfB, float radiusB);
