#include "managed/game/effects/PermanentMarkerHEffect.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/effects/EffectTexts.h"

GAME_CLASS(PermanentMarkerHEffect, Game::UnitEffectBase) {}

namespace Game
{
void PermanentMarkerHEffect::Start()
{
    UnitEffectBase::Start();
    countsDown = false;
}

pravix::Routine PermanentMarkerHEffect::EndRoutine()
{
    TessalyEngine::Object::DestroyImmediate(this);
    co_return;
}

pravix::String* PermanentMarkerHEffect::GetName()
{
    return EffectTexts::Name(EffectTextFamily::kA, TextId());
}

pravix::String* PermanentMarkerHEffect::GetDescription()
{
    return EffectTexts::Description(EffectTextFamily::kA, TextId());
}
} // namespace Game
