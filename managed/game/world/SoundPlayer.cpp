#include "managed/game/world/SoundPlayer.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/services/GameAudio.h"

GAME_CLASS(SoundPlayer, TessalyEngine::PravixBehaviour)
{
    c.Field("clipName", &Game::SoundPlayer::clipName);
    c.Field("delay", &Game::SoundPlayer::delay);
    c.Field("volume", &Game::SoundPlayer::volume);
}

namespace Game
{
void SoundPlayer::Play()
{
    GameAudio::Instance()->Play(clipName, false, false, false, volume, 1.0f, delay);
}
} // namespace Game
