#pragma once
#include "Platform/Pravix/Coroutine.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Game.BootLoader: the first scene's behaviour. It starts the crash-report client, switches every camera
// filter on, sets the jingle's volume
// to the effects volume and the frame rate to 60, then plays the jingle while the logo animates behind
// the screen fades, and goes on to the main scene through the loading scene, or, before the first-run
// screen has been gone through, straight to the first-run scene. Left Alt switches to full screen once.
class BootLoader : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(BootLoader, TessalyEngine::PravixBehaviour)
public:
    BootLoader() = default;

    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, Update);

    pravix::Routine MakeStartupRoutine();

    // Written by the first-run screen once the player has gone through it.
    static constexpr pravix::TextConstant<"firstRunDone"> FirstRunDoneKey{};
    static constexpr pravix::TextConstant<"FirstRun"> FirstRunScene{};
    static constexpr pravix::TextConstant<"tessaly-sample"> CrashReportProjectKey{};
    // The crash client's platform text: this player's platform code by its name.
    static pravix::String* PlatformName(int32_t platform);
    static constexpr int32_t kFrameRate = 60;
    static constexpr int32_t kFullScreenKey = 308;

    // Carries the logo's sprite animation, disabled until the routine enables it.
    PRAVIX_FIELD(logo, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(fullScreenDone, pravix::kFieldPublic, bool) = false;
};
} // namespace Game
