#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Without its charge effect it charges (the computer then favours its release); with it, the charge ends and
// every unit on the board, its own side and itself too, is struck and pushed in turn order.
class ChargeReleaseAction : public ActionScriptBase
{
    PRAVIX_OBJECT(ChargeReleaseAction, ActionScriptBase)
public:
    ChargeReleaseAction() = default;
    static constexpr pravix::TextConstant<"charge_up"> ChargeAnimation{};
    static constexpr pravix::TextConstant<"charge_up_b"> ChargeSoundB{};
    static constexpr pravix::TextConstant<"release"> ReleaseAnimation{};
    static constexpr pravix::TextConstant<"release"> ReleaseSound{};
    static constexpr pravix::TextConstant<"release_blast"> BlastSound{};
    static constexpr pravix::TextConstant<"release_blast"> BlastEffect{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(knockbackCells, pravix::kFieldPublic, int32_t) = 1;
    PRAVIX_FIELD(chargeValue, pravix::kFieldPublic, int32_t) = 800;

private:
    // The computer's weight for the release and its extra weight; left alone where its logic has none.
    void SetReleaseWeights(float value);
};
} // namespace Game
