#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Fades the target out and in again on the free cell beside the owner nearest its old cell.
class PullAction : public ActionScriptBase
{
    PRAVIX_OBJECT(PullAction, ActionScriptBase)
public:
    PullAction() = default;
    static constexpr pravix::TextConstant<"mover_pull"> PullAnimation{};
    static constexpr pravix::TextConstant<"mover_pull"> PullEffect{};
    static constexpr pravix::TextConstant<"05"> PullFrame{};
    static constexpr pravix::TextConstant<"mover_pull_a"> PullSoundA{};
    static constexpr pravix::TextConstant<"mover_pull_b"> PullSoundB{};
    static constexpr int32_t kPullFrames = 11;
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
};
} // namespace Game
