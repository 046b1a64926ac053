#include "managed/game/effects/PermanentMarkerEEffect.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/effects/EffectTexts.h"

GAME_CLASS(PermanentMarkerEEffect, Game::UnitEffectBase) {}

namespace Game
{
void PermanentMarkerEEffect::Start()
{
    UnitEffectBase::Start();
    countsDown = false;
}

pravix::Routine PermanentMarkerEEffect::EndRoutine()
{
    TessalyEngine::Object::DestroyImmediate(this);
    co_return;
}

pravix::String* PermanentMarkerEEffect::GetName()
{
    return EffectTexts::Name(EffectTextFamily::kA, TextId());
}

pravix::String* PermanentMarkerEEffect::GetDescription()
{
    return EffectTexts::Description(EffectTextFamily::kA, TextId());
}
} // namespace Game
