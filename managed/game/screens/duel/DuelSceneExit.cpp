#include "managed/game/screens/duel/DuelSceneExit.h"

#include "managed/engine/Debug.h"
#include "managed/game/content/SceneLoader.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/SceneRoles.h"

GAME_CLASS(DuelSceneExit, TessalyEngine::PravixBehaviour) {}

namespace Game
{
pravix::Routine DuelSceneExit::Start()
{
    bool fighterDown = false;
    bool begun = false;
    while (TessalyEngine::Object::IsAlive(duel.Get()))
    {
        fighterDown = duel->fighterDown;
        begun = begun || duel->runningRoutines > 0;
        const bool stopped = begun && duel->runningRoutines == 0;
        co_yield nullptr;
        // An ending destroys the duel's object by the end of its frame; one still there a frame after its
        // last routine ended was left by a failed routine, and nothing would ever end it.
        if (stopped && TessalyEngine::Object::IsAlive(duel.Get()) && duel->runningRoutines == 0)
        {
            TessalyEngine::Debug::WriteWarning(StoppedText());
            SceneLoader::LoadScene(SceneRoles::HubScene());
            co_return;
        }
    }
    TessalyEngine::Debug::WriteInfo(fighterDown ? LostText() : WonText());
    SceneLoader::LoadScene(SceneRoles::HubScene());
}
} // namespace Game
