#pragma once
#include "Runtime/Physics2D/Shapes/b2Shape.h"

// A two-sided segment; the neighbour vertices let the edge contacts ignore the inner corners of a
// chain.
class b2EdgeShape : public b2Shape
{
public:
    b2EdgeShape() : b2Shape(b2ShapeTypeEdge, b2DefaultSkinRadius()) {}

    b2Shape* Duplicate(b2SmallBlockAllocator* allocator) const override;
    int ChildCount() const override { return 1; }
    bool ContainsPoint(const b2Transform2&, b2Vector2) const override { return false; }
    bool CastRay(b2RayHit* hit, const b2RayQuery& query, const b2Transform2& transform, int childIndex) const override;
    void ComputeBounds(b2Aabb* box, const b2Transform2& transform, int childIndex) const override;
    void ComputeMassProperties(b2MassProperties* out, float density) const override;

    b2Vector2 vertex1;
    b2Vector2 vertex2;
    b2Vector2 vertex0;
    b2Vector2 vertex3;
    bool hasVertex0 = false;
    bool hasVertex3 = false;
};
