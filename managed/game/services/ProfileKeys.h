#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"

namespace Game
{
// The player profile's literals, shared by its code, its tests and the content sources.
class ProfileKeys
{
public:
    ProfileKeys() = delete;

    static pravix::String* ObjectName() { return pravix::Literal<"PlayerProfile">(); }
    static pravix::String* InventoryKey() { return pravix::Literal<"profileInventory">(); }
    static pravix::String* UpgradeFolder() { return pravix::Literal<"Upgrades">(); }
    static pravix::String* ChosenPrefabKey() { return pravix::Literal<"chosenLeader">(); }
    static pravix::String* ChosenOptionKey() { return pravix::Literal<"chosenPerk">(); }
    // The chosen leader's prefab is the resource at this prefix followed by its name.
    static pravix::String* ChosenPrefabPathPrefix() { return pravix::Literal<"Leaders/">(); }
    static pravix::String* ResultPendingKey() { return pravix::Literal<"resultPending">(); }
    static pravix::String* ResultTagKey() { return pravix::Literal<"resultTag">(); }
    static pravix::String* ResultScoreKey() { return pravix::Literal<"resultScore">(); }
    static pravix::String* ResultScoreMaxKey() { return pravix::Literal<"resultScoreMax">(); }
    static pravix::String* ResultSuccessKey() { return pravix::Literal<"resultSuccess">(); }
    static pravix::String* ResultFlag1Key() { return pravix::Literal<"resultFlag1">(); }
    static pravix::String* ResultFlag2Key() { return pravix::Literal<"resultFlag2">(); }
    static pravix::String* ResultTimeKey() { return pravix::Literal<"resultTime">(); }
    static pravix::String* ResultItemNamesKey() { return pravix::Literal<"resultItemNames">(); }
    static pravix::String* ResultItemsGrantedKey() { return pravix::Literal<"resultItemsGranted">(); }
    // The run in progress, which the flow controller starts and settles.
    static pravix::String* RunInProgressKey() { return pravix::Literal<"runInProgress">(); }
    static pravix::String* RunScoreKey() { return pravix::Literal<"runScore">(); }
    static pravix::String* RunTargetKey() { return pravix::Literal<"runTarget">(); }
    static pravix::String* RunNameKey() { return pravix::Literal<"runName">(); }
    static pravix::String* RunRewardedKey() { return pravix::Literal<"runRewarded">(); }
    static pravix::String* RunModeKey() { return pravix::Literal<"runMode">(); }
    static pravix::String* RunActiveKey() { return pravix::Literal<"runActive">(); }
    static pravix::String* RunValueKey() { return pravix::Literal<"runValue">(); }
    static pravix::String* RunItemNamesKey() { return pravix::Literal<"runItemNames">(); }
    static pravix::String* IntMapKey() { return pravix::Literal<"profileCounts">(); }
    // Name n (1 to 7) is stored under NameKeyPrefix + n; its default is the shared table's text of
    // NameTextKeyPrefix + n.
    static pravix::String* NameKeyPrefix() { return pravix::Literal<"profileName">(); }
    static pravix::String* NameTextKeyPrefix() { return pravix::Literal<"defaultName">(); }
    static pravix::String* ExtraText1Key() { return pravix::Literal<"profileExtraText1">(); }
    static pravix::String* ExtraText2Key() { return pravix::Literal<"profileExtraText2">(); }
    static pravix::String* ExtraText1Default() { return pravix::Literal<"Wren">(); }
    static pravix::String* ExtraText2Default() { return pravix::Literal<"Old Tamsin">(); }
    // Completed entries each stage's final entry waits for, stages 0 to 6.
    static constexpr int32_t kEntryThresholds[7] = {2, 3, 3, 4, 4, 5, 6};
    // What a lost battle takes off the counter, and what a stage's ending is worth, stages 0 to 6.
    static constexpr int32_t kStagePenalties[7] = {10, 20, 30, 40, 50, 60, 70};
    // The coin balance is held in memory offset by this much.
    static constexpr int32_t kCoinOffset = 0x5A17C3;

    // The roster's member objects are named this prefix and the member's trait.
    static pravix::String* MemberObjectPrefix() { return pravix::Literal<"Member-">(); }
    // The five starting members' traits and actors, colours (member colour table indices) of a preset and
    // of a new game, by member id. A battle finds a party member by its actor's name read as a unit id, so
    // each starting actor is named after the unit id equal to its member id.
    static constexpr const char* kStartingTraits[5] = {"Brave", "Wary", "Quick", "Stout", "Sly"};
    static constexpr const char* kStartingActors[5] = {"Vanguard", "Scout", "Sage", "Warden", "Tinker"};
    static constexpr int32_t kPresetColours[5] = {0, 9, 12, 3, 5};
    static constexpr int32_t kNewGameColours[5] = {0, 5, 12, 4, 1};
    // Every new game's member wears one of each.
    static constexpr const char* kStartingItems[4] = {"Equipment-AnyMember-Cap", "Equipment-AnyMember-Coat",
                                                      "Equipment-AnyMember-Charm", "Equipment-AnyMember-Boots"};
    static pravix::String* LoadoutObjectName() { return pravix::Literal<"Loadout">(); }
    static pravix::String* LoadoutSetUpMessage() { return pravix::Literal<"SetUpLoadout">(); }
    static constexpr int32_t kHighestMemberId = 9;
};
} // namespace Game
