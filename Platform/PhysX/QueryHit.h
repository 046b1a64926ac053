#pragma once
#include <cstdint>

#include "Platform/PhysX/FilterData.h"
#include "Platform/PhysX/Math.h"

namespace physx
{
class RigidActor;
class Shape;

// Which data a ray or sweep hit carries, and how a sweep treats a start in contact.
enum HitFlag : uint16_t
{
    kHitPosition = 0x1,
    kHitNormal = 0x2,
    kHitDistance = 0x4,
    kHitUV = 0x8,
    kHitMeshBothSides = 0x80,
    // A sweep that starts in contact reports the overlap's depth (distance ≤ 0) and the direction that
    // separates the two, instead of distance 0 against the direction of travel.
    kHitInitialOverlapDepth = 0x200,
};
using HitFlags = uint16_t;

enum QueryFlag : uint16_t
{
    kQueryStatic = 0x1,
    kQueryDynamic = 0x2,
    kQueryPrefilter = 0x4,
    kQueryPostfilter = 0x8,
    // Ends the query at the first hit, which is the blocking hit.
    kQueryAnyHit = 0x10,
};

// What a filter makes of a shape or a hit: drop it, keep it among the touches, or block the query at it
// (only the nearest block is kept, and touches beyond it are dropped).
enum class QueryHitType : uint8_t
{
    kNone = 0,
    kTouch = 1,
    kBlock = 2,
};

struct QueryFilterData
{
    FilterData data;
    uint16_t flags = kQueryStatic | kQueryDynamic;
};

struct QueryHit
{
    RigidActor* actor = nullptr;
    Shape* shape = nullptr;
    // Boxes and spheres have no faces.
    uint32_t faceIndex = 0xFFFFFFFFu;
};

struct OverlapHit : QueryHit
{
};

struct LocationHit : QueryHit
{
    HitFlags flags = 0;
    Vec3 position;
    Vec3 normal;
    float distance = 0.0f;
};

struct SweepHit : LocationHit
{
};

struct RaycastHit : LocationHit
{
    float u = 0.0f, v = 0.0f;
};
} // namespace physx
