#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Analytics.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Resolution.h"

namespace Game
{
// The game's own analytics: the settings when the reporter comes up, then one custom event per game event
// (a finished run, a battle result, a purchase, a roster snapshot), each a dictionary of named values in a
// fixed order. Delivery is the engine analytics service's concern: nothing is queued or retried here.
class AnalyticsEvents : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(AnalyticsEvents, TessalyEngine::PravixBehaviour)
public:
    AnalyticsEvents() = default;

    static constexpr pravix::TextConstant<"AnalyticsEvents"> ObjectName{};
    static constexpr pravix::TextConstant<"settings"> SettingsEvent{};
    static constexpr pravix::TextConstant<"runRewarded"> RewardedRunEvent{};
    static constexpr pravix::TextConstant<"run"> RunEvent{};
    static constexpr pravix::TextConstant<"battleResult"> BattleResultEvent{};
    static constexpr pravix::TextConstant<"purchase"> PurchaseEvent{};
    static constexpr pravix::TextConstant<"purchaseReward"> SecondPurchaseEvent{};
    static constexpr pravix::TextConstant<"rosterMember"> RosterMemberEvent{};
    static constexpr pravix::TextConstant<"itemCrafted"> CraftedItemEvent{};
    // The keys of the events' values; a stage value is the prefix and the stage's number, the run count's
    // key the prefix and the number of entries.
    static constexpr pravix::TextConstant<"stage"> StageKey{};
    static constexpr pravix::TextConstant<"stage_"> StagePrefix{};
    static constexpr pravix::TextConstant<"name"> RunNameKey{};
    static constexpr pravix::TextConstant<"item"> ItemNameKey{};
    static constexpr pravix::TextConstant<"runs_"> RunCountPrefix{};

    static AnalyticsEvents* Instance();

    static void SendSettings();
    // The settings event's values for a current resolution of the screen.
    static TessalyEngine::Analytics::EventParameters* SettingsValues(TessalyEngine::Resolution current);
    static void SendRewardedRun(pravix::String* runName, int32_t stage, bool modeFlag, bool activeFlag,
                                int32_t counterGain, int32_t reward, float runValue, float scoreRatio);
    static void SendRun(pravix::String* runName, int32_t stage, bool modeFlag, bool activeFlag, float runValue,
                        float scoreRatio);
    void SendBattleResult(pravix::String* battleName, bool outcome, bool flag, float firstRatio, float secondRatio);
    void SendPurchase(pravix::String* itemName);
    void SendSecondPurchase(pravix::String* itemName);
    static void SendRoster();
    // Sent only while the analytics object exists.
    static void SendCraftedItem(pravix::String* itemName);

    PRAVIX_MESSAGE(void, Awake);

    static inline pravix::Ref<AnalyticsEvents> s_Instance;

private:
    // The run events' shared values; the rewarded one adds its two ints after them.
    static TessalyEngine::Analytics::EventParameters* RunValues(pravix::String* runName, int32_t stage, bool modeFlag,
                                                                bool activeFlag, float runValue, float scoreRatio);
    static void SendPurchaseOf(pravix::String* eventName, pravix::String* runCountKey, pravix::String* itemName);
};
} // namespace Game
