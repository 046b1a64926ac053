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

    static pravix::String* ObjectName() { return pravix::Literal<"AnalyticsEvents">(); }
    static pravix::String* SettingsEvent() { return pravix::Literal<"settings">(); }
    static pravix::String* RewardedRunEvent() { return pravix::Literal<"runRewarded">(); }
    static pravix::String* RunEvent() { return pravix::Literal<"run">(); }
    static pravix::String* BattleResultEvent() { return pravix::Literal<"battleResult">(); }
    static pravix::String* PurchaseEvent() { return pravix::Literal<"purchase">(); }
    static pravix::String* SecondPurchaseEvent() { return pravix::Literal<"purchaseReward">(); }
    static pravix::String* RosterMemberEvent() { return pravix::Literal<"rosterMember">(); }
    static pravix::String* CraftedItemEvent() { return pravix::Literal<"itemCrafted">(); }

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
