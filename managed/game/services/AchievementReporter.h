#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// The game's link to the platform's achievements: every report sends its achievement at 100 percent.
// Counted operations keep their counter in the game-data store and report once, when it crosses its
// threshold. Main thread only.
class AchievementReporter : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(AchievementReporter, TessalyEngine::PravixBehaviour)
public:
    AchievementReporter() = default;

    static pravix::String* ObjectName() { return pravix::Literal<"AchievementReporter">(); }
    static pravix::String* GoalCompletionCounterKey() { return pravix::Literal<"goalCompletions">(); }
    static pravix::String* GoalCompletionId() { return pravix::Literal<"achievement.goals22">(); }
    static pravix::String* ReportedText() { return pravix::Literal<"AchievementReporter: reported">(); }
    static pravix::String* NotReportedText() { return pravix::Literal<"AchievementReporter: report failed">(); }
    static constexpr int32_t kGoalCompletionThreshold = 21;

    // Made on an object of its own when there is none.
    static AchievementReporter* Instance();

    // Reports on the call that finds the counter at 21: the 22nd goal completed for the profile.
    void CountGoalCompletion();

    static void OnReported(bool success);

private:
    // Raises the stored counter while it is at most the threshold, reporting the id as it passes it.
    static void CountTowards(pravix::String* counterKey, int32_t threshold, pravix::String* id);
    static void Report(pravix::String* id);

    static inline pravix::Ref<AchievementReporter> instance;
};
} // namespace Game
