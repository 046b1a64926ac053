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

    static constexpr pravix::TextConstant<"PlayerProfile"> ObjectName{};
    static constexpr pravix::TextConstant<"profileInventory"> InventoryKey{};
    static constexpr pravix::TextConstant<"Upgrades"> UpgradeFolder{};
    static constexpr pravix::TextConstant<"chosenLeader"> ChosenPrefabKey{};
    static constexpr pravix::TextConstant<"chosenPerk"> ChosenOptionKey{};
    // The chosen leader's prefab is the resource at this prefix followed by its name.
    static constexpr pravix::TextConstant<"Leaders/"> ChosenPrefabPathPrefix{};
    static constexpr pravix::TextConstant<"resultPending"> ResultPendingKey{};
    static constexpr pravix::TextConstant<"resultTag"> ResultTagKey{};
    static constexpr pravix::TextConstant<"resultScore"> ResultScoreKey{};
    static constexpr pravix::TextConstant<"resultScoreMax"> ResultScoreMaxKey{};
    static constexpr pravix::TextConstant<"resultSuccess"> ResultSuccessKey{};
    static constexpr pravix::TextConstant<"resultFlag1"> ResultFlag1Key{};
    static constexpr pravix::TextConstant<"resultFlag2"> ResultFlag2Key{};
    static constexpr pravix::TextConstant<"resultTime"> ResultTimeKey{};
    static constexpr pravix::TextConstant<"resultItemNames"> ResultItemNamesKey{};
    static constexpr pravix::TextConstant<"resultItemsGranted"> ResultItemsGrantedKey{};
    // The run in progress, which the flow controller starts and settles.
    static constexpr pravix::TextConstant<"runInProgress"> RunInProgressKey{};
    static constexpr pravix::TextConstant<"runScore"> RunScoreKey{};
    static constexpr pravix::TextConstant<"runTarget"> RunTargetKey{};
    static constexpr pravix::TextConstant<"runName"> RunNameKey{};
    static constexpr pravix::TextConstant<"runRewarded"> RunRewardedKey{};
    static constexpr pravix::TextConstant<"runMode"> RunModeKey{};
    static constexpr pravix::TextConstant<"runActive"> RunActiveKey{};
    static constexpr pravix::TextConstant<"runValue"> RunValueKey{};
    static constexpr pravix::TextConstant<"runItemNames"> RunItemNamesKey{};
    static constexpr pravix::TextConstant<"profileCounts"> IntMapKey{};
    // Name n (1 to 7) is stored under NameKeyPrefix + n; its default is the shared table's text of
    // NameTextKeyPrefix + n.
    static constexpr pravix::TextConstant<"profileName"> NameKeyPrefix{};
    static constexpr pravix::TextConstant<"defaultName"> NameTextKeyPrefix{};
    static constexpr pravix::TextConstant<"profileExtraText1"> ExtraText1Key{};
    static constexpr pravix::TextConstant<"profileExtraText2"> ExtraText2Key{};
    static constexpr pravix::TextConstant<"Wren"> ExtraText1Default{};
    static constexpr pravix::TextConstant<"Old Tamsin"> ExtraText2Default{};
    // Completed entries each stage's final entry waits for, stages 0 to 6.
    static constexpr int32_t kEntryThresholds[7] = {2, 3, 3, 4, 4, 5, 6};
    // What a lost battle takes off the counter, and what a stage's ending is worth, stages 0 to 6.
    static constexpr int32_t kStagePenalties[7] = {10, 20, 30, 40, 50, 60, 70};
    // The coin balance is held in memory offset by this much.
    static constexpr int32_t kCoinOffset = 0x5A17C3;

    // The roster's member objects are named this prefix and the member's trait.
    static constexpr pravix::TextConstant<"Member-"> MemberObjectPrefix{};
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
    static constexpr pravix::TextConstant<"Loadout"> LoadoutObjectName{};
    static constexpr pravix::TextConstant<"SetUpLoadout"> LoadoutSetUpMessage{};
    static constexpr int32_t kHighestMemberId = 9;
};
} // namespace Game
