#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Color.h"
#include "managed/game/services/OptionRecord.h"
#include "managed/game/services/PlacementRecord.h"
#include "managed/game/services/SpecRecord.h"

namespace Game
{
// One step of a scene script: an optional spoken line with its speaker, then the commands its flags
// switch on. A reaction line is a new record that carries only its text. Producers fill the fields.
class ScriptLine : public pravix::Object
{
    PRAVIX_OBJECT(ScriptLine, pravix::Object)
public:
    using IntList = pravix::List<int32_t>;
    using TextList = pravix::List<pravix::Ref<pravix::String>>;

    ScriptLine();

    PRAVIX_FIELD(giveStartItems, pravix::kFieldPublic, bool) = false;
    // Empty: no speech window. Left unset by the constructor.
    PRAVIX_FIELD(text, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(speakerKind, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(speakerIndex, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(contentValue, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(listFlagged, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(runListStep, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(valuesA, pravix::kFieldPublic, pravix::Ref<IntList>);
    PRAVIX_FIELD(valuesB, pravix::kFieldPublic, pravix::Ref<IntList>);
    PRAVIX_FIELD(hubValue, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(setHubValue, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(arriveAll, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(effectAll, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(sendEach, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(listEachMode0, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(exitEach, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(listEachMode2, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(exitRoster, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(arriveFirst, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(effectFirst, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(swapSpecialA, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(swapSpecialB, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(targetName, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(namedFlag, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(runNamed, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(resetCamera, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(changeMap, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(changeMapSuppressed, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(changeMapFlag, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(blockCell, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(openCell, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(cellX, pravix::kFieldPublic, float) = 0.0f;
    PRAVIX_FIELD(cellY, pravix::kFieldPublic, float) = 0.0f;
    PRAVIX_FIELD(mapName, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(panCamera, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(showInfoPanel, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(panX, pravix::kFieldPublic, float) = 0.0f;
    PRAVIX_FIELD(panY, pravix::kFieldPublic, float) = 0.0f;
    PRAVIX_FIELD(flash, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(flashColour, pravix::kFieldPublic, TessalyEngine::Color);
    PRAVIX_FIELD(faceMarker, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(cameraOpA, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(cameraOpB, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(fadeInA, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(fadeOutA, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(fadeDuration, pravix::kFieldPublic, float) = 0.0f;
    PRAVIX_FIELD(fadeColour, pravix::kFieldPublic, TessalyEngine::Color);
    PRAVIX_FIELD(fadeByName, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(fadeBoardMarker, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(objectName, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(startNamedAnimation, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(stopNamedAnimation, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(markUnitsOfKinds, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(unmarkGroup, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(recoverEach, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(recoverPairs, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(effectUnitsOfKinds, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(spriteSteps, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(spriteEntries, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<OptionRecord>>>);
    PRAVIX_FIELD(spawnSteps, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(duoSequence, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(spawnEntries, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<SpecRecord>>>);
    PRAVIX_FIELD(moveSteps, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(moveEntries, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<PlacementRecord>>>);
    PRAVIX_FIELD(listName, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(playMusic, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(playSound, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(musicTrack, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(musicAlt, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(musicName, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(soundName, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(unitValue, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(recoverUnit, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(leaveWithEffect, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(leaveQuietly, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(unitSetAside, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(unitRestore, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(hubFlagOff, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(hubFlagOn, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(storeSlotName, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(slotName, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(vanishSideOne, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(actionValue, pravix::kFieldPublic, float) = 0.0f;
    PRAVIX_FIELD(actionEach, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(iterateValuesB, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(askChoice, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(choiceTitle, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(choiceText, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(choiceAnswers, pravix::kFieldPublic, pravix::Ref<TextList>);
    PRAVIX_FIELD(setBoardObject, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(boardObjectOn, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(switchBoardObject, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(clearNamedFlag, pravix::kFieldPublic, bool) = false;
    // 1-based number of the scene part, set by the content loader.
    PRAVIX_FIELD(partNumber, pravix::kFieldPublic, int32_t) = 0;
};
} // namespace Game
