#pragma once
#include <cstdint>

#include "managed/engine/GameObject.h"
#include "managed/game/effects/TextedEffect.h"

namespace Game
{
// Lowers its unit's evasion by evasionFactor and its counter chance by counterFactor while it lasts.
class SapEffect : public TextedEffect<SapEffect, EffectTextFamily::kB>
{
    PRAVIX_OBJECT_THROUGH(SapEffect, UnitEffectBase, TextedEffect)
public:
    SapEffect() = default;

    static constexpr pravix::TextConstant<"sap"> TextId{};
    static constexpr pravix::TextConstant<"icon_sap"> IconName{};

    PRAVIX_MESSAGE(void, Start) override;
    pravix::Routine EndRoutine() override;
    pravix::String* GetDescription() override;

    PRAVIX_FIELD(evasionFactor, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(counterFactor, pravix::kFieldPublic, float) = 0;
    // What the start took off, given back by the end.
    float evasionRemoved = 0;
    float counterRemoved = 0;
    pravix::Ref<TessalyEngine::GameObject> visual;

private:
    pravix::Routine ShowRoutine();
};
} // namespace Game
