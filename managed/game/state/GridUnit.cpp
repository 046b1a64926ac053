#include "managed/game/state/GridUnit.h"

#include "managed/engine/GameObject.h"
#include "managed/game/actions/ActionResolver.h"
#include "managed/game/actions/ActionScriptBase.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/state/SpriteView.h"

GAME_CLASS(GridUnit, TessalyEngine::PravixBehaviour)
{
    c.Field("actions", &Game::GridUnit::actions);
    c.Field("member", &Game::GridUnit::member);
    c.Field("memberId", &Game::GridUnit::memberId);
    c.Field("attackValue", &Game::GridUnit::attackValue);
    c.Field("attackValueB", &Game::GridUnit::attackValueB);
    c.Field("rateA", &Game::GridUnit::rateA);
    c.Field("view", &Game::GridUnit::view);
}

namespace Game
{
ActionResolver* GridUnit::GetInfo()
{
    return GetGameObject()->GetComponent<ActionResolver>();
}

int32_t GridUnit::GetGroup()
{
    return GetInfo()->group;
}
} // namespace Game
