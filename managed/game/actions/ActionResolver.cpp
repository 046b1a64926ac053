#include "managed/game/actions/ActionResolver.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

GAME_CLASS(ActionResolver, TessalyEngine::PravixBehaviour)
{
    c.Field("maxHealth", &Game::ActionResolver::maxHealth);
    c.Field("health", &Game::ActionResolver::health);
    c.Field("defence", &Game::ActionResolver::defence);
    c.Field("group", &Game::ActionResolver::group);
}

namespace Game
{
int32_t ActionResolver::GetUnitDepth(GridUnit* unit)
{
    if (TessalyEngine::Object::IsAlive(unit->view))
        return unit->view->GetTopDepth();
    KiteWidget* widget = unit->GetComponentInChildren<KiteWidget>();
    return widget != nullptr ? widget->GetDepth() : 0;
}
} // namespace Game
