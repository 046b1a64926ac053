#include "managed/game/uitoolkit/interaction/KiteButtonKeys.h"

#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(KiteButtonKeys, Game::KiteKeyNavigation)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Kite/Interaction/Button Keys (Legacy)");
    using Game::KiteButtonKeys;
}

namespace Game
{
namespace
{
void Upgrade(pravix::Ref<TessalyEngine::GameObject>& target, pravix::Ref<KiteButtonKeys>& older)
{
    if (target == nullptr && older != nullptr)
    {
        target = older->GetGameObject();
        older = nullptr;
    }
}
} // namespace

void KiteButtonKeys::OnEnable()
{
    Upgrade(selectOnClick, clickButton);
    Upgrade(selectOnLeft, leftButton);
    Upgrade(selectOnRight, rightButton);
    Upgrade(selectOnUp, upButton);
    Upgrade(selectOnDown, downButton);
    KiteKeyNavigation::OnEnable();
}
} // namespace Game
