#include "managed/game/content/NewGameSetup.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(NewGameSetup, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void NewGameSetup::Awake()
{
    instance = this;
    TessalyEngine::Object::DontDestroyOnLoad(GetGameObject());
}
} // namespace Game
