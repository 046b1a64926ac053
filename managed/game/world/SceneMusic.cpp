#include "managed/game/world/SceneMusic.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/services/GameAudio.h"

GAME_CLASS(SceneMusic, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void SceneMusic::Play()
{
    constexpr float kStartDelaySeconds = 0.8f;
    if (pravix::String::IsNullOrEmpty(firstMusic))
        GameAudio::Instance()->PlayMusic(secondMusic, kStartDelaySeconds);
    else
        GameAudio::Instance()->PlayMusicTrack(secondMusic);
}
} // namespace Game
