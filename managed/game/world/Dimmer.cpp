#include "managed/game/world/Dimmer.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/tween/TweenEngine.h"

GAME_CLASS(Dimmer, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void Dimmer::Start()
{
    if (!dim)
        return;
    TweenEngine::CreateScreenFader();
    TweenEngine::FadeScreenTo(alpha, 0.0f);
}
} // namespace Game
