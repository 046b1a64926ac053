#include "managed/game/state/HubStarter.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/state/GameStateHub.h"

GAME_CLASS(HubStarter, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void HubStarter::Begin()
{
    GameStateHub::Instance()->SetUpEntry();
}
} // namespace Game
