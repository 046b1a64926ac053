#include "managed/game/effects/ScaledTaggedUnitBlastEffect.h"

#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/effects/EffectBlast.h"
#include "managed/game/effects/EffectTexts.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(ScaledTaggedUnitBlastEffect, Game::UnitEffectBase) {}

namespace Game
{
pravix::Routine ScaledTaggedUnitBlastEffect::EndRoutine()
{
    if (taggedUnits == nullptr)
        taggedUnits = pravix::NewObject<pravix::List<pravix::Ref<GridUnit>>>();
    co_yield MakeTaggedBlastRoutine(this, BlastSettings{Tag(), healFraction, damageFactor, false}, taggedUnits);
    if (TessalyEngine::Object::IsAlive(this))
        TessalyEngine::Object::DestroyImmediate(this);
}

pravix::String* ScaledTaggedUnitBlastEffect::GetName()
{
    return EffectTexts::Name(EffectTextFamily::kA, TextId());
}

pravix::String* ScaledTaggedUnitBlastEffect::GetDescription()
{
    return EffectTexts::Description(EffectTextFamily::kA, TextId());
}
} // namespace Game
