#pragma once
#include <cstdint>

#include "managed/game/effects/EffectSettings.h"
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Hobbles and lays bare every unit on the acting unit's marked cells, 0.2 s between a unit's two effects.
class MarkedCellsEffectAction : public ActionScriptBase
{
    PRAVIX_OBJECT(MarkedCellsEffectAction, ActionScriptBase)
public:
    MarkedCellsEffectAction() = default;

    static constexpr int32_t kReactionId = 43;
    static constexpr int32_t kHobbleValue = 3;
    static constexpr float kExposedFactor = 0.5f;
    // The mark effect shows the mark animation's frames.
    static constexpr pravix::TextConstant<"cell_mark"> MarkAnimation{};
    static constexpr pravix::TextConstant<"cell_mark_01"> FirstMarkFrame{};
    static constexpr pravix::TextConstant<"cell_mark_08"> SecondMarkFrame{};
    static constexpr pravix::TextConstant<"cell_mark"> MarkSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(effectTurns, pravix::kFieldPublic, int32_t) = 3;
};
} // namespace Game
