#include <cstdint>

#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Random.h"
#include "managed/engine/Transform.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/battle/HubCommandLookups.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/BoardLayout.h"
#include "managed/game/state/BoardObject.h"
#include "managed/game/state/CameraController.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameContentLists.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/uitoolkit/widgets/DepthByHeight.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"

namespace Game
{
using TessalyEngine::Object;
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;
using UnitList = pravix::List<pravix::Ref<GridUnit>>;

namespace
{
TessalyEngine::Coroutine* HubPanTo(GameStateHub* hub, float x, float y)
{
    CameraController* camera = CameraController::Instance();
    return camera == nullptr ? nullptr : hub->StartCoroutine(camera->MakePanToCellRoutine(0, x, y).Get());
}

void HubFreeCell(GridUnit* unit)
{
    unit->SetCellKind(GridCell::kFree);
    unit->SetCellOccupant(nullptr);
}

// An effect of the frames at the unit's cell, sorted among the units by its height.
TessalyEngine::GameObject* HubSpawnAtCell(GridUnit* unit, pravix::String* name, int32_t frames, int32_t depthAbove,
                                          KitePivot pivot, float drop)
{
    const Vector3 at = unit->GetCell()->GetTransform()->GetPosition();
    TessalyEngine::GameObject* effect = EffectSpawner::Instance()->SpawnFrameSequence(
        name, frames, unit->view->GetTopDepth() + depthAbove, unit->body->GetParent(), false, 10, pivot, at.x,
        at.y - drop, 0, 0);
    effect->AddComponent<DepthByHeight>();
    return effect;
}

pravix::Routine HubLeavePause()
{
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(
        TessalyEngine::Random::Range(GameStateHub::kLeavePauseMin, GameStateHub::kLeavePauseMax));
}

// Out of the battle; the party's count falls for a unit of group 0 only, wherever it stood in the list.
void HubLeaveByGroup(GameStateHub* hub, GridUnit* unit, bool party)
{
    const int32_t countBefore = hub->partySize;
    hub->LeaveBattle(unit);
    hub->partySize = party ? TessalyEngine::Mathf::MaxOf(countBefore - 1, 0) : countBefore;
}

// A unit whose vanishing was shown: its cell freed, its object gone and the unit out of the battle.
void HubRemoveVanished(GameStateHub* hub, GridUnit* unit)
{
    HubFreeCell(unit);
    const bool party = unit->GetGroup() == 0;
    unit->GetGameObject()->SetActive(false);
    Object::Destroy(unit->GetGameObject());
    HubLeaveByGroup(hub, unit, party);
}

void HubRemoveFromListed(GridUnit* unit)
{
    UnitList* listed = GameContentLists::Instance()->markedUnits;
    if (listed != nullptr && listed->Contains(unit))
        listed->RemoveAt(listed->IndexOf(unit));
}
} // namespace

pravix::Routine GameStateHub::MakeUnitLeaveRoutine(pravix::String* pointName, GridUnit* leaving, bool vanish)
{
    pravix::Ref<pravix::String> name = pointName;
    pravix::Ref<GridUnit> unit = leaving;
    if (!Object::IsAlive(unit))
    {
        HubCommandLookups::LogMissing(-1, -1);
        co_return;
    }
    const bool party = unit->GetGroup() == 0;
    if (!vanish)
    {
        pravix::Ref<BoardObject> point = HubCommandLookups::FindBoardPoint(name);
        if (point == nullptr)
        {
            TessalyEngine::Debug::WriteError(pravix::String::Concat(name, MissingPointText()));
            co_return;
        }
        const Vector2 exit = point->gridPosition;
        if (TessalyEngine::Coroutine* pan = HubPanTo(this, exit.x, exit.y))
            co_yield pan;
        co_yield StartCoroutine(unit->MakeMoveToCellRoutine(exit.x, exit.y).Get());
        HubFreeCell(unit);
        co_yield StartCoroutine(point->MakeEnterRoutine(unit).Get());
    }
    else
    {
        if (TessalyEngine::Coroutine* pan = HubPanTo(this, unit->cellX, unit->cellY))
            co_yield pan;
        const int32_t variant = PlayerProfile::GetCurrentSlot() > 3 ? 2 : 1;
        pravix::String* number = pravix::Int32::ToString(variant);
        pravix::Ref<TessalyEngine::GameObject> effect = EffectSpawner::Instance()->SpawnFrameSequence(
            pravix::String::Concat(VanishEffectPrefix(), number), 13, unit->view->GetTopDepth() + 5,
            unit->body->GetParent(), false, 10, KitePivot::kCenter, 0, 0, 0, 0);
        KiteSprite* sprite = effect->GetComponent<KiteSprite>();
        if (Object::IsAlive(unit->member))
        {
            TessalyEngine::Color colour = unit->member->GetDisplayColor();
            colour.a = 1;
            sprite->SetColor(colour);
        }
        sprite->SetPivot(KitePivot::kBottom);
        const Vector3 at = unit->GetCell()->GetTransform()->GetPosition();
        effect->GetTransform()->SetPosition(Vector3(at.x, at.y - 0.02f, 0));
        effect->AddComponent<DepthByHeight>()->baseDepth = 500;
        if (KiteSpriteAnimation* animation = effect->GetComponent<KiteSpriteAnimation>())
            animation->Restart(false);
        co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(kVanishSeconds);
        HubFreeCell(unit);
        GameAudio::Instance()->Play(pravix::String::Concat(VanishSoundPrefix(), number), false, false, false, 0.44f, 1,
                                    0);
    }
    if (Object::IsAlive(unit))
    {
        unit->GetGameObject()->SetActive(false);
        Object::Destroy(unit->GetGameObject());
    }
    HubLeaveByGroup(this, unit, party);
    co_yield StartCoroutine(HubLeavePause().Get());
}

pravix::Routine GameStateHub::MakeMemberLeaveRoutine(pravix::String* pointName, int32_t character, bool vanish)
{
    pravix::Ref<pravix::String> name = pointName;
    const int32_t index = IndexOfMemberId(HubCommandLookups::MemberIdOf(character));
    if (index < 0)
        co_return;
    pravix::Ref<GridUnit> unit = (*units)[index];
    if (vanish)
        unit->view->StartCoroutine(unit->view->MakeEffectRoutine(MemberLeaveAnimation(), false, 10, false).Get());
    co_yield StartCoroutine(MakeUnitLeaveRoutine(name, unit, vanish).Get());
}

pravix::Routine GameStateHub::MakeSecondGroupLeaveRoutine(pravix::String* pointName, int32_t contentIndex, bool vanish)
{
    pravix::Ref<pravix::String> name = pointName;
    pravix::String* unitName = (*GameContentLists::Instance()->secondNames)[contentIndex];
    GridUnit* unit =
        HubCommandLookups::First(units, [&](GridUnit* u) { return *u->GetGameObject()->GetName() == *unitName; });
    if (unit == nullptr)
    {
        HubCommandLookups::LogMissing(GridUnit::kMemberlessId, contentIndex);
        co_return;
    }
    co_yield StartCoroutine(MakeUnitLeaveRoutine(name, unit, vanish).Get());
}

pravix::Routine GameStateHub::MakeListedLeaveRoutine(pravix::String* pointName)
{
    pravix::Ref<pravix::String> name = pointName;
    pravix::Ref<GridUnit> unit =
        HubCommandLookups::First(GameContentLists::Instance()->markedUnits, HubCommandLookups::IsStanding);
    if (unit == nullptr)
    {
        TessalyEngine::Debug::WriteError(NoListedUnitText());
        co_return;
    }
    pravix::Ref<BoardObject> point = HubCommandLookups::FindBoardPoint(name);
    if (point == nullptr)
    {
        TessalyEngine::Debug::WriteError(pravix::String::Concat(name, MissingPointText()));
        co_return;
    }
    if (TessalyEngine::Coroutine* pan = HubPanTo(this, point->gridPosition.x, point->gridPosition.y))
        co_yield pan;
    co_yield StartCoroutine(
        MakeLeaveThroughPointRoutine(point, unit, point->gridPosition.x, point->gridPosition.y).Get());
    HubRemoveFromListed(unit);
    co_yield StartCoroutine(HubLeavePause().Get());
}

pravix::Routine GameStateHub::MakeOpponentsLeaveRoutine()
{
    pravix::Ref<UnitList> leaving = ListActiveSideOneUnits();
    for (int32_t i = 0; i < leaving->Count(); i++)
    {
        pravix::Ref<GridUnit> unit = (*leaving)[i];
        if (!Object::IsAlive(unit) || !unit->GetGameObject()->GetActiveSelf() || unit->GetInfo()->health < 1)
            continue;
        pravix::Ref<BoardObject> nearest;
        int32_t best = kExitReach;
        pravix::List<pravix::Ref<BoardObject>>* points = GridBoard::Instance()->currentLayout->boardObjects;
        for (int32_t p = 0; points != nullptr && p < points->Count(); p++)
        {
            BoardObject* point = (*points)[p];
            const int32_t distance =
                GridBoard::ManhattanDistance(point->gridPosition, Vector2(unit->cellX, unit->cellY));
            if (distance < best)
            {
                best = distance;
                nearest = point;
            }
        }
        if (nearest == nullptr)
        {
            TessalyEngine::Debug::WriteError(pravix::String::Concat(NoExitText(), unit->GetGameObject()->GetName()));
            co_return;
        }
        co_yield StartCoroutine(
            MakeLeaveThroughPointRoutine(nearest, unit, nearest->gridPosition.x, nearest->gridPosition.y).Get());
        co_yield StartCoroutine(HubLeavePause().Get());
    }
}

pravix::Routine GameStateHub::MakeVanishOpponentsRoutine()
{
    pravix::Ref<UnitList> leaving = ListActiveSideOneUnits();
    for (int32_t i = 0; i < leaving->Count(); i++)
    {
        pravix::Ref<GridUnit> unit = (*leaving)[i];
        HubSpawnAtCell(unit, OpponentVanishEffect(), 6, 1, KitePivot::kBottom, 0.01f);
        co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(kOpponentVanishSeconds);
        HubRemoveVanished(this, unit);
    }
}

pravix::Routine GameStateHub::MakeRemoveListedRoutine(int32_t contentIndex)
{
    pravix::Ref<UnitList> listed = GameContentLists::Instance()->markedUnits;
    for (int32_t i = 0; listed != nullptr && i < listed->Count();)
    {
        pravix::Ref<GridUnit> unit = (*listed)[i];
        if (!Object::IsAlive(unit) || unit->contentIndex != contentIndex || !unit->GetGameObject()->GetActiveSelf())
        {
            i++;
            continue;
        }
        HubSpawnAtCell(unit, ListedVanishEffect(), 11, 1, KitePivot::kBottom, 0.01f);
        GameAudio::Instance()->Play(ListedVanishSound(), false, false, false, 0.6f, 1, 0.11f);
        co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(kListedVanishSeconds);
        HubRemoveVanished(this, unit);
        // The next entry moves into this index.
        listed->RemoveAt(i);
    }
}

pravix::Routine GameStateHub::MakeLeaveThroughPointRoutine(BoardObject* through, GridUnit* leaving, float x, float y)
{
    pravix::Ref<BoardObject> point = through;
    pravix::Ref<GridUnit> unit = leaving;
    const bool party = unit->GetGroup() == 0;
    co_yield StartCoroutine(unit->MakeMoveToCellRoutine(x, y).Get());
    HubFreeCell(unit);
    co_yield StartCoroutine(point->MakeEnterRoutine(unit).Get());
    // The point may have destroyed the unit: it still leaves the lists.
    if (Object::IsAlive(unit))
        unit->GetGameObject()->SetActive(false);
    HubLeaveByGroup(this, unit, party);
    UnitList* listed = GameContentLists::Instance()->markedUnits;
    if (listed != nullptr && listed->Contains(unit))
    {
        HubRemoveFromListed(unit);
        if (Object::IsAlive(unit))
            Object::Destroy(unit->GetGameObject());
    }
}
} // namespace Game
