#include "managed/game/services/UpgradeNode.h"

#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/GameDataStore.h"

GAME_CLASS(UpgradeNode, TessalyEngine::PravixBehaviour)
{
    c.Field("nextLevel", &Game::UpgradeNode::nextLevel);
    c.Field("stats", &Game::UpgradeNode::stats);
    c.Field("cost", &Game::UpgradeNode::cost);
}

namespace Game
{
bool UpgradeNode::IsOwned()
{
    return GameDataStore::Instance()->GetBoolOr(pravix::String::Concat(OwnedKeyPrefix(), GetGameObject()->GetName()),
                                                false);
}

void UpgradeNode::SetOwned(bool owned)
{
    GameDataStore::Instance()->SetBool(pravix::String::Concat(OwnedKeyPrefix(), GetGameObject()->GetName()), owned);
}

bool UpgradeNode::IsActive()
{
    return IsOwned() && (!TessalyEngine::Object::IsAlive(nextLevel) || !nextLevel->IsOwned() || !nextLevel->IsActive());
}
} // namespace Game
