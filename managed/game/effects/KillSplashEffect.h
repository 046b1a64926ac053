#pragma once
#include <cstdint>

#include "managed/game/effects/AttackChange.h"
#include "managed/game/effects/TextedEffect.h"
#include "managed/game/services/GameEventRecords.h"

namespace Game
{
// Raises its unit's attack by factor; each unit it defeats splashes a strike onto the fallen unit's allies
// beside it.
class KillSplashEffect : public TextedEffect<KillSplashEffect, EffectTextFamily::kA>
{
    PRAVIX_OBJECT_THROUGH(KillSplashEffect, UnitEffectBase, TextedEffect)
public:
    KillSplashEffect() = default;

    static constexpr pravix::TextConstant<"kill_splash"> TextId{};
    static constexpr pravix::TextConstant<"icon_splash"> IconName{};
    static constexpr pravix::TextConstant<"splash"> SplashName{};

    PRAVIX_MESSAGE(void, Start) override;
    PRAVIX_MESSAGE(void, OnResolvePair, GameEvtResolvePair* record);
    pravix::Routine EndRoutine() override;

    PRAVIX_FIELD(factor, pravix::kFieldPublic, float) = 0.3f;
    static constexpr auto DescribedNumber = &KillSplashEffect::factor;
    pravix::Ref<GameEvtResolvePair> lastEvent;
    AttackChange attackChange;

private:
    pravix::Routine SplashRoutine(GridUnit* fallen);
    void ShowSplash(int32_t depth);
};
} // namespace Game
