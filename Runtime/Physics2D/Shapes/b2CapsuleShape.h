#pragma once
#include "Runtime/Physics2D/Shapes/b2Shape.h"

// Every point within radius of the core segment point1-point2.
class b2CapsuleShape : public b2Shape
{
public:
    b2CapsuleShape() : b2Shape(b2ShapeTypeCapsule, b2DefaultSkinRadius()) {}
    b2CapsuleShape(b2Vector2 corePoint1, b2Vector2 corePoint2, float capsuleRadius)
        : b2Shape(b2ShapeTypeCapsule, capsuleRadius), point1(corePoint1), point2(corePoint2)
    {
    }

    b2Shape* Duplicate(b2SmallBlockAllocator* allocator) const override;
    int ChildCount() const override { return 1; }
    bool ContainsPoint(const b2Transform2& transform, b2Vector2 point) const override;
    bool CastRay(b2RayHit* hit, const b2RayQuery& query, const b2Transform2& transform, int childIndex) const override;
    void ComputeBounds(b2Aabb* box, const b2Transform2& transform, int childIndex) const override;
    void ComputeMassProperties(b2MassProperties* out, float density) const override;

    b2Vector2 point1;
    b2Vector2 point2;
};
