#pragma once
#include <cstdint>

#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Component.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class ConditionRule;
class KiteAnchor;
class UILabel;

// The battle screen's running list of the current stage's goals: every frame one line per goal that has
// a progress text and is not closed, marked met, pending or failed; in a battle of the round-goal mode a
// line of the rounds left follows. Shown only while the feed shows its HUD. The lines are written again only
// when something they read has changed, so a frame in which nothing happens makes no object. Main thread only.
class GoalTracker : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(GoalTracker, TessalyEngine::PravixBehaviour)
public:
    GoalTracker() = default;

    static constexpr pravix::TextConstant<"[x] "> MetMark{};
    static constexpr pravix::TextConstant<"[ ] "> PendingMark{};
    static constexpr pravix::TextConstant<"[-] "> FailedMark{};
    static constexpr pravix::TextConstant<"\n"> LineBreak{};
    static constexpr pravix::TextConstant<"goal.roundsLeft"> RoundCountKey{};
    static constexpr pravix::TextConstant<"General"> RoundCountTable{};
    static constexpr pravix::TextConstant<"{left}"> RemainingPlaceholder{};
    static constexpr pravix::TextConstant<"\n"> RoundCountPrefix{};
    static constexpr pravix::TextConstant<""> RoundCountClosing{};
    // The battle mode whose rounds are counted down to the next round goal.
    static constexpr int32_t kRoundGoalMode = 5;

    PRAVIX_MESSAGE(void, Update);

    // Its object is the tracker's visible frame.
    PRAVIX_FIELD(panel, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Component>);
    PRAVIX_FIELD(label, pravix::kFieldPublic, pravix::Ref<UILabel>);
    // While it shows, the tracker sits 18 pixels higher.
    PRAVIX_FIELD(sideObject, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(anchor, pravix::kFieldPublic, pravix::Ref<KiteAnchor>);

private:
    pravix::String* RoundCountLine();
    // A hash of all the lines read: each goal with its counters and flags (where a goal keeps its state, as
    // the battle's record takes it), the stage, the round, the entry and the language.
    static uint64_t LinesStamp(pravix::List<pravix::Ref<ConditionRule>>* goals);

    // The text last written and the stamp it was written for.
    pravix::Ref<pravix::String> m_Lines;
    uint64_t m_LinesStamp = 0;
};
} // namespace Game
