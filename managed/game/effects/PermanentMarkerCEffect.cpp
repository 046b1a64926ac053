#include "managed/game/effects/PermanentMarkerCEffect.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/effects/EffectTexts.h"

GAME_CLASS(PermanentMarkerCEffect, Game::UnitEffectBase) {}

namespace Game
{
void PermanentMarkerCEffect::Start()
{
    UnitEffectBase::Start();
    countsDown = false;
}

pravix::Routine PermanentMarkerCEffect::EndRoutine()
{
    TessalyEngine::Object::DestroyImmediate(this);
    co_return;
}

pravix::String* PermanentMarkerCEffect::GetName()
{
    return EffectTexts::Name(EffectTextFamily::kA, TextId());
}

pravix::String* PermanentMarkerCEffect::GetDescription()
{
    return EffectTexts::Description(EffectTextFamily::kA, TextId());
}
} // namespace Game
