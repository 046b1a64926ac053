#include "managed/game/content/SubEntrySetups.h"

#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(SubEntryGroupSetup, pravix::Object) {}

GAME_CLASS(SubEntryPickSetup, pravix::Object) {}

namespace Game
{
SubEntryGroupSetup::SubEntryGroupSetup()
    : names(pravix::NewObject<pravix::List<pravix::Ref<pravix::String>>>()),
      map(pravix::NewObject<pravix::Dictionary<int32_t, int32_t>>())
{
}

SubEntryPickSetup::SubEntryPickSetup() : names(pravix::NewObject<pravix::List<pravix::Ref<pravix::String>>>()) {}
} // namespace Game
