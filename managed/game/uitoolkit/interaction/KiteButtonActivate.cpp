#include "managed/game/uitoolkit/interaction/KiteButtonActivate.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/tools/KiteTools.h"

GAME_CLASS(KiteButtonActivate, TessalyEngine::PravixBehaviour)
{
    using Game::KiteButtonActivate;
    c.Field("target", &KiteButtonActivate::target);
    c.Field("state", &KiteButtonActivate::state);
}

namespace Game
{
void KiteButtonActivate::OnClick()
{
    if (target != nullptr)
        KiteTools::SetActive(target.Get(), state);
}
} // namespace Game
