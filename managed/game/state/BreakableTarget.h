#pragma once
#include <cstdint>

#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Vector2.h"

namespace Game
{
class ActionResolver;
class KiteSprite;

// A prop of the board that stands on one cell, holding it as an opposing unit of group 1 would, until an
// action or its countdown breaks it: it pays the gauge, plays its breaking frames, leaves the hub's
// countdowns and the stage's goals and object names, and frees its cell. Main thread only.
class BreakableTarget : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(BreakableTarget, TessalyEngine::PravixBehaviour)
public:
    BreakableTarget() = default;

    static constexpr pravix::TextConstant<"_break_"> BreakingSuffix{};
    static constexpr pravix::TextConstant<"No stage list for the breaking target "> ShortStageListText{};
    static constexpr pravix::TextConstant<"A goal of the collecting kind is of another class; skipped for ">
        MismatchedRuleText{};

    static constexpr int32_t kBaseDepth = 500;
    static constexpr int32_t kFramesPerSecond = 10;
    static constexpr float kBreakSeconds = 1.2f;

    // Finds or adds the sprite and the depth keeper; in play, takes the cell at gridPosition with full health.
    void SetUp();
    // The breaking routine, unstarted.
    pravix::Routine MakeTriggerRoutine();

    PRAVIX_MESSAGE(void, Start);

    PRAVIX_FIELD(basePosition, pravix::kFieldPublic, TessalyEngine::Vector2);
    PRAVIX_FIELD(offset, pravix::kFieldPublic, TessalyEngine::Vector2);
    PRAVIX_FIELD(snapPending, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(sprite, pravix::kFieldPublic, pravix::Ref<KiteSprite>);
    PRAVIX_FIELD(gaugeReward, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(gridPosition, pravix::kFieldPublic, TessalyEngine::Vector2);
    PRAVIX_FIELD(info, pravix::kFieldPublic, pravix::Ref<ActionResolver>);

private:
    pravix::Routine Trigger();
    // The stage's goals hear of the target; a missing stage list or a rule of the wrong class is skipped
    // with an error, so the countdown that waits on this routine goes on.
    void ReportToGoals(pravix::String* name);
};
} // namespace Game
