#include "managed/game/effects/StunEffect.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/effects/EffectShow.h"
#include "managed/game/effects/EffectTexts.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"

GAME_CLASS(StunEffect, Game::UnitEffectBase) {}

namespace Game
{
pravix::Routine StunEffect::ShowRoutine()
{
    co_yield EffectShow::Wait(0.37f);
    TessalyEngine::Vector3 at = EffectShow::CellPosition(unit);
    visual = EffectSpawner::Instance()->SpawnFrameSequence(
        leaveTurnFlags ? LightVisualName() : HeavyVisualName(), 3, ActionResolver::GetUnitDepth(unit) + 1,
        EffectShow::Model(unit), true, 10, KitePivot::kCenter, at.x, at.y + 0.048f, 0, 0);
    EffectShow::Sound(SoundName(), 0.13f);
}

void StunEffect::Update()
{
    if (cachedView == nullptr)
        cachedView = GetComponent<SpriteView>();
    if (!TessalyEngine::Object::IsAlive(unit) || unit->GetInfo() == nullptr || leaveTurnFlags)
        return;
    ActionResolver* info = unit->GetInfo();
    if (info->health <= 0 || info->group != 0 || !TessalyEngine::Object::IsAlive(cachedView) ||
        !TessalyEngine::Object::IsAlive(unit->view))
        return;
    if (unit->view->currentAnimation == nullptr || !(*unit->view->currentAnimation == *LoopName()))
        cachedView->StartCoroutine(cachedView->MakeEffectRoutine(LoopName(), true, 8, false).Get());
}

void StunEffect::Start()
{
    if (!StartOnUnit())
        return;
    ActionResolver* info = unit->GetInfo();
    if (info->health <= 0)
    {
        TessalyEngine::Object::Destroy(this);
        return;
    }
    counterRemoved = unit->rateB;
    evasionRemoved = info->evasion;
    unit->rateB = 0;
    info->evasion = 0;
    if (unit->effectFlags->Contains(0))
    {
        critRemoved = unit->rateA;
        unit->rateA = 0;
    }
    else
        leaveTurnFlags = false;
    StartCoroutine(ShowRoutine().Get());
}

pravix::Routine StunEffect::EndRoutine()
{
    if (TessalyEngine::Object::IsAlive(unit))
    {
        ActionResolver* info = unit->GetInfo();
        unit->rateB += counterRemoved;
        info->evasion += evasionRemoved;
        unit->rateA += critRemoved;
        leaveTurnFlags = true;
        if (info->health > 0 && TessalyEngine::Object::IsAlive(cachedView))
            cachedView->StartCoroutine(
                cachedView->MakeEffectRoutine(SpriteView::IdleName(), false, SpriteView::kIdleFramesPerSecond, true)
                    .Get());
    }
    counterRemoved = evasionRemoved = critRemoved = 0;
    EffectShow::Remove(visual);
    return UnitEffectBase::EndRoutine();
}

pravix::String* StunEffect::GetName()
{
    return EffectTexts::Name(EffectTextFamily::kB, leaveTurnFlags ? LightStem() : HeavyStem());
}

pravix::String* StunEffect::GetDescription()
{
    if (!leaveTurnFlags)
        return EffectTexts::Description(EffectTextFamily::kB, HeavyStem());
    return EffectTexts::Description(EffectTextFamily::kB, LightStem(), EffectTexts::Number(descriptionValue));
}
} // namespace Game
