#pragma once
#include <cstdint>

#include "managed/game/services/ActionScriptBase.h"

namespace Game
{
// Two uses: the first charges (an effect on the unit until the release, the action ready again at once,
// the computer's first weighted action made its choice); the next releases the strike and gives the
// weight back.
class ChargeStrikeAction : public ActionScriptBase
{
    PRAVIX_OBJECT(ChargeStrikeAction, ActionScriptBase)
public:
    ChargeStrikeAction() = default;
    static constexpr pravix::TextConstant<"charge_cast"> ChargeAnimation{};
    static constexpr pravix::TextConstant<"finish"> ReleaseAnimation{};
    static constexpr pravix::TextConstant<"whoosh_"> WhooshPrefix{};
    pravix::Routine MakeActionRoutine(StrikeRecord* strike) override;
    PRAVIX_FIELD(power, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(chargeValue, pravix::kFieldPublic, int32_t) = 10;
    // The first weight as it was before the charge.
    PRAVIX_FIELD(savedWeight, pravix::kFieldPublic, float) = 0;

private:
    pravix::Routine ChargeRoutine();
    pravix::Routine ReleaseRoutine();
};
} // namespace Game
