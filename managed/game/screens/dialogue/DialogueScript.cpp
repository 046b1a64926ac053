#include "managed/game/screens/dialogue/DialogueScript.h"

#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(DialogueScript, pravix::Object)
{
    c.Field("lineTexts", &Game::DialogueScript::lineTexts);
    c.Field("portraitKinds", &Game::DialogueScript::portraitKinds);
    c.Field("portraitParameters", &Game::DialogueScript::portraitParameters);
    c.Field("effectNames", &Game::DialogueScript::effectNames);
    c.Field("backgroundNames", &Game::DialogueScript::backgroundNames);
}

namespace Game
{
DialogueScript::DialogueScript()
    : lineTexts(pravix::NewObject<TextList>()), portraitKinds(pravix::NewObject<TextList>()),
      portraitParameters(pravix::NewObject<TextList>()), effectNames(pravix::NewObject<TextList>()),
      backgroundNames(pravix::NewObject<TextList>())
{
}
} // namespace Game
