#pragma once
#include <cstdint>
#include <vector>

class GameObject;

// The instance IDs of the game objects of the object's direct children, in child order: walks that
// call scripts resolve each again when its turn comes, since a script may destroy or move any of them.
std::vector<int32_t> ChildGameObjectIDs(GameObject& gameObject);
// The object, then each ancestor up to the root.
std::vector<int32_t> AncestorChainIDs(GameObject& gameObject);
// The game object of that ID, or null once it is gone.
GameObject* ResolveGameObject(int32_t instanceID);
