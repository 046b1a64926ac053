#include "managed/game/battle/EffectStrengthTween.h"

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Collections.h"
#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/filters/TvFilterArcade.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/tween/TweenText.h"

GAME_CLASS(EffectStrengthTween, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void EffectStrengthTween::Start()
{
    target = GetComponent<TvFilterArcade>();
    if (TvFilterArcade::filtersOff || target == nullptr)
        return;
    target->SetStrength(from);
    auto* elements = pravix::Array<pravix::Ref<pravix::Object>>::New(14);
    pravix::Ref<pravix::Object>* e = elements->Data();
    e[0] = TweenText::From();
    e[1] = pravix::BoxValue(from);
    e[2] = TweenText::To();
    e[3] = pravix::BoxValue(to);
    e[4] = TweenText::Duration();
    e[5] = pravix::BoxValue(time);
    e[6] = TweenText::Delay();
    e[7] = pravix::BoxValue(delay);
    e[8] = TweenText::EaseCode();
    e[9] = pravix::BoxValue(easeType);
    e[10] = TweenText::OnUpdate();
    e[11] = UpdateMethod();
    e[12] = TweenText::OnComplete();
    e[13] = CompleteMethod();
    TweenEngine::TweenValue(GetGameObject(), TweenEngine::MakeArgs(elements));
}

void EffectStrengthTween::ApplyStrength(float value)
{
    target->SetStrength(value);
}

void EffectStrengthTween::SwitchFilterOff()
{
    target->SetEnabled(false);
}
} // namespace Game
