#include "managed/game/screens/duel/DuelSceneExit.h"

#include "managed/engine/Debug.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/SceneLoader.h"
#include "managed/game/world/SceneRoles.h"

GAME_CLASS(DuelSceneExit, TessalyEngine::PravixBehaviour)
{
    c.Field("duel", &Game::DuelSceneExit::duel);
}

namespace Game
{
pravix::Routine DuelSceneExit::Start()
{
    bool fighterDown = false;
    while (TessalyEngine::Object::IsAlive(duel.Get()))
    {
        fighterDown = duel->fighterDown;
        co_yield nullptr;
    }
    TessalyEngine::Debug::WriteInfo(fighterDown ? LostText() : WonText());
    SceneLoader::LoadScene(SceneRoles::HubScene());
}
} // namespace Game
