#include "managed/game/screens/dialogue/DialogueScript.h"

#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(DialogueScript, pravix::Object) {}

namespace Game
{
DialogueScript::DialogueScript()
    : lineTexts(pravix::NewObject<TextList>()), portraitKinds(pravix::NewObject<TextList>()),
      portraitParameters(pravix::NewObject<TextList>()), effectNames(pravix::NewObject<TextList>()),
      backgroundNames(pravix::NewObject<TextList>())
{
}
} // namespace Game
