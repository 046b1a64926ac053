#pragma once
#include <cstdint>

#include "managed/engine/Vector2.h"
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Runs the line to the target, tramples every unit it passed before its last free cell, and leaves the
// battle.
class TramplingChargeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(TramplingChargeAction, ActionScriptBase)
public:
    TramplingChargeAction() = default;
    static constexpr pravix::TextConstant<"trample_windup"> WindUpAnimation{};
    static constexpr pravix::TextConstant<"trample_run"> RunAnimation{};
    static constexpr pravix::TextConstant<"trample_close"> ClosingAnimation{};
    static constexpr float kRunSpeed = 6.0f;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(landingReach, pravix::kFieldPublic, int32_t) = 5;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 1;
    PRAVIX_FIELD(landingOffset, pravix::kFieldPublic, TessalyEngine::Vector2);
};
} // namespace Game
