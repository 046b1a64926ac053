#pragma once
#include <cstdint>

#include "managed/game/effects/TextedEffect.h"
#include "managed/game/services/GameEventRecords.h"

namespace Game
{
// Hides its unit from the computer players and gives it the companion effect for as long, until its unit deals
// damage.
class StealthEffect : public TextedEffect<StealthEffect, EffectTextFamily::kA>
{
    PRAVIX_OBJECT_THROUGH(StealthEffect, UnitEffectBase, TextedEffect)
public:
    StealthEffect() = default;

    static constexpr pravix::TextConstant<"stealth"> TextId{};
    static constexpr pravix::TextConstant<"icon_stealth"> IconName{};
    static constexpr pravix::TextConstant<"stealth_broken"> BrokenTextKey{};
    static constexpr float kHiddenAlpha = 0.4f;

    PRAVIX_MESSAGE(void, Start) override;
    PRAVIX_MESSAGE(void, OnResolveSource, GameEvtResolveSource* record);
    pravix::Routine EndRoutine() override;

    PRAVIX_FIELD(factor, pravix::kFieldPublic, float) = 0;
    pravix::Ref<UnitEffectBase> companion;
    // Damage dealt raised its unit's reactions for the end to lower.
    bool reactionHeld = false;
    bool endStarted = false;

private:
    pravix::Routine StealthRoutine();
};
} // namespace Game
