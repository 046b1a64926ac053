#pragma once
#include "Platform/Pravix/String.h"
#include "managed/game/effects/EffectTexts.h"
#include "managed/game/state/UnitEffectBase.h"

namespace Game
{
// What the linked seals share: the seal's icon, and the name and description of Self's text id. Each seal's
// end routine, which ends its own partner, stays its own. No managed class of its own: each seal's managed
// base stays UnitEffectBase.
template <class Self> class LinkedSealEffect : public UnitEffectBase
{
public:
    LinkedSealEffect() = default;
    explicit LinkedSealEffect(pravix::NoInitTag tag) : UnitEffectBase(tag) {}

    pravix::String* GetName() override { return EffectTexts::Name(EffectTextFamily::kA, Self::TextId()); }
    pravix::String* GetDescription() override { return EffectTexts::Description(EffectTextFamily::kA, Self::TextId()); }
    pravix::String* GetIconName() override { return pravix::Literal<"icon_seal">(); }
};
} // namespace Game
