#pragma once
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Game.SceneLoader: every change of scene goes through the small loading scene. LoadScene keeps the name
// asked for, shows the loading overlay under the current scene's overlay parent when there is one, resets
// the time scale and switches to the loading scene. What the behaviour does in the loading scene (the
// pending entry, the companion object, loading the target after 0.3 s) is not built yet.
class SceneLoader : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(SceneLoader, TessalyEngine::PravixBehaviour)
public:
    SceneLoader() = default;

    static void LoadScene(pravix::String* name);

    static pravix::String* LogPrefix() { return pravix::Literal<"SceneLoader: loading ">(); }
    static pravix::String* OverlayParentName() { return pravix::Literal<"Loading Overlay Parent">(); }
    static pravix::String* OverlayPath() { return pravix::Literal<"Loading/Overlay">(); }
    static pravix::String* LoadingSceneName() { return pravix::Literal<"Loading">(); }

    // The scene the last LoadScene asked for.
    static pravix::Ref<pravix::String> targetScene;
};
} // namespace Game
