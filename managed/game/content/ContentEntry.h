#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class ConditionRule;
class GameItem;
class SubEntryGroupSetup;
class SubEntryPickSetup;
class SpawnRule;

// One playable entry, on its prefab; its object's name is its identity in the completed lists.
class ContentEntry : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(ContentEntry, TessalyEngine::PravixBehaviour)
public:
    ContentEntry();

    // The stage number the entry belongs to.
    PRAVIX_FIELD(numberA, pravix::kFieldPublic, int32_t) = 0;
    // Offered alone, ahead of every other entry.
    PRAVIX_FIELD(flagA, pravix::kFieldPublic, bool) = false;
    // The stage's final entry: offered once enough entries are completed, and finishing it ends the stage.
    PRAVIX_FIELD(flagB, pravix::kFieldPublic, bool) = false;
    // The stage name the entry belongs to, or ContentDatabase::AnySlotName.
    PRAVIX_FIELD(namePart, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(isEnabled, pravix::kFieldPublic, bool) = false;
    // An entry that must be completed first; empty for none.
    PRAVIX_FIELD(optionalText, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    // The prefix of the entry's keys in the text tables, the entry that follows it (empty for none), its
    // scene and its number of sub-entries, as the entry script's head gives them.
    PRAVIX_FIELD(keyPrefix, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(nextEntryName, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(sceneNameA, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(subEntryCount, pravix::kFieldPublic, int32_t) = 0;
    // The kind of each sub-entry; the first becomes the current kind.
    PRAVIX_FIELD(subEntryKinds, pravix::kFieldPublic, pravix::Ref<pravix::List<int32_t>>);
    // The battle gauge's points from which the rally is open, and its maximum.
    PRAVIX_FIELD(gaugeThreshold, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(gaugeMax, pravix::kFieldPublic, int32_t) = 0;
    // By stage: the goals, and the names of the board objects that take part.
    PRAVIX_FIELD(goalLists, pravix::kFieldPublic,
                 pravix::Ref<pravix::List<pravix::Ref<pravix::List<pravix::Ref<ConditionRule>>>>>);
    PRAVIX_FIELD(stringLists, pravix::kFieldPublic,
                 pravix::Ref<pravix::List<pravix::Ref<pravix::List<pravix::Ref<pravix::String>>>>>);

    // Read by the goal tracker (the battle's round goals are built out with the hub).
    // The rounds of the entry's round goals, the next first.
    PRAVIX_FIELD(roundGoals, pravix::kFieldPublic, pravix::Ref<pravix::List<int32_t>>);
    // Computer units share their target with allies up to this many cells away, plus 2.
    PRAVIX_FIELD(shareRadiusBase, pravix::kFieldPublic, int32_t) = 0;

    // What the content table's preparation of the entry reads besides: the second number of its key
    // prefix, its texts and flags, the second scene, the slot order and each group or pick sub-entry's
    // set-up in sub-entry order.
    PRAVIX_FIELD(numberB, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(extraText, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(sheet4Text, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(flagC, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(sceneNameB, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(title, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(description, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(thirdText, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(pairFlag1, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(pairFlag2, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(slotOrder, pravix::kFieldPublic, pravix::Ref<pravix::List<int32_t>>);
    PRAVIX_FIELD(groupSetups, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<SubEntryGroupSetup>>>);
    PRAVIX_FIELD(pickSetups, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<SubEntryPickSetup>>>);

    // Set on the entry's prefab for its battle: the intro played before it and the scene played after a
    // won battle (none for none), its music and board layout, the per-stage name-count thresholds of the
    // holding mode, the spawning mode's rules (the first is used), the story stage's id, and what a
    // victory stores with its result.
    PRAVIX_FIELD(introObject, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(scenePrefab, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(musicName, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(boardName, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(thresholds, pravix::kFieldPublic, pravix::Ref<pravix::List<int32_t>>);
    PRAVIX_FIELD(spawnRules, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<SpawnRule>>>);
    PRAVIX_FIELD(stageId, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(rewardValue, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(stageResultFlag, pravix::kFieldPublic, bool) = false;
    // The items that head the stage's drop list, in order.
    PRAVIX_FIELD(fixedDrops, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<GameItem>>>);
    // What the episode list shows of the entry besides its texts, reward and goals: a second info line,
    // the roster places (0 to 4) that cannot take part, the portrait, the opponent's prefab name and
    // whether it is drawn as a silhouette, and the special mark. pairFlag1 and pairFlag2 show its two
    // extra member markers.
    PRAVIX_FIELD(infoText, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(excludedMembers, pravix::kFieldPublic, pravix::Ref<pravix::List<int32_t>>);
    PRAVIX_FIELD(portraitName, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(opponentName, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(opponentHidden, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(special, pravix::kFieldPublic, bool) = false;

    // The highest part number whose script the director has started in this entry's battle; 0 before any.
    int32_t lastStartedPart = 0;
};
} // namespace Game
