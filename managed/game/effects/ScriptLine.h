#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Color.h"

namespace Game
{
// An animated sprite that a scene-script step shows on the board.
class OptionRecord : public pravix::Object
{
    PRAVIX_OBJECT(OptionRecord, pravix::Object)
public:
    OptionRecord() = default;

    pravix::Ref<pravix::String> name;
    pravix::Ref<pravix::String> spriteName;
    bool loop = false;
    int32_t value = 0;
    float frameRate = 0.0f;
};

// A unit that a scene-script step places on the board; the hub's placement routine takes the fields as
// (value, value3, subject, flag, value2, place, amount).
class SpecRecord : public pravix::Object
{
    PRAVIX_OBJECT(SpecRecord, pravix::Object)
public:
    SpecRecord() = default;

    int32_t value = 0;
    pravix::Ref<pravix::Object> subject;
    bool flag = false;
    int32_t value2 = 0;
    float amount = 0.0f;
    pravix::Ref<pravix::Object> place;
    int32_t value3 = 0;
};

// A unit move of a scene-script step, to the cell (x, y).
class PlacementRecord : public pravix::Object
{
    PRAVIX_OBJECT(PlacementRecord, pravix::Object)
public:
    PlacementRecord() = default;

    int32_t value = 0;
    float x = 0.0f;
    float y = 0.0f;
    bool a = false;
    bool b = false;
    bool c = false;
    bool d = false;
    int32_t value2 = 0;
    int32_t value3 = 0;
};

// One step of a scene script: an optional spoken line with its speaker, then the commands its flags
// switch on. A reaction line is a new record that carries only its text. Producers fill the fields.
class ScriptLine : public pravix::Object
{
    PRAVIX_OBJECT(ScriptLine, pravix::Object)
public:
    using IntList = pravix::List<int32_t>;
    using TextList = pravix::List<pravix::Ref<pravix::String>>;

    ScriptLine();

    bool giveStartItems = false;
    // Empty: no speech window. Left unset by the constructor.
    pravix::Ref<pravix::String> text;
    int32_t speakerKind = 0;
    int32_t speakerIndex = 0;
    int32_t contentValue = 0;
    bool listFlagged = false;
    bool runListStep = false;
    pravix::Ref<IntList> valuesA;
    pravix::Ref<IntList> valuesB;
    int32_t hubValue = 0;
    bool setHubValue = false;
    bool arriveAll = false;
    bool effectAll = false;
    bool sendEach = false;
    bool listEachMode0 = false;
    bool exitEach = false;
    bool listEachMode2 = false;
    bool exitRoster = false;
    bool arriveFirst = false;
    bool effectFirst = false;
    bool swapSpecialA = false;
    bool swapSpecialB = false;
    pravix::Ref<pravix::String> targetName;
    bool namedFlag = false;
    bool runNamed = false;
    bool resetCamera = false;
    bool changeMap = false;
    bool changeMapSuppressed = false;
    bool changeMapFlag = false;
    bool blockCell = false;
    bool openCell = false;
    float cellX = 0.0f;
    float cellY = 0.0f;
    pravix::Ref<pravix::String> mapName;
    bool panCamera = false;
    bool showInfoPanel = false;
    float panX = 0.0f;
    float panY = 0.0f;
    bool flash = false;
    TessalyEngine::Color flashColour;
    bool faceMarker = false;
    bool cameraOpA = false;
    bool cameraOpB = false;
    bool fadeInA = false;
    bool fadeOutA = false;
    float fadeDuration = 0.0f;
    TessalyEngine::Color fadeColour;
    bool fadeByName = false;
    bool fadeBoardMarker = false;
    pravix::Ref<pravix::String> objectName;
    bool startNamedAnimation = false;
    bool stopNamedAnimation = false;
    bool markUnitsOfKinds = false;
    bool unmarkGroup = false;
    bool recoverEach = false;
    bool recoverPairs = false;
    bool effectUnitsOfKinds = false;
    bool spriteSteps = false;
    pravix::Ref<pravix::List<pravix::Ref<OptionRecord>>> spriteEntries;
    bool spawnSteps = false;
    bool duoSequence = false;
    pravix::Ref<pravix::List<pravix::Ref<SpecRecord>>> spawnEntries;
    bool moveSteps = false;
    pravix::Ref<pravix::List<pravix::Ref<PlacementRecord>>> moveEntries;
    pravix::Ref<pravix::String> listName;
    bool playMusic = false;
    bool playSound = false;
    bool musicTrack = false;
    bool musicAlt = false;
    pravix::Ref<pravix::String> musicName;
    pravix::Ref<pravix::String> soundName;
    int32_t unitValue = 0;
    bool recoverUnit = false;
    bool leaveWithEffect = false;
    bool leaveQuietly = false;
    bool unitSetAside = false;
    bool unitRestore = false;
    bool hubFlagOff = false;
    bool hubFlagOn = false;
    bool storeSlotName = false;
    pravix::Ref<pravix::String> slotName;
    bool vanishSideOne = false;
    float actionValue = 0.0f;
    bool actionEach = false;
    bool iterateValuesB = false;
    bool askChoice = false;
    pravix::Ref<pravix::String> choiceTitle;
    pravix::Ref<pravix::String> choiceText;
    pravix::Ref<TextList> choiceAnswers;
    bool setBoardObject = false;
    bool boardObjectOn = false;
    bool switchBoardObject = false;
    bool clearNamedFlag = false;
    // 1-based number of the scene part, set by the content loader.
    int32_t partNumber = 0;
};
} // namespace Game
