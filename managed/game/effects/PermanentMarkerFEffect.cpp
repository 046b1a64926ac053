#include "managed/game/effects/PermanentMarkerFEffect.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/effects/EffectTexts.h"

GAME_CLASS(PermanentMarkerFEffect, Game::UnitEffectBase) {}

namespace Game
{
void PermanentMarkerFEffect::Start()
{
    UnitEffectBase::Start();
    countsDown = false;
}

pravix::Routine PermanentMarkerFEffect::EndRoutine()
{
    TessalyEngine::Object::DestroyImmediate(this);
    co_return;
}

pravix::String* PermanentMarkerFEffect::GetName()
{
    return EffectTexts::Name(EffectTextFamily::kA, TextId());
}

pravix::String* PermanentMarkerFEffect::GetDescription()
{
    return EffectTexts::Description(EffectTextFamily::kA, TextId());
}
} // namespace Game
