#include <string>

#include "Platform/Pravix/Number.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Quaternion.h"
#include "managed/engine/Random.h"
#include "managed/engine/Resources.h"
#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/BasicStrikeAction.h"
#include "managed/game/actions/LongPushMarker.h"
#include "managed/game/actions/TeamStrikeAction.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/state/ActionPayload.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/CameraController.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/MessageFeed.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"

namespace Game
{
namespace
{
using TessalyEngine::Object;
using TessalyEngine::Transform;
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;

float StrikeDraw()
{
    return TessalyEngine::Random::Range(0.0f, 1.0f);
}

ActionResolver* StrikeTarget(float x, float y)
{
    return Steps::OccupantAt(Vector2(x, y));
}

} // namespace

TessalyEngine::Coroutine* TeamStrikeAction::WaitFrame(TessalyEngine::PravixBehaviour* host, GridUnit* unit,
                                                      pravix::String* frame)
{
    Steps::Note([&] { return "frame " + Steps::NameOf(unit) + " " + frame->ToUTF8(); });
    return host->StartCoroutine(unit->view->MakeNameWaitRoutine(frame).Get());
}

ActionScriptBase* TeamStrikeAction::NamedAction(GridUnit* unit, pravix::String* text)
{
    for (int32_t i = 0; unit->actions.Get() != nullptr && i < unit->actions->Count(); i++)
    {
        ActionScriptBase* action = (*unit->actions)[i];
        if (Object::IsAlive(action) && action->GetGameObject()->GetName()->Contains(text))
            return action;
    }
    return nullptr;
}

TeamStrikeAction::Rolls TeamStrikeAction::RollStrike(GridUnit* unit, ActionResolver* target, int32_t supporterCount,
                                                     bool withCounter, bool aloneOnly, float criticalBonus)
{
    Rolls rolls;
    float evasion = target->evasion + (target->group == 1 ? Steps::DodgeBonus() : 0.0f);
    for (int32_t i = 0; i < supporterCount; i++)
        evasion *= kSupportEvasionFactor;
    if (supporterCount >= kFinisherSupporters)
        evasion = 0;
    rolls.evaded = canBeDodged && StrikeDraw() < evasion;
    if (aloneOnly)
        rolls.critical = supporterCount <= 0 && StrikeDraw() <= unit->rateA + criticalBonus;
    else
        rolls.critical = StrikeDraw() <= unit->rateA + criticalBonus;
    GridUnit* struck = target->GetComponent<GridUnit>();
    if (withCounter && Object::IsAlive(struck) && Object::IsAlive(struck->view))
    {
        const float chance = struck->rateB + (struck->GetGroup() == 1 ? Steps::CounterBonus() : 0.0f);
        rolls.countered = canBeCountered && StrikeDraw() < chance;
    }
    if (supporterCount >= 1)
        rolls.critical = false;
    Steps::Note(
        [&]
        {
            return "rolls " + Steps::NameOf(unit) + (rolls.evaded ? " evaded" : "") +
                   (rolls.critical ? " critical" : "") + (rolls.countered ? " countered" : "");
        });
    return rolls;
}

TeamStrikeAction::Swing TeamStrikeAction::OpenStrike(GridUnit* unit, int32_t amount, int32_t visualOnly,
                                                     int32_t supporterCount, UnitList* supporters, float x, float y,
                                                     bool withCounter, bool aloneOnly, float criticalBonus)
{
    GridUnit::FaceTowardCell(unit, x, y);
    ActionResolver* target = StrikeTarget(x, y);
    const Rolls rolls = RollStrike(unit, target, supporterCount, withCounter, aloneOnly, criticalBonus);
    const bool criticalPause = !rolls.evaded && rolls.critical;
    return Swing{.unit = unit,
                 .supporters = supporters,
                 .target = target,
                 .rolls = rolls,
                 .amount = criticalPause ? amount * 2 : amount,
                 .supporterCount = supporterCount,
                 .visualOnly = visualOnly != 0,
                 .withCounter = withCounter,
                 .criticalPause = criticalPause,
                 .x = x,
                 .y = y};
}

pravix::Routine TeamStrikeAction::MakeCriticalPauseRoutine(GridUnit* unit)
{
    if (CameraController* camera = CameraController::Instance())
        unit->StartCoroutine(camera->MakeZoomRoutine(kCriticalZoom).Get());
    co_yield Steps::WaitSeconds(kCriticalPause);
}

TessalyEngine::GameObject* TeamStrikeAction::SpawnItemSprite(GridUnit* unit)
{
    const Vector3 at = unit->GetTransform()->GetPosition();
    auto* sprite = pravix::As<TessalyEngine::GameObject>(
        Object::Instantiate(TessalyEngine::Resources::Load(ReactionMarkerPath()), Vector3(at.x, at.y, 0),
                            TessalyEngine::Quaternion::IdentityRotation()));
    KiteSprite* picture = sprite->GetComponent<KiteSprite>();
    if (Object::IsAlive(sourceItem))
        picture->SetSpriteName(sourceItem->iconName);
    sprite->GetTransform()->SetParent(unit->GetTransform()->GetParent(), true);
    if (Object::IsAlive(unit->member))
        sprite->GetComponentInChildren<KiteWidget>()->SetColor(unit->member->GetDisplayColor());
    picture->SetDepth(unit->view->GetTopDepth() - 1);
    return sprite;
}

void TeamStrikeAction::StartSwing(GridUnit* unit, bool onUnit)
{
    SpriteView* view = unit->view;
    pravix::Routine swing = view->MakeEffectRoutine(StrikeAnimation(), false, Steps::kFramesPerSecond, true);
    if (onUnit)
        unit->StartCoroutine(swing.Get());
    else
        StartCoroutine(swing.Get());
    Steps::NumberedVoice(VoicePrefix(), 4, 0.4f, 1.0f, 0.18f);
}

int32_t TeamStrikeAction::GrowAmount(GridUnit*, int32_t amount, float, float)
{
    return amount;
}

pravix::Routine TeamStrikeAction::MakeStrikeEndRoutine(Swing swing, bool countsForGoal, int32_t pushCells)
{
    GridUnit* unit = swing.unit;
    ActionResolver* target = swing.target;
    const Rolls rolls = swing.rolls;
    const bool withCounter = swing.withCounter;
    pravix::Ref<GridUnit> struck = target->GetComponent<GridUnit>();
    if (rolls.evaded)
    {
        co_yield Steps::Evade(this, target);
        charge = GetScaledValue();
        if (withCounter && Object::IsAlive(struck) && rolls.countered && !unit->countering)
        {
            Steps::Note([&] { return "counter by " + Steps::NameOf(struck); });
            co_yield StartCoroutine(struck->MakeCounterRoutine(unit).Get());
        }
        co_return;
    }
    Steps::Note([&] { return "hurt " + Steps::NameOf(target); });
    Steps::HurtEffectAt(target);
    if (swing.visualOnly)
        co_return;
    const int32_t amount = GrowAmount(unit, swing.amount, swing.x, swing.y);
    Steps::Note([&] { return "strike " + Steps::NameOf(target) + " " + std::to_string(amount); });
    auto* payload = pravix::NewObject<ActionPayload>(amount, unit, countsForGoal, swing.supporters.Get());
    co_yield unit->StartCoroutine(target->Run(payload, true, true, true).Get());
    if (rolls.critical)
    {
        if (CameraController* camera = CameraController::Instance())
            unit->StartCoroutine(camera->MakeZoomRoutine(kAfterCriticalZoom).Get());
        co_yield Steps::WaitSeconds(kAfterCriticalPause);
    }
    if (!rolls.countered && swing.supporterCount == 0)
        co_yield Steps::Knockback(this, target, pushCells);
    else if (withCounter && Object::IsAlive(struck) && target->health >= 1 && !unit->countering)
    {
        Steps::Note([&] { return "counter by " + Steps::NameOf(struck); });
        co_yield StartCoroutine(struck->MakeCounterRoutine(unit).Get());
    }
}
} // namespace Game
