#include "managed/game/services/ScenePlayer.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/GameModeSettings.h"

GAME_CLASS(ScenePlayer, TessalyEngine::PravixBehaviour) {}

namespace Game
{
float ScenePlayer::GetValueFactor()
{
    return GameDataStore::Instance()->GetFloatOr(GameModeSettings::SceneValueKey(), 1.0f);
}

void ScenePlayer::Begin(pravix::String* name)
{
    playedName = name;
    phase = 0;
}
} // namespace Game
