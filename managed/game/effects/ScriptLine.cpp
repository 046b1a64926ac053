#include "managed/game/effects/ScriptLine.h"

#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(OptionRecord, pravix::Object)
{
    c.Field("name", &Game::OptionRecord::name);
    c.Field("spriteName", &Game::OptionRecord::spriteName);
    c.Field("loop", &Game::OptionRecord::loop);
    c.Field("value", &Game::OptionRecord::value);
    c.Field("frameRate", &Game::OptionRecord::frameRate);
}

GAME_CLASS(SpecRecord, pravix::Object)
{
    c.Field("value", &Game::SpecRecord::value);
    c.Field("subject", &Game::SpecRecord::subject);
    c.Field("flag", &Game::SpecRecord::flag);
    c.Field("value2", &Game::SpecRecord::value2);
    c.Field("amount", &Game::SpecRecord::amount);
    c.Field("place", &Game::SpecRecord::place);
    c.Field("value3", &Game::SpecRecord::value3);
}

GAME_CLASS(PlacementRecord, pravix::Object)
{
    c.Field("value", &Game::PlacementRecord::value);
    c.Field("x", &Game::PlacementRecord::x);
    c.Field("y", &Game::PlacementRecord::y);
    c.Field("a", &Game::PlacementRecord::a);
    c.Field("b", &Game::PlacementRecord::b);
    c.Field("c", &Game::PlacementRecord::c);
    c.Field("d", &Game::PlacementRecord::d);
    c.Field("value2", &Game::PlacementRecord::value2);
    c.Field("value3", &Game::PlacementRecord::value3);
}

GAME_CLASS(ScriptLine, pravix::Object)
{
    c.Field("giveStartItems", &Game::ScriptLine::giveStartItems);
    c.Field("text", &Game::ScriptLine::text);
    c.Field("speakerKind", &Game::ScriptLine::speakerKind);
    c.Field("speakerIndex", &Game::ScriptLine::speakerIndex);
    c.Field("contentValue", &Game::ScriptLine::contentValue);
    c.Field("listFlagged", &Game::ScriptLine::listFlagged);
    c.Field("runListStep", &Game::ScriptLine::runListStep);
    c.Field("valuesA", &Game::ScriptLine::valuesA);
    c.Field("valuesB", &Game::ScriptLine::valuesB);
    c.Field("hubValue", &Game::ScriptLine::hubValue);
    c.Field("setHubValue", &Game::ScriptLine::setHubValue);
    c.Field("arriveAll", &Game::ScriptLine::arriveAll);
    c.Field("effectAll", &Game::ScriptLine::effectAll);
    c.Field("sendEach", &Game::ScriptLine::sendEach);
    c.Field("listEachMode0", &Game::ScriptLine::listEachMode0);
    c.Field("exitEach", &Game::ScriptLine::exitEach);
    c.Field("listEachMode2", &Game::ScriptLine::listEachMode2);
    c.Field("exitRoster", &Game::ScriptLine::exitRoster);
    c.Field("arriveFirst", &Game::ScriptLine::arriveFirst);
    c.Field("effectFirst", &Game::ScriptLine::effectFirst);
    c.Field("swapSpecialA", &Game::ScriptLine::swapSpecialA);
    c.Field("swapSpecialB", &Game::ScriptLine::swapSpecialB);
    c.Field("targetName", &Game::ScriptLine::targetName);
    c.Field("namedFlag", &Game::ScriptLine::namedFlag);
    c.Field("runNamed", &Game::ScriptLine::runNamed);
    c.Field("resetCamera", &Game::ScriptLine::resetCamera);
    c.Field("changeMap", &Game::ScriptLine::changeMap);
    c.Field("changeMapSuppressed", &Game::ScriptLine::changeMapSuppressed);
    c.Field("changeMapFlag", &Game::ScriptLine::changeMapFlag);
    c.Field("blockCell", &Game::ScriptLine::blockCell);
    c.Field("openCell", &Game::ScriptLine::openCell);
    c.Field("cellX", &Game::ScriptLine::cellX);
    c.Field("cellY", &Game::ScriptLine::cellY);
    c.Field("mapName", &Game::ScriptLine::mapName);
    c.Field("panCamera", &Game::ScriptLine::panCamera);
    c.Field("showInfoPanel", &Game::ScriptLine::showInfoPanel);
    c.Field("panX", &Game::ScriptLine::panX);
    c.Field("panY", &Game::ScriptLine::panY);
    c.Field("flash", &Game::ScriptLine::flash);
    c.Field("flashColour", &Game::ScriptLine::flashColour);
    c.Field("faceMarker", &Game::ScriptLine::faceMarker);
    c.Field("cameraOpA", &Game::ScriptLine::cameraOpA);
    c.Field("cameraOpB", &Game::ScriptLine::cameraOpB);
    c.Field("fadeInA", &Game::ScriptLine::fadeInA);
    c.Field("fadeOutA", &Game::ScriptLine::fadeOutA);
    c.Field("fadeDuration", &Game::ScriptLine::fadeDuration);
    c.Field("fadeColour", &Game::ScriptLine::fadeColour);
    c.Field("fadeByName", &Game::ScriptLine::fadeByName);
    c.Field("fadeBoardMarker", &Game::ScriptLine::fadeBoardMarker);
    c.Field("objectName", &Game::ScriptLine::objectName);
    c.Field("startNamedAnimation", &Game::ScriptLine::startNamedAnimation);
    c.Field("stopNamedAnimation", &Game::ScriptLine::stopNamedAnimation);
    c.Field("markUnitsOfKinds", &Game::ScriptLine::markUnitsOfKinds);
    c.Field("unmarkGroup", &Game::ScriptLine::unmarkGroup);
    c.Field("recoverEach", &Game::ScriptLine::recoverEach);
    c.Field("recoverPairs", &Game::ScriptLine::recoverPairs);
    c.Field("effectUnitsOfKinds", &Game::ScriptLine::effectUnitsOfKinds);
    c.Field("spriteSteps", &Game::ScriptLine::spriteSteps);
    c.Field("spriteEntries", &Game::ScriptLine::spriteEntries);
    c.Field("spawnSteps", &Game::ScriptLine::spawnSteps);
    c.Field("duoSequence", &Game::ScriptLine::duoSequence);
    c.Field("spawnEntries", &Game::ScriptLine::spawnEntries);
    c.Field("moveSteps", &Game::ScriptLine::moveSteps);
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
