#pragma once
#include <cstdint>

class GameObject;

// The small level the scene-objects fuzz target reads a game object into and its seed writer writes
// game objects for: the same objects under the same instance ids in both, so that the references a
// seed stores name them. Besides the game object read, the level holds that game object's transform
// (naming it, listed by nothing until the read), and a second game object with its own transform.
namespace sceneobjectsfuzz
{
constexpr int32_t kReadGameObjectID = 2;
constexpr int32_t kReadTransformID = 4;
constexpr int32_t kOtherGameObjectID = 6;
constexpr int32_t kOtherTransformID = 8;

// Memory, the object model and the transform module, once.
void StartSceneObjects();
// The level's objects; the game object read is returned with an empty component list.
GameObject& MakeLevel();
// What loading, a few frames and unloading the level do with its objects: the consistency checks
// (transforms first), the awakes (game objects first), activation and a few frames' messages, then
// the unload of them all together.
void PlayAndUnloadLevel();
} // namespace sceneobjectsfuzz
