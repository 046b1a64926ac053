#include "managed/game/content/SubEntryPickSetup.h"

#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(SubEntryPickSetup, pravix::Object) {}

namespace Game
{
SubEntryPickSetup::SubEntryPickSetup() : names(pravix::NewObject<pravix::List<pravix::Ref<pravix::String>>>()) {}
} // namespace Game
