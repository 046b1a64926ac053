#include "managed/game/screens/FirstMissionStart.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/screens/TitleMenu.h"

GAME_CLASS(FirstMissionStart, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void FirstMissionStart::Begin()
{
    TitleMenu::StartPlaying();
}
} // namespace Game
