#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// One skill the duel fighter can choose: its look, its timing, its damage range and its side effects.
class FighterPart : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(FighterPart, TessalyEngine::PravixBehaviour)
public:
    FighterPart();

    // The localised text under the object's name.
    pravix::String* GetDisplayName();
    // The localised description with the damage, the hit-chance bonus, the defence, the heal and the
    // cooldown in its placeholders {0} to {4}, reckoned with the profile's fighter.
    pravix::String* BuildDescription();
    // The profile fighter's attack times a random factor in the damage range, to the nearest integer;
    // 0 for a range that adds up to nothing.
    static int32_t RollDamage(FighterPart* part);

    PRAVIX_FIELD(iconSprite, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(waitAfterHit, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(animationSuffix, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(overlayPart, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    // 0 or less: the hit comes when the animation ends.
    PRAVIX_FIELD(hitFrame, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(cooldownLength, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(cooldownLeft, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(MinFactor, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(MaxFactor, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(PercentValue, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(DefenceBonus, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(finisher, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(heal, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(clearsModifiers, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(shieldTurns, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(cooldownShiftFlat, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(cooldownShiftPerCombo, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(showsOverlay, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(hitEffect, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(effectLifetime, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(lingeringEffect, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(launchSound, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(hitSound, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(extraStep, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(UseCount, pravix::kFieldPublic, int32_t) = 1;
};
} // namespace Game
