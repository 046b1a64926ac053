#include "managed/game/effects/ScriptLine.h"

#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(OptionRecord, pravix::Object) {}

GAME_CLASS(SpecRecord, pravix::Object) {}

GAME_CLASS(PlacementRecord, pravix::Object) {}

GAME_CLASS(ScriptLine, pravix::Object)
{
    c.Field("moveEntries", &Game::ScriptLine::moveEntries);
    c.Field("listName", &Game::ScriptLine::listName);
    c.Field("playMusic", &Game::ScriptLine::playMusic);
    c.Field("playSound", &Game::ScriptLine::playSound);
    c.Field("musicTrack", &Game::ScriptLine::musicTrack);
    c.Field("musicAlt", &Game::ScriptLine::musicAlt);
    c.Field("musicName", &Game::ScriptLine::musicName);
    c.Field("soundName", &Game::ScriptLine::soundName);
    c.Field("unitValue", &Game::ScriptLine::unitValue);
    c.Field("recoverUnit", &Game::ScriptLine::recoverUnit);
    c.Field("leaveWithEffect", &Game::ScriptLine::leaveWithEffect);
    c.Field("leaveQuietly", &Game::ScriptLine::leaveQuietly);
    c.Field("unitSetAside", &Game::ScriptLine::unitSetAside);
    c.Field("unitRestore", &Game::ScriptLine::unitRestore);
    c.Field("hubFlagOff", &Game::ScriptLine::hubFlagOff);
    c.Field("hubFlagOn", &Game::ScriptLine::hubFlagOn);
    c.Field("storeSlotName", &Game::ScriptLine::storeSlotName);
    c.Field("slotName", &Game::ScriptLine::slotName);
    c.Field("vanishSideOne", &Game::ScriptLine::vanishSideOne);
    c.Field("actionValue", &Game::ScriptLine::actionValue);
    c.Field("actionEach", &Game::ScriptLine::actionEach);
    c.Field("iterateValuesB", &Game::ScriptLine::iterateValuesB);
    c.Field("askChoice", &Game::ScriptLine::askChoice);
    c.Field("choiceTitle", &Game::ScriptLine::choiceTitle);
    c.Field("choiceText", &Game::ScriptLine::choiceText);
    c.Field("choiceAnswers", &Game::ScriptLine::choiceAnswers);
    c.Field("setBoardObject", &Game::ScriptLine::setBoardObject);
    c.Field("boardObjectOn", &Game::ScriptLine::boardObjectOn);
    c.Field("switchBoardObject", &Game::ScriptLine::switchBoardObject);
    c.Field("clearNamedFlag", &Game::ScriptLine::clearNamedFlag);
    c.Field("partNumber", &Game::ScriptLine::partNumber);
}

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
