#pragma once
#include <cstdint>

#include "managed/game/services/GameEventRecords.h"
#include "managed/game/state/UnitEffectBase.h"

namespace Game
{
// A stance that rewards each defeat its unit deals: in mode 1 with a heal of healFraction of its maximum health,
// in mode 0 with charge for its actions. It lasts until something ends it.
class KillRewardStanceEffect : public UnitEffectBase
{
    PRAVIX_OBJECT(KillRewardStanceEffect, UnitEffectBase)
public:
    KillRewardStanceEffect() = default;

    static constexpr pravix::TextConstant<"kill_stance"> TextId{};
    // The stems of mode 1 and of mode 0.
    static constexpr pravix::TextConstant<"kill_stance_heal"> HealStem{};
    static constexpr pravix::TextConstant<"kill_stance_charge"> ChargeStem{};
    static constexpr pravix::TextConstant<"stance_heal"> HealTextKey{};
    static constexpr pravix::TextConstant<"stance_charge"> ChargeTextKey{};
    static constexpr pravix::TextConstant<"stance_heal"> HealVisual{};
    static constexpr pravix::TextConstant<"stance_charge"> ChargeVisual{};
    static constexpr pravix::TextConstant<"stance"> TogglePoseName{};

    PRAVIX_MESSAGE(void, Start) override;
    PRAVIX_MESSAGE(void, OnResolvePair, GameEvtResolvePair* record);
    pravix::Routine EndRoutine() override;
    pravix::String* GetName() override;
    pravix::String* GetDescription() override;
    pravix::String* GetIconName() override
    {
        return mode == 1 ? pravix::Literal<"icon_stance_heal">() : pravix::Literal<"icon_stance_charge">();
    }
    // Switches the mode; before the start it also finds the unit and listens, and the start keeps the mode.
    pravix::Routine MakeToggleRoutine();

    PRAVIX_FIELD(healFraction, pravix::kFieldPublic, float) = 0.3f;
    PRAVIX_FIELD(chargeAmount, pravix::kFieldPublic, int32_t) = 5;
    PRAVIX_FIELD(mode, pravix::kFieldPublic, int32_t) = 0;

private:
    pravix::Routine RewardRoutine();
    void Listen();
};
} // namespace Game
