#pragma once
#include <cstdint>

#include "Runtime/Core/Geometry/AABB.h"

class GameObject;
class Matrix4x4f;

// The renderers a proxy volume lights are the enabled ones asking for a proxy volume on the active game
// objects of the volume's hierarchy, depth first from the volume's own game object.

// The box of those renderers in the volume's local space (through worldToLocal) or in world space; without
// any, 0.5 around the local origin or around the game object's position.
MinMaxAABB ProxyRenderersLocalBox(GameObject& root, const Matrix4x4f& worldToLocal);
MinMaxAABB ProxyRenderersWorldBox(GameObject& root);
// The last tetrahedron of the first of those renderers, -1 without one.
int32_t ProxyRenderersStartHint(GameObject& root);
