#pragma once
#include "Platform/Pravix/String.h"

namespace Game
{
// Every change of the game's scene goes through the loading scene: LoadScene records the scene wanted, puts
// the time scale back to 1 so that a paused game does not stay paused, and switches to the loading scene,
// which moves on to the scene wanted.
class SceneLoader
{
public:
    SceneLoader() = delete;

    static pravix::String* LoadingScene() { return pravix::Literal<"Loading">(); }
    static pravix::String* LogPrefix() { return pravix::Literal<"SceneLoader: loading ">(); }

    static void LoadScene(pravix::String* name);

    // The scene the last LoadScene asked for.
    static inline pravix::Ref<pravix::String> targetScene;
};
} // namespace Game
