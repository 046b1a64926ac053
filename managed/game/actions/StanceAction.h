#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// A fifty-turn effect on the owner, which then holds its stance animation.
class StanceAction : public ActionScriptBase
{
    PRAVIX_OBJECT(StanceAction, ActionScriptBase)
public:
    StanceAction() = default;

    static constexpr int32_t kStanceTurns = 50;
    static constexpr float kStanceFactor = 20.0f;
    static constexpr int32_t kCastFramesPerSecond = 9;
    static constexpr pravix::TextConstant<"Stance taken"> LogLine{};
    static constexpr pravix::TextConstant<"stance_cast"> CastAnimation{};
    static constexpr pravix::TextConstant<"stance_cast_08"> StanceFrame{};
    static constexpr pravix::TextConstant<"impact"> ImpactSound{};
    static constexpr pravix::TextConstant<"stance"> StanceAnimation{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    // The action's own script alone, waited for: no charge spent, no rolls.
    pravix::Routine MakeStanceRoutine();
};
} // namespace Game
