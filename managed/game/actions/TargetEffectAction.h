#pragma once
#include <cstdint>

#include "managed/game/effects/EffectSettings.h"
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// A defence boost on the target cell's unit, under a hex visual.
class TargetEffectAction : public ActionScriptBase
{
    PRAVIX_OBJECT(TargetEffectAction, ActionScriptBase)
public:
    TargetEffectAction() = default;

    static constexpr int32_t kReactionId = 53;
    static constexpr pravix::TextConstant<"target_hex"> HexAnimation{};
    static constexpr pravix::TextConstant<"target_hex_07"> HexFrame{};
    static constexpr pravix::TextConstant<"target_hex_glow"> HexEffect{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 2;
};
} // namespace Game
