#include "managed/game/state/UnitEffectBase.h"

#include "Platform/Pravix/Guid.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/BattleRecord.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(UnitEffectBase, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using TessalyEngine::Object;

void UnitEffectBase::Start()
{
    effectId = pravix::Guid::NewGuid().ToString()->Substring(0, kIdLength);
    unit = GetComponent<GridUnit>();
    BattleRecord::EffectOn(this);
    recorded = true;
}

bool UnitEffectBase::StartOnUnit()
{
    UnitEffectBase::Start();
    if (unit != nullptr)
        return true;
    StartCoroutine(EndRoutine().Get());
    return false;
}

void UnitEffectBase::OnDestroy()
{
    if (recorded)
        BattleRecord::EffectOff(this);
}

pravix::Routine UnitEffectBase::RunTurn()
{
    if (countsDown)
        turnsLeft -= 1;
    // A destroyed effect can run nothing of its own: its coroutines would stop with it.
    if (!Object::IsAlive(this))
        co_return;
    if (turnsLeft > 0)
        co_yield StartCoroutine(TurnRoutine().Get());
    else
        co_yield StartCoroutine(EndRoutine().Get());
}

pravix::Routine UnitEffectBase::TurnRoutine()
{
    co_return;
}

pravix::Routine UnitEffectBase::EndRoutine()
{
    if (Object::IsAlive(this))
        Object::DestroyImmediate(this);
    co_return;
}
} // namespace Game
