#include "managed/game/content/ProfileEntry.h"

#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/GameDataStore.h"

GAME_CLASS(ProfileEntry, TessalyEngine::PravixBehaviour) {}

namespace Game
{
bool ProfileEntry::GetFlag()
{
    return GameDataStore::Instance()->GetBoolOr(pravix::String::Concat(FlagKeyPrefix(), GetGameObject()->GetName()),
                                                false);
}
} // namespace Game
