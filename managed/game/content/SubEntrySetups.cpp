#include "managed/game/content/SubEntrySetups.h"

#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(SubEntryGroupSetup, pravix::Object)
{
    c.Field("names", &Game::SubEntryGroupSetup::names);
    c.Field("map", &Game::SubEntryGroupSetup::map);
    c.Field("valueA", &Game::SubEntryGroupSetup::valueA);
    c.Field("valueB", &Game::SubEntryGroupSetup::valueB);
    c.Field("valueC", &Game::SubEntryGroupSetup::valueC);
    c.Field("valueD", &Game::SubEntryGroupSetup::valueD);
}

GAME_CLASS(SubEntryPickSetup, pravix::Object)
{
    c.Field("count", &Game::SubEntryPickSetup::count);
    c.Field("names", &Game::SubEntryPickSetup::names);
}

namespace Game
{
SubEntryGroupSetup::SubEntryGroupSetup()
    : names(pravix::NewObject<pravix::List<pravix::Ref<pravix::String>>>()),
      map(pravix::NewObject<pravix::Dictionary<int32_t, int32_t>>())
{
}

SubEntryPickSetup::SubEntryPickSetup() : names(pravix::NewObject<pravix::List<pravix::Ref<pravix::String>>>()) {}
} // namespace Game
