#include <cstdio>

#include "managed/engine/GameObject.h"
#include "managed/engine/Quaternion.h"
#include "managed/engine/Random.h"
#include "managed/engine/Resources.h"
#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/state/ActionPayload.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"

namespace Game
{
using TessalyEngine::Object;
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;

namespace
{
// The throw animation's frames the flight keys on, by the name after the animation's own: "01" to "09".
pravix::String* ThrowFrame(int32_t index)
{
    char name[8];
    std::snprintf(name, sizeof name, "%02d", index);
    return pravix::Str(name);
}

void Move(TessalyEngine::Transform* at, float dx, float dy)
{
    const Vector3 local = at->GetLocalPosition();
    at->SetLocalPosition(Vector3(local.x + dx, local.y + dy, local.z));
}
} // namespace

bool ActionScriptBase::RollDisplayDodge(ActionResolver* target, int32_t chain)
{
    float evasion = target->evasion;
    for (int32_t step = 0; step < chain; step++)
        evasion *= kChainEvasionFactor;
    if (chain >= kChainWithoutEvasion)
        evasion = 0;
    return canBeDodged && TessalyEngine::Random::Range(0.0f, 1.0f) < evasion;
}

TessalyEngine::GameObject* ActionScriptBase::SpawnWeaponSprite(GridUnit* attacker)
{
    const Vector3 from = attacker->body->GetPosition();
    auto* clone = Object::Instantiate(TessalyEngine::Resources::Load(ProjectilePath()), Vector3(from.x, from.y, 0),
                                      TessalyEngine::Quaternion::FromEuler(0, 0, 0));
    auto* spawned = pravix::As<TessalyEngine::GameObject>(clone);
    KiteSprite* sprite = spawned->GetComponent<KiteSprite>();
    const bool ownItem = attacker == owner.Get() && Object::IsAlive(sourceItem);
    sprite->SetSpriteName(ownItem ? sourceItem->iconName.Get() : DefaultProjectileSprite());
    spawned->GetTransform()->SetParent(attacker->GetTransform()->GetParent(), true);
    if (Object::IsAlive(attacker->member))
        sprite->SetColor(attacker->member->GetDisplayColor());
    sprite->SetDepth(attacker->view->GetTopDepth() - 1);
    return spawned;
}

pravix::Routine ActionScriptBase::MakeRangedAttackDisplayRoutine(GridUnit* attackerArgument, int32_t damage,
                                                                 int32_t displayOnly, int32_t chain, UnitList* list,
                                                                 float x, float y)
{
    pravix::Ref<GridUnit> attacker = attackerArgument;
    pravix::Ref<UnitList> credited = list;
    const float facing = attacker->body->GetLocalScale().x;
    GridUnit::FaceTowardCell(attacker, x, y);
    pravix::Ref<ActionResolver> target = GridBoard::Instance()->cells->Get(Vector2(x, y))->GetOccupantInfo();
    const bool missed = RollDisplayDodge(target, chain);
    const bool hardHit = TessalyEngine::Random::Range(0.0f, 1.0f) <= attacker->rateA && chain == 0;
    if (hardHit)
    {
        damage *= 2;
        co_yield MakeZoomPauseRoutine(kCriticalZoom, kCriticalPause);
    }

    pravix::Ref<SpriteView> view = attacker->view;
    StartCoroutine(view->MakeEffectRoutine(ThrowAnimation(), false, ActionSteps::kFramesPerSecond, true).Get());
    ActionSteps::NumberedVoice(ThrowSoundPrefix(), 4, 0.4f, 1.0f, 0.18f);
    ActionSteps::Sound(FlightSound(), 0.6f, 1.0f, 0.92f);
    int32_t frame = 1;
    co_yield StartCoroutine(view->MakeNameWaitRoutine(ThrowFrame(frame++)).Get());

    pravix::Ref<TessalyEngine::GameObject> projectile = SpawnWeaponSprite(attacker);
    TessalyEngine::Transform* flying = projectile->GetTransform();

    Move(flying, -9 * facing, 18);
    flying->RotateLocal(Vector3(0, 0, 90 * facing));
    flying->SetLocalScale(Vector3(facing, 1, 0));
    co_yield StartCoroutine(view->MakeNameWaitRoutine(ThrowFrame(frame++)).Get());
    Move(flying, 20 * facing, 0);
    flying->RotateLocal(Vector3(0, 0, -90 * facing));
    co_yield StartCoroutine(view->MakeNameWaitRoutine(ThrowFrame(frame++)).Get());
    for (int32_t bob = 0; bob < 6; bob++)
    {
        Move(flying, 0, bob % 2 == 0 ? 1.0f : -1.0f);
        co_yield StartCoroutine(view->MakeNameWaitRoutine(ThrowFrame(frame++)).Get());
    }
    Move(flying, -5 * facing, -1);

    if (missed)
    {
        co_yield StartCoroutine(target->MakeHitNudgeRoutine().Get());
        charge = chargeCost;
    }
    else
    {
        ActionSteps::HurtEffectAt(target);
        if (displayOnly == 0)
        {
            auto* payload = pravix::NewObject<ActionPayload>(damage, attacker.Get(), true, credited.Get());
            co_yield attacker->StartCoroutine(target->Run(payload, true, true, true).Get());
            if (hardHit)
                co_yield MakeZoomPauseRoutine(kAfterCriticalZoom, kAfterCriticalPause);
            if (chain == 0)
                co_yield StartCoroutine(MakeKnockbackRoutine(target, hardHit ? 2 : 1).Get());
        }
    }
    Object::Destroy(projectile);
}

pravix::Routine ActionScriptBase::MakeMeleeAttackDisplayRoutine(GridUnit* attackerArgument, int32_t damage,
                                                                int32_t displayOnly, int32_t chain, UnitList* list,
                                                                float x, float y)
{
    pravix::Ref<GridUnit> attacker = attackerArgument;
    pravix::Ref<UnitList> credited = list;
    const float facing = attacker->body->GetLocalScale().x;
    GridUnit::FaceTowardCell(attacker, x, y);
    ActionSteps::NumberedVoice(SwingSoundPrefix(), 4, 0.4f, 1.0f, 0.18f);
    ActionSteps::Sound(StrikeSound(), 0.6f, 1.0f, 1.13f);
    pravix::Ref<ActionResolver> target = GridBoard::Instance()->cells->Get(Vector2(x, y))->GetOccupantInfo();
    pravix::Ref<GridUnit> struck = target->GetComponent<GridUnit>();
    const bool missed = RollDisplayDodge(target, chain);
    bool hardHit = TessalyEngine::Random::Range(0.0f, 1.0f) <= attacker->rateA;
    bool answered = false;
    if (Object::IsAlive(struck) && Object::IsAlive(struck->view))
        answered = canBeCountered && TessalyEngine::Random::Range(0.0f, 1.0f) < struck->rateB;
    if (chain > 0)
        hardHit = false;
    if (hardHit)
    {
        damage *= 2;
        co_yield MakeZoomPauseRoutine(kCriticalZoom, kCriticalPause);
    }

    pravix::Ref<SpriteView> view = attacker->view;
    StartCoroutine(view->MakeEffectRoutine(SwingAnimation(), false, ActionSteps::kFramesPerSecond, true).Get());
    co_yield StartCoroutine(view->MakeNameWaitRoutine(ThrowFrame(1)).Get());
    pravix::Ref<TessalyEngine::GameObject> weapon = SpawnWeaponSprite(attacker);
    Move(weapon->GetTransform(), -13 * facing, 18);
    weapon->GetTransform()->SetLocalScale(Vector3(-facing, 1, 0));
    co_yield StartCoroutine(view->MakeNameWaitRoutine(ThrowFrame(2)).Get());
    Move(weapon->GetTransform(), 0, -1);
    co_yield StartCoroutine(view->MakeNameWaitRoutine(ThrowFrame(3)).Get());
    Object::Destroy(weapon);

    if (missed)
    {
        co_yield StartCoroutine(target->MakeHitNudgeRoutine().Get());
        charge = chargeCost;
        if (Object::IsAlive(struck) && answered && !attacker->countering)
            co_yield StartCoroutine(struck->MakeCounterRoutine(attacker).Get());
    }
    else
    {
        ActionSteps::HurtEffectAt(target);
        if (displayOnly == 0)
        {
            auto* payload = pravix::NewObject<ActionPayload>(damage, attacker.Get(), false, credited.Get());
            co_yield attacker->StartCoroutine(target->Run(payload, true, true, true).Get());
            if (hardHit)
                co_yield MakeZoomPauseRoutine(kAfterCriticalZoom, kAfterCriticalPause);
            if (!answered && chain == 0)
                co_yield StartCoroutine(MakeKnockbackRoutine(target, hardHit ? 2 : 1).Get());
            else if (Object::IsAlive(struck) && target->health >= 1 && !attacker->countering)
                co_yield StartCoroutine(struck->MakeCounterRoutine(attacker).Get());
        }
    }
    co_yield StartCoroutine(view->MakeAnimationRoutine().Get());
}
} // namespace Game
