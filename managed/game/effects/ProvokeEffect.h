#pragma once
#include <cstdint>

#include "managed/engine/GameObject.h"
#include "managed/game/effects/TextedEffect.h"

namespace Game
{
class ThreatEntry;

// Draws its unit's own computer logic to the provoker while it lasts.
class ProvokeEffect : public TextedEffect<ProvokeEffect, EffectTextFamily::kB>
{
    PRAVIX_OBJECT_THROUGH(ProvokeEffect, UnitEffectBase, TextedEffect)
public:
    ProvokeEffect() = default;

    static constexpr pravix::TextConstant<"provoke"> TextId{};
    static constexpr pravix::TextConstant<"icon_provoke"> IconName{};
    static constexpr pravix::TextConstant<"provoke_member"> MemberStem{};
    static constexpr pravix::TextConstant<"provoke_unit"> UnitStem{};
    static constexpr pravix::TextConstant<"provoke_aura"> AuraName{};
    static constexpr float kThreat = 1.0f;

    PRAVIX_MESSAGE(void, Start) override;
    pravix::Routine EndRoutine() override;
    pravix::String* GetDescription() override;

    PRAVIX_FIELD(provoker, pravix::kFieldPublic, pravix::Ref<GridUnit>);
    pravix::Ref<TessalyEngine::GameObject> aura;
    // Whether the start found an entry to raise.
    bool raised = false;

private:
    ThreatEntry* ProvokerEntry();
};
} // namespace Game
