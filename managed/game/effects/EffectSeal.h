#pragma once

#include "Platform/Pravix/Coroutine.h"
#include "managed/game/state/GameContentLists.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/UnitEffectBase.h"

namespace Game
{
// The name text of the marked unit that bears the seals.
inline constexpr pravix::TextConstant<"SealBearer"> SealBearerNameText{};

// The first marked unit whose object is named as the seal bearer, or none.
GridUnit* FindSealBearer();

// Ends the bearer's Partner effect as a coroutine of the seal and waits for it; nothing without a bearer or
// without the partner on it.
template <class Partner> pravix::Routine MakeSealPartnerEndRoutine(UnitEffectBase* sealArgument)
{
    pravix::Ref<UnitEffectBase> seal = sealArgument;
    pravix::Ref<GridUnit> bearer = FindSealBearer();
    if (bearer == nullptr)
        co_return;
    pravix::Ref<Partner> partner = bearer->template GetComponent<Partner>();
    if (TessalyEngine::Object::IsAlive(partner))
        co_yield seal->StartCoroutine(partner->EndRoutine().Get());
}
} // namespace Game
