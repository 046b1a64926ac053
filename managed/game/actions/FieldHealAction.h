#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
class FieldHealAction : public ActionScriptBase
{
    PRAVIX_OBJECT(FieldHealAction, ActionScriptBase)
public:
    FieldHealAction() = default;

    static constexpr int32_t kHealFrame = 7;
    static constexpr pravix::TextConstant<"field_heal_cast"> CastSound{};
    static constexpr pravix::TextConstant<"field_heal"> HealSequence{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(summonedHealFraction, pravix::kFieldPublic, float) = 0.3f;
    PRAVIX_FIELD(otherHealFraction, pravix::kFieldPublic, float) = 0.5f;
};
} // namespace Game
