#pragma once
#include "managed/game/effects/EffectTexts.h"
#include "managed/game/state/UnitEffectBase.h"

namespace Game
{
// An effect named and described by Self's TextId in one family of the effects' table, and shown by Self's
// IconName where it has one. The description is the text with the number of the field Self's DescribedNumber
// points to, or as it stands without one, unless Self fills in its numbers itself. No managed class of its own:
// each effect's managed base stays UnitEffectBase.
template <class Self, EffectTextFamily family> class TextedEffect : public UnitEffectBase
{
public:
    TextedEffect() = default;
    explicit TextedEffect(pravix::NoInitTag tag) : UnitEffectBase(tag) {}

    pravix::String* GetName() override { return EffectTexts::Name(family, Self::TextId()); }
    pravix::String* GetDescription() override
    {
        if constexpr (requires { Self::DescribedNumber; })
            return EffectTexts::Description(family, Self::TextId(),
                                            EffectTexts::Number(static_cast<Self&>(*this).*Self::DescribedNumber));
        else
            return EffectTexts::Description(family, Self::TextId());
    }
    pravix::String* GetIconName() override
    {
        if constexpr (requires { Self::IconName(); })
            return Self::IconName();
        else
            return UnitEffectBase::GetIconName();
    }
};
} // namespace Game
