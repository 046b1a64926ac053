#include "managed/game/actions/BossSummonActions.h"

#include <optional>
#include <string>

#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Random.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/BossActions.h"
#include "managed/game/actions/BossStepNames.h"
#include "managed/game/actions/SupportSteps.h"
#include "managed/game/actions/TimedEffectNames.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/BoardLayout.h"
#include "managed/game/state/GameContentLists.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/state/UnitAI.h"

GAME_CLASS(SummonMinionsAction, Game::ActionScriptBase) {}
GAME_CLASS(ShockwaveSummonAction, Game::ActionScriptBase) {}
GAME_CLASS(BossScatterSummonAction, Game::ActionScriptBase) {}
GAME_CLASS(TransformAction, Game::ActionScriptBase) {}

namespace Game
{
namespace
{
using Steps = ActionSteps;
using TessalyEngine::Vector2;
using UnitList = pravix::List<pravix::Ref<GridUnit>>;

int32_t CountMinions()
{
    pravix::Ref<UnitList> active = GameStateHub::Instance()->ListActiveSideOneUnits();
    int32_t count = 0;
    for (int32_t i = 0; i < active->Count(); i++)
        if (SummonMinionsAction::IsMinion((*active)[i]))
            count++;
    return count;
}

bool HasOption(UnitAI* logic, int32_t index)
{
    return logic != nullptr && logic->summonOptions != nullptr && index < logic->summonOptions->Length() &&
           (*logic->summonOptions)[index];
}

// The boss's other anchor (or the one given), reached from where it stands; none when no cell is reachable.
std::optional<Vector2> AnchorCell(GridUnit* unit, int32_t anchor)
{
    pravix::Ref<BossState> boss = unit->GetComponent<BossState>();
    return GridBoard::Instance()->NearestReachableCell(nullptr, (*boss->anchorPoints)[anchor],
                                                       Vector2(unit->cellX, unit->cellY));
}
} // namespace

SummonMinionsAction::SummonMinionsAction()
{
    minionPool = pravix::NewObject<pravix::List<int32_t>>();
}

bool SummonMinionsAction::IsMinion(GridUnit* unit)
{
    return unit->GetComponent<MinionMarker>() != nullptr;
}

pravix::Routine SummonMinionsAction::MakeMinionSummoningRoutine(ActionScriptBase* by, float volume)
{
    pravix::Ref<GridUnit> unit = by->owner;
    pravix::Ref<BossState> boss = unit->GetComponent<BossState>();
    const int32_t made = boss->summonCount;
    boss->summonCount = made + 1;
    int32_t count = baseSummonCount + made;
    pravix::Ref<pravix::List<int32_t>> pool = pravix::NewObject<pravix::List<int32_t>>();
    for (int32_t i = 0; i < minionPool->Count(); i++)
        pool->Add((*minionPool)[i]);
    UnitAI* logic = unit->GetComponent<UnitAI>();
    if (HasOption(logic, 0))
    {
        count++;
        pool->Add(bonusMinionA);
    }
    if (HasOption(logic, 1))
    {
        count++;
        pool->Add(bonusMinionB);
    }
    Steps::Note([&] { return "minions " + std::to_string(count); });
    for (int32_t i = 0; i < count; i++)
    {
        if (CountMinions() >= maxMinions)
            continue;
        Steps::Sound(MinionSound(), volume, 1.0f, 0);
        const Vector2 point = (*spawnPoints)[TessalyEngine::Random::Range(0, spawnPoints->Length())];
        const std::optional<Vector2> near = GridBoard::Instance()->NearestFreeCell(point);
        if (near)
            GridUnit::FaceTowardCell(unit, near->x, near->y);
        const int32_t kind = (*pool)[TessalyEngine::Random::Range(0, pool->Count())];
        co_yield by->StartCoroutine(by->MakeSummonNearRoutine(kind, false, near.value_or(point)).Get());
    }
}

pravix::Routine SummonMinionsAction::MakeActionRoutine(StrikeRecord*)
{
    co_yield Steps::SpokenReaction(this, kReactionId);
    Steps::Animation(this, SummonPose(), true);
    Steps::Sound(SummonCry(), 0.4f, 1.0f, 0.67f);
    co_yield Steps::WaitForEnd(this);
    co_yield StartCoroutine(MakeMinionSummoningRoutine(this, 0.25f).Get());
    co_yield Steps::WaitForEnd(this);
    co_yield Steps::WaitSeconds(0.4f);
}

bool ShockwaveSummonAction::IsSummonerAction(ActionScriptBase* action)
{
    return action != nullptr && action->GetClass() == SummonMinionsAction::StaticClass();
}

pravix::Routine ShockwaveSummonAction::MakeActionRoutine(StrikeRecord*)
{
    pravix::Ref<GridUnit> unit = owner;
    co_yield Steps::SpokenReaction(this, kReactionId);
    Steps::Animation(this, ShockwavePose(), true);
    co_yield Steps::WaitForFrame(this, 5);
    pravix::Ref<pravix::List<pravix::Ref<ActionResolver>>> struck =
        GameStateHub::Instance()->FindUnitsInSquare(0, 4, targetCell.x, targetCell.y);
    for (int32_t i = 0; i < struck->Count(); i++)
    {
        pravix::Ref<ActionResolver> target = (*struck)[i];
        Steps::EffectAt(
            pravix::String::Concat(ShockwavePrefix(), pravix::Int32::ToString(TessalyEngine::Random::Range(1, 4))),
            target, EffectAnchor::kCentre, KitePivot::kBottom);
        Steps::Knockback(this, target, knockbackCells);
        Steps::Strike(this, target, Steps::DamageRoll(this, power), unit);
    }
    pravix::Ref<pravix::Array<int32_t>> wave = waveUnits;
    for (int32_t i = 0; wave != nullptr && i < wave->Length(); i++)
        co_yield StartCoroutine(MakeSummonNearRoutine((*wave)[i], false, RollScatterPoint(-2, 3, -2, 3)).Get());
    co_yield Steps::WaitForEnd(this);

    pravix::Ref<BossState> boss = unit->GetComponent<BossState>();
    const int32_t next = boss->anchorIndex == 0 ? 1 : 0;
    if (const std::optional<Vector2> cell = AnchorCell(unit, next))
    {
        boss->anchorIndex = next;
        co_yield StartCoroutine(MakeBossRelocationRoutine(this, *cell, false).Get());
    }
    else
        SupportSteps::NoCellFor(this);
    ReleaseMinions();

    pravix::Ref<SummonMinionsAction> summoner;
    pravix::Ref<pravix::List<pravix::Ref<ActionScriptBase>>> owned = unit->actions;
    for (int32_t i = 0; owned != nullptr && i < owned->Count() && summoner == nullptr; i++)
        if (IsSummonerAction((*owned)[i]))
            summoner = static_cast<SummonMinionsAction*>((*owned)[i].Get());
    co_yield Steps::SpokenReaction(this, SummonMinionsAction::kReactionId);
    Steps::Animation(this, SummonMinionsAction::SummonPose(), true);
    co_yield Steps::WaitForEnd(this);
    co_yield StartCoroutine(summoner->MakeMinionSummoningRoutine(this, 0.35f).Get());
    co_yield Steps::WaitForEnd(this);
    co_yield Steps::WaitSeconds(0.4f);
}

bool TransformAction::IsNotTracked(GridUnit* unit)
{
    pravix::Ref<UnitList> tracked = GameContentLists::Instance()->markedUnits;
    return tracked == nullptr || !tracked->Contains(unit);
}

void TransformAction::DismissMinions()
{
    GameStateHub* hub = GameStateHub::Instance();
    pravix::Ref<UnitList> active = hub->ListActiveSideOneUnits();
    for (int32_t i = 0; i < active->Count(); i++)
    {
        pravix::Ref<GridUnit> unit = (*active)[i];
        if (!IsNotTracked(unit))
            continue;
        Steps::Note([&] { return "dismiss " + Steps::NameOf(unit); });
        unit->view->FadeOut(0.2f);
        const int32_t n = TessalyEngine::Random::Range(0, 2);
        Steps::EffectAt(pravix::String::Concat(DismissPrefix(), pravix::Int32::ToString(n)), unit->GetInfo(),
                        EffectAnchor::kCentre, KitePivot::kBottom);
        unit->SetCellOccupant(nullptr);
        unit->SetCellKind(GridCell::kFree);
        if (GridCell* cell = unit->GetCell())
            cell->SetHighlighted(false);
        // Only a unit before the current turn moves the turn back: lowering it for every removal would let it
        // drift onto another unit, or below the list.
        const int32_t index = hub->units->IndexOf(unit);
        if (index >= 0)
        {
            hub->units->RemoveAt(index);
            if (index < hub->activeIndex)
                hub->activeIndex--;
        }
        TessalyEngine::Object::Destroy(unit->GetGameObject());
    }
}

bool BossScatterSummonAction::InBothLists(Vector2 point)
{
    BoardLayout* layout = GridBoard::Instance()->currentLayout;
    return TessalyEngine::Object::IsAlive(layout) && layout->positions->Contains(point) &&
           layout->specialPoints->Contains(point);
}

pravix::Routine BossScatterSummonAction::MakeActionRoutine(StrikeRecord*)
{
    pravix::Ref<GridUnit> unit = owner;
    co_yield Steps::SpokenReaction(this, kReactionId);
    Steps::Animation(this, ScatterPose(), true);
    Steps::Sound(BossStepNames::ScatterSoundA(), 0.45f, 1.0f, 0.23f);
    Steps::Sound(ScatterSoundB(), 0.6f, 1.0f, 1.44f);
    co_yield Steps::WaitForEnd(this);
    // Drawn again only while both lists hold the point; a layout that holds every point near the boss in both
    // would keep the frame drawing for ever, so the draws stop at a bound and the last point is taken.
    Vector2 first = RollScatterPoint(-kReach, kReach + 1, -kReach, kReach + 1);
    for (int32_t draws = 1; InBothLists(first); draws++)
    {
        if (draws >= kMaxDraws)
        {
            TessalyEngine::Debug::WriteWarning(pravix::String::Concat(DrawBoundText(), GetGameObject()->GetName()));
            break;
        }
        first = RollScatterPoint(-kReach, kReach + 1, -kReach, kReach + 1);
    }
    Steps::Note([&] { return "scatter at " + Steps::Number(first.x) + "," + Steps::Number(first.y); });
    GridUnit::FaceTowardCell(unit, first.x, first.y);
    Steps::Sound(SummonSound(), 0.3f, 1.0f, 0);
    co_yield StartCoroutine(MakeSummonNearRoutine(kScatterling, false, first).Get());
    const Vector2 second = RollScatterPoint(-kReach, kReach + 1, -kReach, kReach + 1);
    Steps::Note([&] { return "scatter at " + Steps::Number(second.x) + "," + Steps::Number(second.y); });
    Steps::Sound(SummonSound(), 0.3f, 1.0f, 0);
    co_yield StartCoroutine(MakeSummonNearRoutine(kScatterling, false, second).Get());
    Steps::ClearAiWeights(this);
}

pravix::Routine TransformAction::MakeActionRoutine(StrikeRecord*)
{
    pravix::Ref<GridUnit> unit = owner;
    pravix::Ref<BossState> boss = unit->GetComponent<BossState>();
    if (boss->anchorIndex == 0)
    {
        if (const std::optional<Vector2> cell = AnchorCell(unit, 1))
        {
            co_yield StartCoroutine(MakeBossRelocationRoutine(this, *cell, true).Get());
            co_yield Steps::WaitSeconds(0.4f);
        }
        else
            SupportSteps::NoCellFor(this);
    }
    DismissMinions();
    co_yield Steps::SpokenReaction(this, kReactionId);
    Steps::Note([] { return std::string("voice transform"); });
    GameAudio::Instance()->Play(TransformVoice(), false, true, false, 0.6f, 1.0f, 0);
    unit->ClearTargetCells();
    unit->ClearMoveCells();
    Steps::SetCameraMode(0);

    // The second form takes the boss's cell; the boss is no longer its occupant.
    pravix::Ref<GridUnit> form = PlaceListedUnit(kSecondForm, unit->cellX, unit->cellY);
    pravix::Ref<UnitList> tracked = GameContentLists::Instance()->markedUnits;
    if (tracked == nullptr)
        GameContentLists::Instance()->markedUnits = tracked = pravix::NewObject<UnitList>();
    tracked->Insert(0, form);
    pravix::Ref<SpriteView> view = form->view;
    view->FadeIn(0);
    StartCoroutine(view->MakeEffectRoutine(TransformPose(), false, 10, true).Get());
    co_yield Steps::WaitSeconds(0.01f);
    unit->view->SetWidgetsEnabled(false);
    co_yield StartCoroutine(view->MakeAnimationRoutine().Get());

    // The form takes the boss's place in the turn order; the boss leaves the list as well as the board.
    GameStateHub* hub = GameStateHub::Instance();
    const int32_t own = hub->units->IndexOf(unit);
    if (own >= 0)
    {
        hub->units->RemoveAt(own);
        if (own < hub->activeIndex)
            hub->activeIndex--;
    }
    hub->units->Insert(
        TessalyEngine::Mathf::MinOf(TessalyEngine::Mathf::MaxOf(hub->activeIndex, 0), hub->units->Count()), form);
    hub->insertedUnits++;
    pravix::Ref<UnitList> everyone = hub->units;
    for (int32_t i = 0; i < everyone->Count(); i++)
    {
        FormChangeEffect* effect =
            AttachTimedEffect<FormChangeEffect>("FormChangeEffect", false, (*everyone)[i]->GetInfo(), 0, -1);
        effect->factor = kFormChangeFactor;
    }
    form->acted = true;
    form->moved = true;
    form->done = true;
    unit->StopAllCoroutines();
    TessalyEngine::Object::Destroy(unit->GetGameObject());
}
} // namespace Game
