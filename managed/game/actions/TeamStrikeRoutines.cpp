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
#include "managed/game/actions/TeamStrikeActions.h"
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
using Steps = ActionSteps;
using TessalyEngine::Object;
using TessalyEngine::Transform;
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;
using UnitList = pravix::List<pravix::Ref<GridUnit>>;

float StrikeDraw()
{
    return TessalyEngine::Random::Range(0.0f, 1.0f);
}

// The strikes' frames, by the animation's frame names.
pravix::String* StrikeFrame(const char* name)
{
    return pravix::Str(name);
}

ActionResolver* StrikeTarget(float x, float y)
{
    return Steps::OccupantAt(Vector2(x, y));
}

// The unit's first action whose object name holds the text.
ActionScriptBase* RoutineNamedAction(GridUnit* unit, pravix::String* text)
{
    for (int32_t i = 0; unit->actions.Get() != nullptr && i < unit->actions->Count(); i++)
    {
        ActionScriptBase* action = (*unit->actions)[i];
        if (Object::IsAlive(action) && action->GetGameObject()->GetName()->Contains(text))
            return action;
    }
    return nullptr;
}

int32_t StrikePushCells(bool critical)
{
    return critical ? 2 : 1;
}
} // namespace

// A swung item sprite, placed by offsets from where it was spawned.
struct TeamStrikeAction::SwungSprite
{
    explicit SwungSprite(TessalyEngine::GameObject* spawned)
        : sprite(spawned), moved(spawned->GetTransform()),
          base(moved->GetLocalPosition().x, moved->GetLocalPosition().y)
    {
    }

    void Place(float dx, float dy) { moved->SetLocalPosition(Vector3(base.x + dx, base.y + dy, 0)); }

    pravix::Ref<TessalyEngine::GameObject> sprite;
    Transform* moved;
    Vector2 base;
};

TessalyEngine::Coroutine* TeamStrikeAction::WaitFrame(TessalyEngine::PravixBehaviour* host, GridUnit* unit,
                                                      pravix::String* frame)
{
    Steps::Note([&] { return "frame " + Steps::NameOf(unit) + " " + frame->ToUTF8(); });
    return host->StartCoroutine(unit->view->MakeNameWaitRoutine(frame).Get());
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

TeamStrikeAction::Opening TeamStrikeAction::OpenStrike(GridUnit* unit, float x, float y, int32_t supporterCount,
                                                       bool withCounter, bool aloneOnly, float criticalBonus,
                                                       int32_t& amount)
{
    GridUnit::FaceTowardCell(unit, x, y);
    Opening opening;
    opening.target = StrikeTarget(x, y);
    opening.rolls = RollStrike(unit, opening.target, supporterCount, withCounter, aloneOnly, criticalBonus);
    opening.criticalPause = !opening.rolls.evaded && opening.rolls.critical;
    if (opening.criticalPause)
        amount *= 2;
    return opening;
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

pravix::Routine TeamStrikeAction::MakeStrikeEndRoutine(GridUnit* unitArgument, ActionResolver* targetArgument,
                                                       int32_t amount, bool visualOnly, int32_t supporterCount,
                                                       UnitList* supportersArgument, Rolls rolls, bool withCounter,
                                                       bool countsForGoal, int32_t pushCells, float x, float y)
{
    pravix::Ref<GridUnit> unit = unitArgument;
    pravix::Ref<ActionResolver> target = targetArgument;
    pravix::Ref<UnitList> supporters = supportersArgument;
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
    if (visualOnly)
        co_return;
    amount = GrowAmount(unit, amount, x, y);
    Steps::Note([&] { return "strike " + Steps::NameOf(target) + " " + std::to_string(amount); });
    auto* payload = pravix::NewObject<ActionPayload>(amount, unit.Get(), countsForGoal, supporters.Get());
    co_yield unit->StartCoroutine(target->Run(payload, true, true, true).Get());
    if (rolls.critical)
    {
        if (CameraController* camera = CameraController::Instance())
            unit->StartCoroutine(camera->MakeZoomRoutine(kAfterCriticalZoom).Get());
        co_yield Steps::WaitSeconds(kAfterCriticalPause);
    }
    if (!rolls.countered && supporterCount == 0)
        co_yield Steps::Knockback(this, target, pushCells);
    else if (withCounter && Object::IsAlive(struck) && target->health >= 1 && !unit->countering)
    {
        Steps::Note([&] { return "counter by " + Steps::NameOf(struck); });
        co_yield StartCoroutine(struck->MakeCounterRoutine(unit).Get());
    }
}

pravix::Routine SweepTeamStrikeAction::MakeAttackDisplayRoutine(GridUnit* unitArgument, int32_t amount,
                                                                int32_t visualOnly, int32_t supporterCount,
                                                                UnitList* supportersArgument, float x, float y)
{
    pravix::Ref<GridUnit> unit = unitArgument;
    pravix::Ref<UnitList> supporters = supportersArgument;
    const auto [target, rolls, criticalPause] = OpenStrike(unit, x, y, supporterCount, true, false, 0, amount);
    if (criticalPause)
        co_yield StartCoroutine(MakeCriticalPauseRoutine(unit).Get());
    StartSwing(unit, true);
    Steps::Sound(StrikeSound(), 0.6f, 1.0f, 1.28f);
    co_yield WaitFrame(unit, unit, StrikeFrame("03"));
    const float sx = unit->body->GetLocalScale().x;
    SwungSprite item(SpawnItemSprite(unit));
    Transform* moved = item.moved;
    item.Place(-5 * sx, 31);
    moved->SetLocalScale(Vector3(-sx, 1, 0));
    co_yield WaitFrame(this, unit, StrikeFrame("05"));
    item.Place(-10 * sx, -18);
    moved->SetLocalScale(Vector3(-sx, -1, 0));
    co_yield WaitFrame(this, unit, StrikeFrame("07"));
    item.Place(0, -1);
    co_yield WaitFrame(this, unit, StrikeFrame("09"));
    item.Place(0, 1);
    co_yield WaitFrame(this, unit, StrikeFrame("11"));
    item.Place(36 * sx, -6);
    moved->SetLocalScale(Vector3(sx, -1, 0));
    Object::DestroyImmediate(item.sprite);
    co_yield StartCoroutine(MakeStrikeEndRoutine(unit, target, amount, visualOnly != 0, supporterCount, supporters,
                                                 rolls, true, false, StrikePushCells(rolls.critical), x, y)
                                .Get());
}

pravix::Routine OverheadTeamStrikeAction::MakeAttackDisplayRoutine(GridUnit* unitArgument, int32_t amount,
                                                                   int32_t visualOnly, int32_t supporterCount,
                                                                   UnitList* supportersArgument, float x, float y)
{
    pravix::Ref<GridUnit> unit = unitArgument;
    pravix::Ref<UnitList> supporters = supportersArgument;
    const auto [target, rolls, criticalPause] = OpenStrike(unit, x, y, supporterCount, false, true, 0, amount);
    if (criticalPause)
        co_yield StartCoroutine(MakeCriticalPauseRoutine(unit).Get());
    StartSwing(unit, false);
    Steps::Sound(StrikeSound(), 0.6f, 1.0f, 0.66f);
    co_yield WaitFrame(this, unit, StrikeFrame("04"));
    const float sx = unit->body->GetLocalScale().x;
    SwungSprite item(SpawnItemSprite(unit));
    Transform* moved = item.moved;
    item.Place(0, 32);
    moved->RotateLocal(Vector3(0, 0, 90));
    co_yield WaitFrame(this, unit, StrikeFrame("07"));
    co_yield Steps::WaitSeconds(0.05f);
    item.Place(6 * sx, -14);
    moved->RotateLocal(Vector3(0, 0, -90 * sx));
    co_yield StartCoroutine(unit->view->MakeAnimationRoutine().Get());
    Object::DestroyImmediate(item.sprite);
    co_yield StartCoroutine(MakeStrikeEndRoutine(unit, target, amount, visualOnly != 0, supporterCount, supporters,
                                                 rolls, false, true, StrikePushCells(rolls.critical), x, y)
                                .Get());
}

pravix::Routine TwinTeamStrikeAction::MakeAttackDisplayRoutine(GridUnit* unitArgument, int32_t amount,
                                                               int32_t visualOnly, int32_t supporterCount,
                                                               UnitList* supportersArgument, float x, float y)
{
    pravix::Ref<GridUnit> unit = unitArgument;
    pravix::Ref<UnitList> supporters = supportersArgument;
    const float bonus = RoutineNamedAction(unit, FirstTwinText()) != nullptr ? kCriticalBonus : 0.0f;
    const auto [target, rolls, criticalPause] = OpenStrike(unit, x, y, supporterCount, true, false, bonus, amount);
    if (criticalPause)
        co_yield StartCoroutine(MakeCriticalPauseRoutine(unit).Get());
    StartSwing(unit, false);
    Steps::Sound(TwinSound(), 0.3f, 1.0f, 1.44f);
    Steps::Sound(TwinSound(), 0.3f, 1.0f, 1.76f);
    Steps::Sound(ClashSound(), 0.3f, 1.0f, 1.6f);
    Steps::Sound(TwinSecondSound(), 0.6f, 1.0f, 1.8f);
    co_yield WaitFrame(this, unit, StrikeFrame("05"));
    const float sx = unit->body->GetLocalScale().x;
    SwungSprite first(SpawnItemSprite(unit));
    SwungSprite second(SpawnItemSprite(unit));
    first.Place(8 * sx, 9);
    first.moved->SetLocalScale(Vector3(sx, -1, 0));
    second.Place(-8 * sx, 9);
    second.moved->SetLocalScale(Vector3(-sx, -1, 0));
    co_yield WaitFrame(this, unit, StrikeFrame("09"));
    first.Place(0, -1);
    second.Place(0, -1);
    co_yield WaitFrame(this, unit, StrikeFrame("13"));
    Object::DestroyImmediate(first.sprite);
    Object::DestroyImmediate(second.sprite);
    co_yield StartCoroutine(unit->view->MakeAnimationRoutine().Get());
    co_yield StartCoroutine(MakeStrikeEndRoutine(unit, target, amount, visualOnly != 0, supporterCount, supporters,
                                                 rolls, true, false, StrikePushCells(rolls.critical), x, y)
                                .Get());
}

pravix::Routine LungeTeamStrikeAction::MakeAttackDisplayRoutine(GridUnit* unitArgument, int32_t amount,
                                                                int32_t visualOnly, int32_t supporterCount,
                                                                UnitList* supportersArgument, float x, float y)
{
    pravix::Ref<GridUnit> unit = unitArgument;
    pravix::Ref<UnitList> supporters = supportersArgument;
    const auto [target, rolls, criticalPause] = OpenStrike(unit, x, y, supporterCount, false, true, 0, amount);
    if (criticalPause)
        co_yield StartCoroutine(MakeCriticalPauseRoutine(unit).Get());
    StartSwing(unit, false);
    Steps::Sound(ClashSound(), 0.3f, 1.0f, 0.91f);
    Steps::Sound(LungeSound(), 0.6f, 1.0f, 1.21f);
    co_yield WaitFrame(this, unit, StrikeFrame("03"));
    const float sx = unit->body->GetLocalScale().x;
    SwungSprite item(SpawnItemSprite(unit));
    Transform* moved = item.moved;
    item.Place(-6 * sx, 17);
    moved->RotateLocal(Vector3(0, 0, 90 * sx));
    moved->SetLocalScale(Vector3(sx, 1, 0));
    co_yield WaitFrame(this, unit, StrikeFrame("07"));
    item.Place(23 * sx, -5);
    moved->RotateLocal(Vector3(0, 0, -90 * sx));
    co_yield WaitFrame(this, unit, StrikeFrame("13"));
    item.Place(-3 * sx, 0);
    Object::DestroyImmediate(item.sprite);
    const int32_t push =
        unit->GetComponent<LongPushMarker>() != nullptr ? kLongPushCells : StrikePushCells(rolls.critical);
    co_yield StartCoroutine(MakeStrikeEndRoutine(unit, target, amount, visualOnly != 0, supporterCount, supporters,
                                                 rolls, false, true, push, x, y)
                                .Get());
}

int32_t LungeTeamStrikeAction::GrowAmount(GridUnit* unit, int32_t amount, float x, float y)
{
    auto* companion = pravix::As<BasicStrikeAction>(RoutineNamedAction(unit, LungeText()));
    if (companion == nullptr)
        return amount;
    const int32_t distance = GridBoard::ManhattanDistance(Vector2(unit->cellX, unit->cellY), Vector2(x, y));
    if (distance < 2)
        return amount;
    const float bonus = static_cast<float>(distance) * (static_cast<float>(amount) * companion->power);
    const auto shown = static_cast<int32_t>(bonus);
    Steps::Note([&] { return "distance bonus " + std::to_string(shown); });
    if (MessageFeed* feed = MessageFeed::Instance())
        feed->ShowText(LanguageSettings::Instance()->GetTextReplaced(
                           DistanceKey(), PenaltyTable(), PenaltyPlaceholder(), pravix::Int32::ToString(shown)),
                       false);
    return static_cast<int32_t>(static_cast<float>(amount) + bonus);
}

pravix::Routine DropTeamStrikeAction::MakeAttackDisplayRoutine(GridUnit* unitArgument, int32_t amount,
                                                               int32_t visualOnly, int32_t supporterCount,
                                                               UnitList* supportersArgument, float x, float y)
{
    pravix::Ref<GridUnit> unit = unitArgument;
    pravix::Ref<UnitList> supporters = supportersArgument;
    const auto [target, rolls, criticalPause] = OpenStrike(unit, x, y, supporterCount, true, false, 0, amount);
    if (criticalPause)
        co_yield StartCoroutine(MakeCriticalPauseRoutine(unit).Get());
    StartSwing(unit, false);
    Steps::Sound(ClashSound(), 0.6f, 1.0f, 0.81f);
    Steps::Sound(ClashSound(), 0.6f, 1.0f, 1.16f);
    Steps::Sound(DropSound(), 0.6f, 1.0f, 1.41f);
    Steps::Sound(DropSecondSound(), 0.6f, 1.0f, 1.58f);
    co_yield WaitFrame(this, unit, StrikeFrame("04"));
    const float sx = unit->body->GetLocalScale().x;
    SwungSprite item(SpawnItemSprite(unit));
    Transform* moved = item.moved;
    item.Place(0, 25);
    moved->SetLocalScale(Vector3(-sx, 1, 0));
    co_yield WaitFrame(this, unit, StrikeFrame("08"));
    item.sprite->SetActive(false);
    co_yield WaitFrame(this, unit, StrikeFrame("12"));
    item.sprite->SetActive(true);
    item.Place(3 * sx, -22);
    moved->SetLocalScale(Vector3(sx, -1, 0));
    Object::DestroyImmediate(item.sprite);
    co_yield StartCoroutine(MakeStrikeEndRoutine(unit, target, amount, visualOnly != 0, supporterCount, supporters,
                                                 rolls, true, false, StrikePushCells(rolls.critical), x, y)
                                .Get());
}

pravix::Routine DistanceTeamStrikeAction::MakeAttackDisplayRoutine(GridUnit* unit, int32_t amount, int32_t visualOnly,
                                                                   int32_t supporterCount, UnitList* supporters,
                                                                   float x, float y)
{
    return MakeRangedAttackDisplayRoutine(unit, amount, visualOnly, supporterCount, supporters, x, y);
}

pravix::Routine PlainTeamStrikeAction::MakeAttackDisplayRoutine(GridUnit* unit, int32_t amount, int32_t visualOnly,
                                                                int32_t supporterCount, UnitList* supporters, float x,
                                                                float y)
{
    return MakeMeleeAttackDisplayRoutine(unit, amount, visualOnly, supporterCount, supporters, x, y);
}
} // namespace Game
