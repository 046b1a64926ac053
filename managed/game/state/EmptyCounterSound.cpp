#include "managed/game/state/EmptyCounterSound.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/state/CountdownMarker.h"

GAME_CLASS(EmptyCounterSound, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void EmptyCounterSound::Awake()
{
    counter = GetComponent<CountdownMarker>();
}

void EmptyCounterSound::Update()
{
    if (played || !TessalyEngine::Object::IsAlive(counter) || counter->GetRemaining() > 0)
        return;
    played = true;
    GameAudio::Instance()->Play(EmptySound(), false, false, false, kVolume, 1.0f, kDelay);
}
} // namespace Game
