#include "managed/game/content/TeamRevealExit.h"

#include "managed/engine/Debug.h"
#include "managed/engine/Time.h"
#include "managed/game/content/SceneLoader.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/SceneRoles.h"

GAME_CLASS(TeamRevealExit, TessalyEngine::PravixBehaviour) {}

namespace Game
{
pravix::Routine TeamRevealExit::Start()
{
    float waited = 0.0f;
    while (TessalyEngine::Object::IsAlive(reveal.Get()))
    {
        if (waited >= kLongestRevealSeconds)
        {
            TessalyEngine::Debug::WriteWarning(StuckText());
            break;
        }
        co_yield nullptr;
        waited += TessalyEngine::Time::GetDeltaTime();
    }
    SceneLoader::LoadScene(SceneRoles::BattleScene());
}
} // namespace Game
