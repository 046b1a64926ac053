#include "managed/game/effects/PermanentMarkerBEffect.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/effects/EffectTexts.h"

GAME_CLASS(PermanentMarkerBEffect, Game::UnitEffectBase) {}

namespace Game
{
void PermanentMarkerBEffect::Start()
{
    UnitEffectBase::Start();
    countsDown = false;
}

pravix::Routine PermanentMarkerBEffect::EndRoutine()
{
    TessalyEngine::Object::DestroyImmediate(this);
    co_return;
}

pravix::String* PermanentMarkerBEffect::GetName()
{
    return EffectTexts::Name(EffectTextFamily::kA, TextId());
}

pravix::String* PermanentMarkerBEffect::GetDescription()
{
    return EffectTexts::Description(EffectTextFamily::kA, TextId());
}
} // namespace Game
