#pragma once
#include <cstdint>

#include "managed/engine/GameObject.h"
#include "managed/engine/Vector2.h"
#include "managed/game/effects/EmpowerEffect.h"
#include "managed/game/effects/TextedEffect.h"

namespace Game
{
// Its party unit acts for the computer's side once in every turn cycle: its step in the party's part moves it to
// the computer's, where it strikes the target cell nearest it and is back on the party's side. It loses its own
// turns meanwhile.
class CharmEffect : public TextedEffect<CharmEffect, EffectTextFamily::kB>
{
    PRAVIX_OBJECT_THROUGH(CharmEffect, UnitEffectBase, TextedEffect)
public:
    CharmEffect() = default;

    static constexpr pravix::TextConstant<"charm"> TextId{};
    static constexpr pravix::TextConstant<"charm_aura"> AuraName{};
    static constexpr pravix::TextConstant<"charm"> SoundName{};
    // How much less each computer unit is drawn to the unit after it acted for them.
    static constexpr float kThreat = 2.0f;

    PRAVIX_MESSAGE(void, Start) override;
    pravix::Routine TurnRoutine() override;
    pravix::Routine EndRoutine() override;
    pravix::String* GetIconName() override { return EmpowerEffect::IconName(); }

    pravix::Ref<TessalyEngine::GameObject> aura;
    TessalyEngine::Vector2 bestCell;
    float bestDistance = 0;
    pravix::Ref<GridUnit> attacked;
    float savedCounter = 0;
    // The threat its acts took off and the end gives back.
    float threatTaken = 0;

private:
    pravix::Routine ActRoutine();
};
} // namespace Game
