#include "managed/game/actions/HealingOrbAction.h"

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/Color.h"
#include "managed/engine/Quaternion.h"
#include "managed/engine/Random.h"
#include "managed/engine/Resources.h"
#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/ReversalComponent.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/GameGenerics.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/UnitAI.h"
#include "managed/game/uitoolkit/tweens/KiteTweenPosition.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

GAME_CLASS(HealingOrbAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using TessalyEngine::Vector3;
} // namespace

pravix::Routine HealingOrbAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield ActionSteps::FacingReaction(this, kReactionId);
    pravix::Ref<ActionResolver> target = ActionSteps::LookUpTarget(this);
    ActionSteps::Animation(this, CastAnimation(), true);
    ActionSteps::Sound(CastSound(), 0.7f, 1.0f, 0);
    TessalyEngine::Transform* at = target->GetTransform();
    const Vector3 targetPosition = at->GetPosition();
    TessalyEngine::Object* clone = TessalyEngine::Object::Instantiate(TessalyEngine::Resources::Load(OrbPath()),
                                                                      Vector3(targetPosition.x, kOrbHeight, 0),
                                                                      TessalyEngine::Quaternion::FromEuler(0, 0, 0));
    pravix::Ref<TessalyEngine::GameObject> orb = pravix::As<TessalyEngine::GameObject>(clone);
    if (orb == nullptr)
        pravix::Throw(pravix::NewObject<pravix::InvalidCastException>());
    KiteWidget* widget = orb->GetComponent<KiteWidget>();
    orb->GetTransform()->SetParent(at->GetParent(), true);
    const int32_t depth = ActionResolver::GetUnitDepth(target->GetComponent<GridUnit>()) + 1;
    widget->SetDepth(depth);
    widget->MakePixelPerfect();
    pravix::Ref<KiteTweenPosition> tween = orb->AddComponent<KiteTweenPosition>();
    tween->worldSpace = true;
    const Vector3 orbPosition = orb->GetTransform()->GetPosition();
    tween->from = orbPosition;
    tween->to = Vector3(orbPosition.x, targetPosition.y + 0.2f, 0);
    tween->duration = 1.2f;
    tween->method = KiteTweenBase::kBounceIn;
    tween->PlayForward();
    co_yield ActionSteps::WaitForNamedFrame(this, BurstFrame());
    const Vector3 dropped = orb->GetTransform()->GetPosition();
    TessalyEngine::GameObject* burst = EffectSpawner::Instance()->SpawnSpriteEffect(
        BurstEffect(), depth, at->GetParent(), false, ActionSteps::kFramesPerSecond, KitePivot::kCenter, nullptr,
        dropped.x, dropped.y - 0.065f, 0, 1.0f, true);
    if (KiteWidget* burstWidget = burst != nullptr ? burst->GetComponent<KiteWidget>() : nullptr)
        burstWidget->SetColor(TessalyEngine::Color(0.9f, 0.9f, 0.05f, 0.4f));
    pravix::Ref<ReversalComponent> reversal = pravix::Ref<GridUnit>(owner)->GetComponent<ReversalComponent>();
    if (reversal != nullptr)
    {
        ActionSteps::HurtEffectAt(target);
        co_yield ActionSteps::Strike(this, target, TessalyEngine::Random::Range(reversal->lowerA, reversal->upperA),
                                     this);
    }
    else
    {
        SupportSteps::Sparkle(target, HealSequence(), 0.027f);
        co_yield SupportSteps::Resolve(this, target, SupportSteps::HealAmount(target, healFraction));
    }
    co_yield ActionSteps::WaitForEnd(this);
    co_yield ActionSteps::WaitSeconds(0.5f);
    tween->duration = 0.5f;
    tween->method = KiteTweenBase::kEaseOut;
    tween->PlayReverse();
    TessalyEngine::Object::Destroy(orb, 2.0f);
    co_yield ActionSteps::WaitSeconds(0.5f);
}
} // namespace Game
