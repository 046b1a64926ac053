#include "managed/game/uitoolkit/tools/KiteUnscaledClock.h"

#include "managed/engine/Time.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(KiteUnscaledClock, TessalyEngine::PravixBehaviour) {}

namespace Game
{
float KiteUnscaledClock::GetTime()
{
    return TessalyEngine::Time::GetUnscaledTime();
}

float KiteUnscaledClock::GetDeltaTime()
{
    return TessalyEngine::Time::GetUnscaledDeltaTime();
}
} // namespace Game
