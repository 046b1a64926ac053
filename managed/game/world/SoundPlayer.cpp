#include "managed/game/world/SoundPlayer.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/services/GameAudio.h"

GAME_CLASS(SoundPlayer, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void SoundPlayer::Play()
{
    GameAudio::Instance()->Play(clipName, false, false, false, volume, 1.0f, delay);
}
} // namespace Game
