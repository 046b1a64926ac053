#pragma once
#include "Runtime/Physics2D/Shapes/b2Shape.h"

// A convex hull of at most 8 vertices, counter-clockwise, with a skin of `radius`. A polygon whose
// radius exceeds the default skin is rounded: its outline lies radius - skin outside its sides.
class b2PolygonShape : public b2Shape
{
public:
    static constexpr int kMaxVertices = 8;

    b2PolygonShape() : b2Shape(b2ShapeTypePolygon, b2DefaultSkinRadius()) {}

    b2Shape* Duplicate(b2SmallBlockAllocator* allocator) const override;
    int ChildCount() const override { return 1; }
    bool ContainsPoint(const b2Transform2& transform, b2Vector2 point) const override;
    bool CastRay(b2RayHit* hit, const b2RayQuery& query, const b2Transform2& transform, int childIndex) const override;
    void ComputeBounds(b2Aabb* box, const b2Transform2& transform, int childIndex) const override;
    void ComputeMassProperties(b2MassProperties* out, float density) const override;

    // The hull of the first 8 points; fewer than 3 distinct points give the 2 x 2 box.
    void SetFromPoints(const b2Vector2* points, int pointCount);
    // Two vertices, so a capsule core or a chain segment can be met as a rounded polygon.
    void SetAsSegment(b2Vector2 a, b2Vector2 b);

    b2Vector2 centroid;
    b2Vector2 vertices[kMaxVertices];
    // normals[i] is the outward unit normal of the side from vertex i to vertex i + 1.
    b2Vector2 normals[kMaxVertices];
    int32_t count = 0;

private:
    void SetFallbackBox();
    bool CastRayAtSkin(b2RayHit* hit, const b2RayQuery& query, const b2Transform2& transform) const;
    bool CastRayRounded(b2RayHit* hit, const b2RayQuery& query, const b2Transform2& transform) const;
};
