#include "managed/game/effects/TaggedUnitBlast.h"

#include "Platform/Pravix/Heap.h"
#include "managed/game/effects/EffectTexts.h"
#include "managed/game/effects/ScaledTaggedUnitBlastEffect.h"
#include "managed/game/effects/TaggedUnitBlastEffect.h"
#include "managed/game/state/GridUnit.h"

namespace Game
{
template <class Self> pravix::Routine TaggedUnitBlast<Self>::EndRoutine()
{
    if (Me().taggedUnits == nullptr)
        Me().taggedUnits = pravix::NewObject<pravix::List<pravix::Ref<GridUnit>>>();
    co_yield MakeTaggedBlastRoutine(this, Me().Blast(), Me().taggedUnits);
    if (TessalyEngine::Object::IsAlive(this))
        TessalyEngine::Object::DestroyImmediate(this);
}

template <class Self> pravix::String* TaggedUnitBlast<Self>::GetName()
{
    return EffectTexts::Name(EffectTextFamily::kA, Self::TextId());
}

template <class Self> pravix::String* TaggedUnitBlast<Self>::GetDescription()
{
    return EffectTexts::Description(EffectTextFamily::kA, Self::TextId());
}

template class TaggedUnitBlast<ScaledTaggedUnitBlastEffect>;
template class TaggedUnitBlast<TaggedUnitBlastEffect>;
} // namespace Game
