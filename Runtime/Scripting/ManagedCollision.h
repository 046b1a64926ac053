#pragma once
#include "Runtime/Pravix/ScriptingTypes.h"

struct Collision;

// The managed collision a script's collision handler receives, as the receiving side sees the pair
// (side B when the record is flipped): the other side's body and collider, the velocity of the
// receiver relative to the other, and the contacts with this and other named from the receiver. Null
// while the engine assembly's Collision class is not loaded.
ManagedObjectPtr CreateManagedCollision(const Collision& collision);
