#pragma once
#include <cstdint>

#include "managed/engine/GameObject.h"
#include "managed/game/effects/SkipTurnEffect.h"
#include "managed/game/state/UnitEffectBase.h"

namespace Game
{
class SpriteView;

// Takes its unit's evasion and counter chance while it lasts; a unit carrying flag 0 also loses its critical
// chance, any other its turns.
class StunEffect : public UnitEffectBase
{
    PRAVIX_OBJECT(StunEffect, UnitEffectBase)
public:
    StunEffect() = default;

    static constexpr pravix::TextConstant<"stun"> TextId{};
    // The stem while the unit loses its turns, and the one while it keeps them.
    static constexpr pravix::TextConstant<"stun_heavy"> HeavyStem{};
    static constexpr pravix::TextConstant<"stun_light"> LightStem{};
    static constexpr pravix::TextConstant<"stun_light"> LightVisualName{};
    static constexpr pravix::TextConstant<"stun_heavy"> HeavyVisualName{};
    static constexpr pravix::TextConstant<"stunned"> LoopName{};
    static constexpr pravix::TextConstant<"charm"> SoundName{};

    PRAVIX_MESSAGE(void, Start) override;
    // Keeps the stunned look on a party unit that loses its turns, whatever replaced it.
    PRAVIX_MESSAGE(void, Update);
    pravix::Routine EndRoutine() override;
    pravix::String* GetName() override;
    pravix::String* GetDescription() override;
    pravix::String* GetIconName() override
    {
        return leaveTurnFlags ? pravix::Literal<"icon_stun">() : SkipTurnEffect::IconName();
    }

    PRAVIX_FIELD(descriptionValue, pravix::kFieldPublic, float) = 0.3f;
    // What the start took off, given back by the end.
    float critRemoved = 0;
    float evasionRemoved = 0;
    float counterRemoved = 0;
    pravix::Ref<TessalyEngine::GameObject> visual;
    pravix::Ref<SpriteView> cachedView;

private:
    pravix::Routine ShowRoutine();
};
} // namespace Game
