#pragma once
#include "Runtime/Physics2D/Shapes/b2EdgeShape.h"

// A chain of segments over a vertex array the chain does not own; child i is the segment from
// vertex i to vertex i + 1, met by the contacts and the outline builder one segment at a time. No
// collider builds chains, so each operation is the one of its child segment as an edge.
class b2EdgeChain : public b2Shape
{
public:
    b2EdgeChain() : b2Shape(b2ShapeTypeChain, b2DefaultSkinRadius()) {}

    // A copy of the record; the vertex array stays borrowed.
    b2Shape* Duplicate(b2SmallBlockAllocator* allocator) const override;
    int ChildCount() const override { return vertexCount - 1; }
    bool ContainsPoint(const b2Transform2&, b2Vector2) const override { return false; }
    bool CastRay(b2RayHit* hit, const b2RayQuery& query, const b2Transform2& transform, int childIndex) const override;
    void ComputeBounds(b2Aabb* box, const b2Transform2& transform, int childIndex) const override;
    void ComputeMassProperties(b2MassProperties* out, float density) const override;

    const b2Vector2* vertices = nullptr;
    int32_t vertexCount = 0;
    b2Vector2 previousGhostVertex;
    b2Vector2 nextGhostVertex;
    bool hasPreviousGhost = false;
    bool hasNextGhost = false;
};

// Segment `index` as an edge whose neighbours are the chain's vertices or, at its ends, the ghosts.
void GetChildSegment(const b2EdgeChain& chain, b2EdgeShape* edge, int index);
