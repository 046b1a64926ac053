#include "managed/game/effects/ProvokeEffect.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/effects/EffectShow.h"
#include "managed/game/effects/EffectTexts.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/UnitAI.h"

GAME_CLASS(ProvokeEffect, Game::UnitEffectBase) {}

namespace Game
{
ThreatEntry* ProvokeEffect::ProvokerEntry()
{
    UnitAI* ai = GetComponent<UnitAI>();
    return ai != nullptr ? ai->FindThreatEntry(provoker) : nullptr;
}

void ProvokeEffect::Start()
{
    UnitEffectBase::Start();
    if (provoker == nullptr)
    {
        TessalyEngine::Object::Destroy(this);
        return;
    }
    if (ThreatEntry* entry = ProvokerEntry())
    {
        entry->weight += kThreat;
        raised = true;
    }
    TessalyEngine::Vector3 at = EffectShow::CellPosition(unit);
    at.x -= 0.01f;
    at.y += 0.04f;
    aura = EffectShow::AtPoint(AuraName(), unit, at, EffectShow::Model(unit), true, 10);
}

pravix::Routine ProvokeEffect::EndRoutine()
{
    if (raised && TessalyEngine::Object::IsAlive(provoker))
        if (ThreatEntry* entry = ProvokerEntry())
            entry->weight -= kThreat;
    raised = false;
    EffectShow::Remove(aura);
    return UnitEffectBase::EndRoutine();
}

pravix::String* ProvokeEffect::GetDescription()
{
    if (provoker != nullptr && provoker->member != nullptr)
        return EffectTexts::Description(EffectTextFamily::kB, MemberStem(), provoker->member->GetName());
    return EffectTexts::Description(EffectTextFamily::kB, UnitStem(),
                                    EffectTexts::Number(provoker != nullptr ? provoker->memberId : 0));
}
} // namespace Game
