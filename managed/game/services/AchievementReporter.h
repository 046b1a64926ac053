#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameCenterPlatform.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// The game's one link to the platform's achievements: one report per achievement, always at full progress.
// The scripts call the operation of their event and never see an id. A few operations keep a counter or a
// total in the game's data store and report once, when their threshold is crossed. Sign-in is tried once a
// launch unless the player declined it before; reports go out signed in or not.
class AchievementReporter : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(AchievementReporter, TessalyEngine::PravixBehaviour)
public:
    AchievementReporter() = default;

    static constexpr pravix::TextConstant<"AchievementReporter"> ObjectName{};
    static constexpr pravix::TextConstant<"gameCenterDeclined"> DeclinedKey{};
    static constexpr pravix::TextConstant<"gameCenterAuthenticated"> AuthenticatedKey{};
    static constexpr pravix::TextConstant<"achievementGoalCount"> GoalCountKey{};
    static constexpr pravix::TextConstant<"achievementThirdEventCount"> ThirdEventCountKey{};
    static constexpr pravix::TextConstant<"achievementFortySecondCount"> FortySecondEventCountKey{};
    static constexpr pravix::TextConstant<"achievementSpending"> SpendingKey{};

    static constexpr int32_t kPlainCount = 33;
    static constexpr int32_t kTierCount = 6;
    static constexpr int32_t kGoalThreshold = 21;
    static constexpr int32_t kThirdEventThreshold = 2;
    static constexpr int32_t kFortySecondEventThreshold = 41;
    static constexpr int32_t kSpendingLimit = 90000;

    // The id each operation reports: the plain ones 1 to 33, the tiers 0 to 5 (any other tier is the empty
    // id), and the counter and threshold operations'.
    static pravix::String* PlainId(int32_t number);
    static pravix::String* TierId(int32_t index);
    static constexpr pravix::TextConstant<"tessaly.goals"> GoalCountId{};
    static constexpr pravix::TextConstant<"tessaly.thirdEvent"> ThirdEventId{};
    static constexpr pravix::TextConstant<"tessaly.fortySecondEvent"> FortySecondEventId{};
    static constexpr pravix::TextConstant<"tessaly.atLeastNine"> AtLeastNineId{};
    static constexpr pravix::TextConstant<"tessaly.spending"> SpendingId{};

    static AchievementReporter* Instance();

    void ReportAchievement01() { ReportPlain(1); }
    void ReportAchievement02() { ReportPlain(2); }
    void ReportAchievement03() { ReportPlain(3); }
    void ReportAchievement04() { ReportPlain(4); }
    void ReportAchievement05() { ReportPlain(5); }
    void ReportAchievement06() { ReportPlain(6); }
    void ReportAchievement07() { ReportPlain(7); }
    void ReportAchievement08() { ReportPlain(8); }
    void ReportAchievement09() { ReportPlain(9); }
    void ReportAchievement10() { ReportPlain(10); }
    void ReportAchievement11() { ReportPlain(11); }
    void ReportAchievement12() { ReportPlain(12); }
    void ReportAchievement13() { ReportPlain(13); }
    void ReportAchievement14() { ReportPlain(14); }
    void ReportAchievement15() { ReportPlain(15); }
    void ReportAchievement16() { ReportPlain(16); }
    void ReportAchievement17() { ReportPlain(17); }
    void ReportAchievement18() { ReportPlain(18); }
    void ReportAchievement19() { ReportPlain(19); }
    void ReportAchievement20() { ReportPlain(20); }
    void ReportAchievement21() { ReportPlain(21); }
    void ReportAchievement22() { ReportPlain(22); }
    void ReportAchievement23() { ReportPlain(23); }
    void ReportAchievement24() { ReportPlain(24); }
    void ReportAchievement25() { ReportPlain(25); }
    void ReportAchievement26() { ReportPlain(26); }
    void ReportAchievement27() { ReportPlain(27); }
    void ReportAchievement28() { ReportPlain(28); }
    void ReportAchievement29() { ReportPlain(29); }
    void ReportAchievement30() { ReportPlain(30); }
    void ReportAchievement31() { ReportPlain(31); }
    void ReportAchievement32() { ReportPlain(32); }
    void ReportAchievement33() { ReportPlain(33); }
    // The plain report by its number, 1 to 33 (the debug panel's buttons).
    void ReportPlain(int32_t number);
    void ReportTier(int32_t index);
    void CountGoalCompletion();
    void CountThirdEvent();
    void CountFortySecondEvent();
    void ReportWhenAtLeastNine(int32_t value);
    void AddSpending(int32_t amount);
    void Authenticate();
    // For a button: opens the platform's achievements view, or asks to sign in first. Asking again is the
    // player's wish, so an earlier decline no longer holds.
    PRAVIX_MESSAGE(void, ShowAchievements);

    static void ResetAll();
    static void LogAchievements();
    static void OnReported(bool success);
    static void OnReset(bool success);
    static void OnAchievementsLoaded(pravix::Array<pravix::Ref<TessalyEngine::SocialPlatforms::Achievement>>* loaded);
    void OnAuthenticated(bool success);
    pravix::Routine AfterAuthentication();

    PRAVIX_MESSAGE(void, Awake);
    PRAVIX_MESSAGE(void, Start);

    static inline pravix::Ref<AchievementReporter> s_Instance;
    static inline pravix::Ref<TessalyEngine::SocialPlatforms::GameCenter::BoolCallback> s_ResetCallback;
    static inline pravix::Ref<TessalyEngine::SocialPlatforms::GameCenter::AchievementsCallback> s_ListCallback;

private:
    static void Report(pravix::String* id);
    // Counts a call in the store; reports on the call that finds the counter at the threshold.
    void CountTowards(pravix::String* key, int32_t threshold, pravix::String* id);
};
} // namespace Game
