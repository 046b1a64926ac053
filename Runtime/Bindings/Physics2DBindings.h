#pragma once
#include <cstdint>

#include "Platform/Pravix/Object.h"
#include "managed/engine/Ray.h"
#include "managed/engine/RaycastHit2D.h"
#include "managed/engine/Vector2.h"

struct RaycastHit2D;

// The native side of TessalyEngine.Physics2D and of the 2D physics components, through the 2D physics
// module's IPhysics2D. Without the module every query finds nothing and the setters do nothing. The
// receivers raise the empty null-reference exception when null or destroyed.

// Exactly one hit is written whole into the caller's record; otherwise the record stays as it was.
void Physics2DInternalRaycast(TessalyEngine::Vector2* origin, TessalyEngine::Vector2* direction, float distance,
                              int32_t layerMask, float minDepth, float maxDepth, TessalyEngine::RaycastHit2D* hit);
// Never null.
pravix::Object* Physics2DGetRayIntersectionAll(TessalyEngine::Ray* ray, float distance, int32_t layerMask);
pravix::Object* Physics2DOverlapPoint(TessalyEngine::Vector2* point, int32_t layerMask, float minDepth, float maxDepth);
// Never null: an array of the managed class of the engine's 2D collider.
pravix::Object* Physics2DOverlapPointAll(TessalyEngine::Vector2* point, int32_t layerMask, float minDepth,
                                         float maxDepth);

void Rigidbody2DSetBodyType(pravix::Object* self, int32_t bodyType);
void Collider2DSetIsTrigger(pravix::Object* self, bool isTrigger);
void Collider2DSetOffset(pravix::Object* self, TessalyEngine::Vector2* offset);
void BoxCollider2DSetSize(pravix::Object* self, TessalyEngine::Vector2* size);

// As WriteManagedRaycastHits, for a managed RaycastHit2D array.
void WriteManagedRaycastHits2D(pravix::Object* array, const RaycastHit2D* hits, int32_t count);
