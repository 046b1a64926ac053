#pragma once
#include "Runtime/Physics2D/Shapes/b2Shape.h"

class b2CircleShape : public b2Shape
{
public:
    b2CircleShape() : b2Shape(b2ShapeTypeCircle, 0.0f) {}
    b2CircleShape(b2Vector2 circleCentre, float circleRadius)
        : b2Shape(b2ShapeTypeCircle, circleRadius), centre(circleCentre)
    {
    }

    b2Shape* Duplicate(b2SmallBlockAllocator* allocator) const override;
    int ChildCount() const override { return 1; }
    bool ContainsPoint(const b2Transform2& transform, b2Vector2 point) const override;
    bool CastRay(b2RayHit* hit, const b2RayQuery& query, const b2Transform2& transform, int childIndex) const override;
    void ComputeBounds(b2Aabb* box, const b2Transform2& transform, int childIndex) const override;
    void ComputeMassProperties(b2MassProperties* out, float density) const override;

    b2Vector2 centre;
};
