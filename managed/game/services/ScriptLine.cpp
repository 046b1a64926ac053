#include "managed/game/services/ScriptLine.h"

#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(ScriptLine, pravix::Object) {}

namespace Game
{
ScriptLine::ScriptLine()
    : valuesA(pravix::NewObject<IntList>()), valuesB(pravix::NewObject<IntList>()),
      spriteEntries(pravix::NewObject<pravix::List<pravix::Ref<OptionRecord>>>()),
      spawnEntries(pravix::NewObject<pravix::List<pravix::Ref<SpecRecord>>>()),
      moveEntries(pravix::NewObject<pravix::List<pravix::Ref<PlacementRecord>>>()), listName(pravix::String::Empty()),
      choiceAnswers(pravix::NewObject<TextList>())
{
}
} // namespace Game
