#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Dictionary.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/LeaderProfile.h"
#include "managed/game/services/Loadout.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/services/UpgradeNode.h"

namespace Game
{
// The player's profile: coins, counter, names and roster, read from and written through the game-data
// store. The name slots reach the store directly and need no profile.
class MemberTemplate;
class Fighter;

class PlayerProfile : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(PlayerProfile, TessalyEngine::PravixBehaviour)
public:
    PlayerProfile();

    // The current profile, made and loaded when there is none.
    static PlayerProfile* Instance();
    // Coins, counter, counts, name 1, the upgrades and the inventory from the store; a missing name 1 is
    // stored empty.
    void Load();
    // The upgrade prefabs of the upgrade folder; a resource there that is no game object raises
    // InvalidCastException.
    void LoadUpgradeNodes();

    // The chosen leader, instantiated from its prefab on first use with its first three perks numbered;
    // null when none is chosen or its prefab does not load.
    LeaderProfile* GetChosenPrefab();
    // Chooses the leader of the prefab, stored once its prefab loads; null forgets the choice.
    void SetChosenPrefab(TessalyEngine::GameObject* prefab);
    // A new block: the leader and its owned perks, every member's worn items, usable equipped actions and
    // actor, the active upgrades and the loadout's items.
    StatBlock* GetBonusStats();
    // Whether the upgrade of that name is owned and active.
    bool IsUpgradeEffective(pravix::String* name);

    // The result record one scene writes and another applies.
    static bool IsResultPending();
    static void SetResultPending(bool pending);
    static pravix::String* GetResultTag();
    static void SetResultTag(pravix::String* tag);
    static int32_t GetResultScore();
    // Stores the score raised by the bonus sum's result bonus, halves to even.
    void SetResultScore(int32_t score);
    static int32_t GetResultScoreMax();
    void SetResultScoreMax(int32_t score);
    static bool IsResultSuccess();
    static void SetResultSuccess(bool success);
    static bool GetResultFlag1();
    static void SetResultFlag1(bool flag);
    static bool GetResultFlag2();
    static void SetResultFlag2(bool flag);
    static float GetResultTime();
    static void SetResultTime(float seconds);
    static pravix::List<pravix::Ref<pravix::String>>* GetResultItemNames();
    static void SetResultItemNames(pravix::List<pravix::Ref<pravix::String>>* names);
    // Whether the result's items are in the inventory already; new item names clear it.
    static bool AreResultItemsGranted();
    static void SetResultItemsGranted(bool granted);

    // The run in progress; score and target are stored raised by the bonus sum's result bonus, halves to
    // even.
    static bool IsRunInProgress();
    static void SetRunInProgress(bool inProgress);
    static int32_t GetRunScore();
    void SetRunScore(int32_t score);
    static int32_t GetRunTarget();
    void SetRunTarget(int32_t target);
    static pravix::String* GetRunName();
    static void SetRunName(pravix::String* name);
    static bool IsRunRewarded();
    static void SetRunRewarded(bool rewarded);
    static bool GetRunMode();
    static void SetRunMode(bool mode);
    static bool IsRunActive();
    static void SetRunActive(bool active);
    static float GetRunValue();
    static void SetRunValue(float value);
    static pravix::List<pravix::Ref<pravix::String>>* GetRunItemNames();
    static void SetRunItemNames(pravix::List<pravix::Ref<pravix::String>>* names);
    // Not in progress, no name, score 0, neither rewarded, mode nor active, value 0 and no items.
    void ClearRunRecord();

    // The number of entries completed in the current stage.
    static int32_t GetEntryCountStatic();
    int32_t GetEntryCount() const { return GetEntryCountStatic(); }
    // The completed entries a stage's final entry waits for; -1 is the current stage, another index
    // outside 0 to 6 raises IndexOutOfRangeException.
    static int32_t GetEntryThreshold(int32_t stageIndex);
    static int32_t GetCurrentSlot();
    // The active test of the profile's first upgrade of that name (owned, its next level not active): the
    // upgrades are the entries the player unlocks. A name no upgrade has raises a null reference.
    static bool IsEntryActive(pravix::String* entryName);

    int32_t GetMaskedValue() const { return coinsMasked - ProfileKeysOffset(); }
    // Stores the balance at once.
    void SetMaskedValue(int32_t value);
    int32_t GetCounter() const { return counter; }
    void SetCounter(int32_t value);

    // Names 1 to 7, name 3 being the player's own; each defaults to its localised text.
    static pravix::String* GetName1() { return GetName(1); }
    static pravix::String* GetName2() { return GetName(2); }
    static pravix::String* GetOwnName() { return GetName(3); }
    static pravix::String* GetName4() { return GetName(4); }
    static pravix::String* GetName5() { return GetName(5); }
    static pravix::String* GetName6() { return GetName(6); }
    static pravix::String* GetName7() { return GetName(7); }
    static void SetName1(pravix::String* name) { SetName(1, name); }
    static void SetName2(pravix::String* name) { SetName(2, name); }
    static void SetOwnName(pravix::String* name) { SetName(3, name); }
    static void SetName4(pravix::String* name) { SetName(4, name); }
    static void SetName5(pravix::String* name) { SetName(5, name); }
    static void SetName6(pravix::String* name) { SetName(6, name); }
    static void SetName7(pravix::String* name) { SetName(7, name); }
    // The two extra texts, each with a fixed default.
    static pravix::String* GetExtraText1();
    static pravix::String* GetExtraText2();
    static void SetExtraText1(pravix::String* text);
    static void SetExtraText2(pravix::String* text);

    // The owned items, worn ones included, rebuilt from the store's inventory text; their counts by
    // display name are never stored.
    void LoadInventory();
    // Each item's save text followed by '|'.
    void SaveInventory();

    // The live roster and loadout anew: from the prepared start when there is one, else a new game's five
    // members when the store asks for one, else the members the store holds. The last step of Load.
    void BuildRoster();
    TeamMember* CreateMemberFromPreset(MemberTemplate* preset, pravix::String* trait, int32_t colourIndex, int32_t id);
    TeamMember* CreateDefaultMember(pravix::String* trait, pravix::String* actor, int32_t id,
                                    TessalyEngine::Color colour);
    // The side's loadout on a child object, set up from the inventory.
    void CreateLoadout();
    // The duel fighter on a child object, made once; its own start fills its equipment and builds its parts.
    void CreateFighter();
    static constexpr pravix::TextConstant<"Fighter"> FighterObjectName{};
    // Count new copies of the catalogue's item, unowned, then saves; the last one, null for none or for an
    // unknown name (nothing is saved then).
    GameItem* AddItems(pravix::String* displayName, int32_t count);
    // Destroys the item and saves; the count drops only for an item the inventory held.
    void RemoveItem(GameItem* item);
    // Takes up to count items of the name out of the inventory without saving; they leave the slots that
    // wear them and are destroyed.
    void RemoveItemsByName(pravix::String* displayName, int32_t count);
    GameItem* FindItemByName(pravix::String* displayName);
    bool HasCountEntry(pravix::String* displayName);
    // The owned items of the name, less those roster members wear unless includeEquipped.
    int32_t CountAvailableItems(pravix::String* displayName, bool includeEquipped);
    // A count that drops below 0 goes; one that reaches 0 stays. A name without an entry gets one only
    // for a positive delta.
    void AdjustItemCount(pravix::String* displayName, int32_t delta);
    // Adds the pair and stores the whole map; a name already there raises ArgumentException.
    void AddIntMapEntry(pravix::String* name, int32_t value);

    PRAVIX_FIELD(coinsMasked, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(counter, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(intMap, pravix::kFieldPublic, pravix::Ref<pravix::Dictionary<pravix::Ref<pravix::String>, int32_t>>);
    PRAVIX_FIELD(roster, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<TeamMember>>>);
    // Added to the dodge chance of a unit below a quarter of its health that a unit of group 1 strikes.
    PRAVIX_FIELD(lowHealthChanceBonus, pravix::kFieldPublic, float) = 0.25f;
    // Taken off a party unit's threat below a quarter of its health.
    PRAVIX_FIELD(lowHealthThreatCut, pravix::kFieldPublic, float) = 0.25f;
    PRAVIX_FIELD(inventory, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<GameItem>>>);
    PRAVIX_FIELD(itemCounts, pravix::kFieldPublic,
                 pravix::Ref<pravix::Dictionary<pravix::Ref<pravix::String>, int32_t>>);
    PRAVIX_FIELD(upgradeNodes, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<UpgradeNode>>>);
    PRAVIX_FIELD(loadout, pravix::kFieldPublic, pravix::Ref<Loadout>);
    PRAVIX_FIELD(chosenPrefab, pravix::kFieldPublic, pravix::Ref<LeaderProfile>);
    // The duel fighter on a child object; null until one is made.
    PRAVIX_FIELD(fighter, pravix::kFieldPublic, pravix::Ref<Fighter>);
    // The roster index of the member the member screens show.
    PRAVIX_FIELD(selectedMember, pravix::kFieldPublic, int32_t) = 0;
    // Taken off the counter by a run that is not rewarded, at the stage's index, and by a party unit's fall,
    // at the index before the stage's.
    PRAVIX_FIELD(stagePenalties, pravix::kFieldPublic, pravix::Ref<pravix::List<int32_t>>);

private:
    static int32_t ProfileKeysOffset();
    TeamMember* NewMember(pravix::String* trait, int32_t id);
    // Adds one of the catalogue's item of the name and has the member wear it; an unknown name is logged.
    void AddWornItem(TeamMember* member, pravix::String* displayName);
    void RestoreMembers();
    int32_t RaisedByResultBonus(int32_t score);
    LeaderProfile* InstantiateLeader(TessalyEngine::GameObject* loaded);
    static pravix::String* GetName(int32_t slot);
    static void SetName(int32_t slot, pravix::String* name);

    static inline pravix::Ref<PlayerProfile> s_Instance;
};
} // namespace Game
