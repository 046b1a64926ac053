#pragma once
#include "Runtime/Core/Geometry/AABB.h"

class GameObject;

// The bounds of the game object's renderer in the local space of the transform it is drawn with, as
// colliders size themselves on reset. False, with a zero box, without a renderer or when its local
// bounds are empty. Main thread.
bool GetRendererBoundsInTransformSpace(GameObject* gameObject, AABB& result);
