#pragma once
#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/String.h"
#include "managed/game/effects/EffectTexts.h"
#include "managed/game/state/UnitEffectBase.h"

namespace Game
{
// What the linked seals share: the seal's icon, the name and description of Self's text id, and the end, which
// ends Self's partner effect (by the effect roles) and then the seal. No managed class of its own: each seal's
// managed base stays UnitEffectBase.
template <class Self> class LinkedSealEffect : public UnitEffectBase
{
public:
    LinkedSealEffect() = default;
    explicit LinkedSealEffect(pravix::NoInitTag tag) : UnitEffectBase(tag) {}

    pravix::String* GetName() override { return EffectTexts::Name(EffectTextFamily::kA, Self::TextId()); }
    pravix::String* GetDescription() override { return EffectTexts::Description(EffectTextFamily::kA, Self::TextId()); }
    pravix::String* GetIconName() override { return pravix::Literal<"icon_seal">(); }
    pravix::Routine EndRoutine() override;
};
} // namespace Game
