#include "managed/game/uitoolkit/interaction/KiteButtonActivate.h"

#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/tools/KiteTools.h"

GAME_CLASS(KiteButtonActivate, TessalyEngine::PravixBehaviour)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Kite/Interaction/Button Activate");
    using Game::KiteButtonActivate;
}

namespace Game
{
void KiteButtonActivate::OnClick()
{
    if (target != nullptr)
        KiteTools::SetActive(target.Get(), state);
}
} // namespace Game
