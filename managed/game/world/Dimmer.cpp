#include "managed/game/world/Dimmer.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/tween/TweenEngine.h"

GAME_CLASS(Dimmer, TessalyEngine::PravixBehaviour)
{
    c.Field("dim", &Game::Dimmer::dim);
    c.Field("alpha", &Game::Dimmer::alpha);
}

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
