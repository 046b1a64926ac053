#pragma once
#include "Platform/Pravix/String.h"
#include "managed/engine/Component.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class KiteAnchor;
class UILabel;

// The battle screen's running list of the current stage's goals: every frame one line per goal that has
// a progress text and is not closed, marked met, pending or failed; in a battle of the round-goal mode a
// line of the rounds left follows. Shown only while the feed shows its HUD. Main thread only.
class GoalTracker : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(GoalTracker, TessalyEngine::PravixBehaviour)
public:
    GoalTracker() = default;

    static pravix::String* MetMark() { return pravix::Literal<"[x] ">(); }
    static pravix::String* PendingMark() { return pravix::Literal<"[ ] ">(); }
    static pravix::String* FailedMark() { return pravix::Literal<"[-] ">(); }
    static pravix::String* LineBreak() { return pravix::Literal<"\n">(); }
    static pravix::String* RoundCountKey() { return pravix::Literal<"goal.roundsLeft">(); }
    static pravix::String* RoundCountTable() { return pravix::Literal<"General">(); }
    static pravix::String* RemainingPlaceholder() { return pravix::Literal<"{left}">(); }
    static pravix::String* RoundCountPrefix() { return pravix::Literal<"\n">(); }
    static pravix::String* RoundCountClosing() { return pravix::Literal<"">(); }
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
};
} // namespace Game
