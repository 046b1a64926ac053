#include "managed/game/screens/LeaderPerk.h"

#include "Platform/Pravix/Number.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/GameDataStore.h"

GAME_CLASS(LeaderPerk, TessalyEngine::PravixBehaviour)
{
    c.Field("index", &Game::LeaderPerk::index);
    c.Field("stats", &Game::LeaderPerk::stats);
}

namespace Game
{
namespace leaderperkdetail
{
pravix::String* OwnedKey(int32_t index)
{
    return pravix::String::Concat(LeaderPerk::OwnedKeyPrefix(), pravix::Int32::ToString(index));
}
} // namespace leaderperkdetail
using namespace leaderperkdetail;

bool LeaderPerk::IsOwned()
{
    return GameDataStore::Instance()->GetBoolOr(OwnedKey(index), false);
}

void LeaderPerk::SetOwned(bool owned)
{
    GameDataStore::Instance()->SetBool(OwnedKey(index), owned);
}
} // namespace Game
