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

    pravix::Ref<pravix::String> iconSprite;
    float waitAfterHit = 0;
    pravix::Ref<pravix::String> animationSuffix;
    pravix::Ref<pravix::String> overlayPart;
    // 0 or less: the hit comes when the animation ends.
    int32_t hitFrame = 0;
    int32_t cooldownLength = 0;
    int32_t cooldownLeft = 0;
    float MinFactor = 0;
    float MaxFactor = 0;
    float PercentValue = 0;
    float DefenceBonus = 0;
    bool finisher = false;
    int32_t heal = 0;
    bool clearsModifiers = false;
    int32_t shieldTurns = 0;
    int32_t cooldownShiftFlat = 0;
    int32_t cooldownShiftPerCombo = 0;
    bool showsOverlay = false;
    pravix::Ref<TessalyEngine::GameObject> hitEffect;
    int32_t effectLifetime = 0;
    bool lingeringEffect = false;
    pravix::Ref<pravix::String> launchSound;
    pravix::Ref<pravix::String> hitSound;
    bool extraStep = false;
    int32_t UseCount = 1;
};
} // namespace Game
