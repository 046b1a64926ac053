#pragma once
#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Lunges in, strikes by the owner's member's two strike bonuses and returns to its cell.
class BonusLungeStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(BonusLungeStrikeAction, ActionScriptBase)
public:
    BonusLungeStrikeAction() = default;
    static constexpr pravix::TextConstant<"bonus_lunge"> LungeAnimation{};
    static constexpr pravix::TextConstant<"04"> ImpactFrame{};
    static constexpr pravix::TextConstant<"08"> HitFrame{};
    static constexpr pravix::TextConstant<"bonus_impact"> ImpactEffect{};
    static constexpr pravix::TextConstant<"bonus_lunge_a"> SoundA{};
    static constexpr pravix::TextConstant<"bonus_lunge_b"> SoundB{};
    static constexpr pravix::TextConstant<"bonus_lunge_c"> SoundC{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(damageFactor, pravix::kFieldPublic, float) = 0;
};
} // namespace Game
