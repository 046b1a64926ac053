#pragma once
#include "managed/engine/GameObject.h"

namespace Game
{
// Whether an object's collider lets the toolkit's events through: its 3D collider's enabled flag when
// it has one, else its 2D collider's; false without either.
bool ColliderLetsEventsThrough(TessalyEngine::GameObject* gameObject);
} // namespace Game
