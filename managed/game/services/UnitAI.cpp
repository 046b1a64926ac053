#include "managed/game/services/UnitAI.h"

#include "Platform/Pravix/Heap.h"
#include "managed/game/actions/ActionScriptBase.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(ThreatEntry, pravix::Object)
{
    c.Field("memberId", &Game::ThreatEntry::memberId);
    c.Field("weight", &Game::ThreatEntry::weight);
    c.Field("score", &Game::ThreatEntry::score);
    c.Field("unit", &Game::ThreatEntry::unit);
}

GAME_CLASS(AiActionWeight, pravix::Object)
{
    c.Field("action", &Game::AiActionWeight::action);
    c.Field("weight", &Game::AiActionWeight::weight);
}

GAME_CLASS(UnitAI, TessalyEngine::PravixBehaviour)
{
    c.Field("usePreferredAction", &Game::UnitAI::usePreferredAction);
}

namespace Game
{
UnitAI::UnitAI()
    : threats(pravix::NewObject<pravix::List<pravix::Ref<ThreatEntry>>>()),
      extraWeights(pravix::NewObject<pravix::List<pravix::Ref<AiActionWeight>>>())
{
}

ThreatEntry* UnitAI::FindThreatEntry(GridUnit* target)
{
    for (int32_t i = 0; i < threats->Count(); i++)
        if ((*threats)[i]->unit.Get() == target)
            return (*threats)[i];
    return nullptr;
}
} // namespace Game
