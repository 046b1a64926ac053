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
    int32_t numberA = 0;
    // Offered alone, ahead of every other entry.
    bool flagA = false;
    // The stage's final entry: offered once enough entries are completed, and finishing it ends the stage.
    bool flagB = false;
    // The stage name the entry belongs to, or ContentDatabase::AnySlotName.
    pravix::Ref<pravix::String> namePart;
    bool isEnabled = false;
    // An entry that must be completed first; empty for none.
    pravix::Ref<pravix::String> optionalText;
    // The prefix of the entry's keys in the text tables, the entry that follows it (empty for none), its
    // scene and its number of sub-entries, as the entry script's head gives them.
    pravix::Ref<pravix::String> keyPrefix;
    pravix::Ref<pravix::String> nextEntryName;
    pravix::Ref<pravix::String> sceneNameA;
    int32_t subEntryCount = 0;
    // The kind of each sub-entry; the first becomes the current kind.
    pravix::Ref<pravix::List<int32_t>> subEntryKinds;
    // The battle gauge's points from which the rally is open, and its maximum.
    int32_t gaugeThreshold = 0;
    int32_t gaugeMax = 0;
    // By stage: the goals, and the names of the board objects that take part.
    pravix::Ref<pravix::List<pravix::Ref<pravix::List<pravix::Ref<ConditionRule>>>>> goalLists;
    pravix::Ref<pravix::List<pravix::Ref<pravix::List<pravix::Ref<pravix::String>>>>> stringLists;

    // Read by the goal tracker (the battle's round goals are built out with the hub).
    // The rounds of the entry's round goals, the next first.
    pravix::Ref<pravix::List<int32_t>> roundGoals;
    // Computer units share their target with allies up to this many cells away, plus 2.
    int32_t shareRadiusBase = 0;

    // The items that head the stage's drop list, in order.
    pravix::Ref<pravix::List<pravix::Ref<GameItem>>> fixedDrops;

    // What the content table's preparation of the entry reads besides: the second number of its key
    // prefix, its texts and flags, the second scene, the slot order and each group or pick sub-entry's
    // set-up in sub-entry order.
    int32_t numberB = 0;
    pravix::Ref<pravix::String> extraText;
    pravix::Ref<pravix::String> sheet4Text;
    bool flagC = false;
    pravix::Ref<pravix::String> sceneNameB;
    pravix::Ref<pravix::String> title;
    pravix::Ref<pravix::String> description;
    pravix::Ref<pravix::String> thirdText;
    bool pairFlag1 = false;
    bool pairFlag2 = false;
    pravix::Ref<pravix::List<int32_t>> slotOrder;
    pravix::Ref<pravix::List<pravix::Ref<SubEntryGroupSetup>>> groupSetups;
    pravix::Ref<pravix::List<pravix::Ref<SubEntryPickSetup>>> pickSetups;

    // Set on the entry's prefab for its battle: the intro played before it and the scene played after a
    // won battle (none for none), its music and board layout, the per-stage name-count thresholds of the
    // holding mode, the spawning mode's rules (the first is used), the story stage's id, and what a
    // victory stores with its result.
    pravix::Ref<TessalyEngine::GameObject> introObject;
    pravix::Ref<TessalyEngine::GameObject> scenePrefab;
    pravix::Ref<pravix::String> musicName;
    pravix::Ref<pravix::String> boardName;
    pravix::Ref<pravix::List<int32_t>> thresholds;
    pravix::Ref<pravix::List<pravix::Ref<SpawnRule>>> spawnRules;
    pravix::Ref<pravix::String> stageId;
    int32_t rewardValue = 0;
    bool stageResultFlag = false;
    // What the episode list shows of the entry besides its texts, reward and goals: a second info line,
    // the roster places (0 to 4) that cannot take part, the portrait, the opponent's prefab name and
    // whether it is drawn as a silhouette, and the special mark. pairFlag1 and pairFlag2 show its two
    // extra member markers.
    pravix::Ref<pravix::String> infoText;
    pravix::Ref<pravix::List<int32_t>> excludedMembers;
    pravix::Ref<pravix::String> portraitName;
    pravix::Ref<pravix::String> opponentName;
    bool opponentHidden = false;
    bool special = false;

    // The highest part number whose script the director has started in this entry's battle; 0 before any.
    int32_t lastStartedPart = 0;
};
} // namespace Game
