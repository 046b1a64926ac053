#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Heals by half the target's maximum health (less for a unit the content lists marked as summoned).
class TendAction : public ActionScriptBase
{
    PRAVIX_OBJECT(TendAction, ActionScriptBase)
public:
    TendAction() = default;

    static constexpr int32_t kHealFrame = 15;
    static constexpr pravix::TextConstant<"spell"> SpellAnimation{};
    static constexpr pravix::TextConstant<"tend_cast"> CastSound{};
    static constexpr pravix::TextConstant<"mend"> MendSound{};

    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;

    PRAVIX_FIELD(summonedHealFraction, pravix::kFieldPublic, float) = 0.3f;
    PRAVIX_FIELD(otherHealFraction, pravix::kFieldPublic, float) = 0.5f;
};
} // namespace Game
