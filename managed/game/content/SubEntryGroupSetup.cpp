#include "managed/game/content/SubEntryGroupSetup.h"

#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(SubEntryGroupSetup, pravix::Object) {}

namespace Game
{
SubEntryGroupSetup::SubEntryGroupSetup()
    : names(pravix::NewObject<pravix::List<pravix::Ref<pravix::String>>>()),
      map(pravix::NewObject<pravix::Dictionary<int32_t, int32_t>>())
{
}
} // namespace Game
