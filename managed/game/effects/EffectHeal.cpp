#include "managed/game/effects/EffectHeal.h"

#include "Platform/Pravix/Heap.h"
#include "managed/game/services/Truncation.h"
#include "managed/game/state/ActionPayload.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"

namespace Game
{
pravix::Routine MakeFractionHealRoutine(GridUnit* source, GridUnit* target, float fraction)
{
    const int32_t amount = TruncateToInt(static_cast<float>(-target->GetInfo()->maxHealth) * fraction);
    return MakeEffectHitRoutine(source, target->GetInfo(), amount);
}

pravix::Routine MakeEffectHitRoutine(GridUnit* sourceArgument, ActionResolver* targetArgument, int32_t amount,
                                     bool showNumber)
{
    pravix::Ref<GridUnit> source = sourceArgument;
    pravix::Ref<ActionResolver> target = targetArgument;
    ActionPayload* payload = pravix::NewObject<ActionPayload>(amount, source, false, nullptr);
    co_yield source->StartCoroutine(target->Run(payload, showNumber, true, true).Get());
}
} // namespace Game
