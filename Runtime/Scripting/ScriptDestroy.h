#pragma once
#include <cstdint>

class Object;

// The managed Destroy and DestroyImmediate. Main thread.

// Destroys the object after the delay; with no delay its behaviours (a game object's own and its
// direct children's) are switched off at once, before the destruction is due.
void DestroyObjectFromScript(int32_t instanceID, float delay);
void DisableBehavioursForDestroy(int32_t instanceID);
// The allow-assets flag of the managed call changes nothing.
void DestroyObjectImmediateFromScript(Object* object, bool allowDestroyingAssets);
