#include "managed/game/effects/TaggedUnitBlastEffect.h"

#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/effects/EffectBlast.h"
#include "managed/game/effects/EffectTexts.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(TaggedUnitBlastEffect, Game::UnitEffectBase) {}

namespace Game
{
pravix::Routine TaggedUnitBlastEffect::EndRoutine()
{
    if (taggedUnits == nullptr)
        taggedUnits = pravix::NewObject<pravix::List<pravix::Ref<GridUnit>>>();
    co_yield MakeTaggedBlastRoutine(this, BlastSettings{Tag(), healFraction, 0, true}, taggedUnits);
    if (TessalyEngine::Object::IsAlive(this))
        TessalyEngine::Object::DestroyImmediate(this);
}

pravix::String* TaggedUnitBlastEffect::GetName()
{
    return EffectTexts::Name(EffectTextFamily::kA, TextId());
}

pravix::String* TaggedUnitBlastEffect::GetDescription()
{
    return EffectTexts::Description(EffectTextFamily::kA, TextId());
}
} // namespace Game
