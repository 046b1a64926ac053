#include "managed/game/services/TeamMember.h"

#include "Platform/Pravix/Number.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/GameDataStore.h"

GAME_CLASS(TeamMember, TessalyEngine::PravixBehaviour)
{
    c.Field("id", &Game::TeamMember::id);
    c.Field("memberName", &Game::TeamMember::memberName);
}

namespace Game
{
void TeamMember::SetName(pravix::String* name)
{
    GameDataStore::Instance()->SetString(pravix::String::Concat(NameKeyPrefix(), pravix::Int32::ToString(id)), name);
    memberName = name;
}
} // namespace Game
