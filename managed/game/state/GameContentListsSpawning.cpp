#include <optional>

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Enum.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Random.h"
#include "managed/engine/Resources.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/ActorDefinition.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/ItemKind.h"
#include "managed/game/services/PointSequence.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/services/TextAssetLoader.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/BoardLayout.h"
#include "managed/game/state/CameraController.h"
#include "managed/game/state/EffectSpawner.h"
#include "managed/game/state/GameContentLists.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpawnPoint.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/state/UnitAI.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"

namespace Game
{
using TessalyEngine::Vector2;

SpawnPoint* GameContentLists::FindSpawnPoint(pravix::String* name)
{
    BoardLayout* layout = GridBoard::Instance()->currentLayout;
    for (int32_t i = 0; i < layout->spawnPoints->Count(); i++)
    {
        SpawnPoint* point = (*layout->spawnPoints)[i];
        if (TessalyEngine::Object::IsAlive(point) && point->GetGameObject()->GetName()->Equals(name))
            return point;
    }
    TessalyEngine::Debug::WriteError(pravix::String::Concat(name, MissingSpawnPointText()));
    return nullptr;
}

SpawnPoint* GameContentLists::FindSpawnPoint(pravix::String* name, int32_t flag)
{
    SpawnPoint* point = FindSpawnPoint(name);
    if (point != nullptr && flag != 0)
        (*point->flags)[0] = flag;
    return point;
}

GridUnit* GameContentLists::SpawnListedUnit(int32_t index, SpawnPoint* point)
{
    pravix::String* name = (*unitNames)[index];
    auto* copy = pravix::Cast<TessalyEngine::GameObject>(TessalyEngine::Object::Instantiate(
        TessalyEngine::Resources::Load(pravix::String::Concat(ListedUnitPrefix(), name)),
        (*point->standPoints)[0]->GetPosition(), GetTransform()->GetRotation()));
    GridUnit* unit = copy->GetComponent<GridUnit>();
    unit->contentIndex = index;
    copy->SetName(name);
    copy->GetTransform()->SetParent(GameStateHub::Instance()->markerTransform, true);
    copy->GetTransform()->SetLocalScale(TessalyEngine::Vector3(1, 1, 1));
    unit->GetInfo()->group = 1;
    unit->Setup();
    unit->view->SetWidgetsEnabled(false);
    return unit;
}

void GameContentLists::StartSpawnEffect(GridUnit* unit)
{
    StartCoroutine(unit->view->MakeEffectRoutine(SpawnEffectName(), false, 10, true).Get());
}

void GameContentLists::FaceTopThreat(GridUnit* unit)
{
    UnitAI* ai = unit->GetGameObject()->GetComponent<UnitAI>();
    if (ai == nullptr)
        return;
    ai->UpdateThreat();
    if (ai->threats->Count() > 0 && (*ai->threats)[0]->score > 0)
    {
        GridUnit* target = (*ai->threats)[0]->unit;
        GridUnit::FaceTowardCell(unit, target->cellX, target->cellY);
    }
}

void GameContentLists::FaceNearestPartyUnit(GridUnit* unit)
{
    if (GridUnit* nearest = GameStateHub::Instance()->FindNearestPartyUnit(unit))
        GridUnit::FaceTowardCell(unit, nearest->cellX, nearest->cellY);
}

void GameContentLists::ResetCamera()
{
    if (CameraController* camera = CameraController::Instance())
        camera->SetMode(0);
}

pravix::Routine GameContentLists::MakeListedUnitRoutine(int32_t index, pravix::String* pointName, int32_t kind,
                                                        bool entryFlag)
{
    pravix::Ref<SpawnPoint> point = FindSpawnPoint(pointName, kind);
    if (point == nullptr)
        co_return;
    pravix::Ref<GridUnit> unit = SpawnListedUnit(index, point);
    GameStateHub* hub = GameStateHub::Instance();
    markedUnits->Add(unit);
    hub->units->Add(unit);
    co_yield point->StartCoroutine(point->MakeEntryRoutine(unit, std::nullopt, entryFlag).Get());
    StartSpawnEffect(unit);
    if (hub->partySize > 0)
        FaceNearestPartyUnit(unit);
    ResetCamera();
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(kSpawnPause);
}

pravix::Routine GameContentLists::MakeListedUnitInLineRoutine(int32_t index, pravix::String* pointName, int32_t kind)
{
    pravix::Ref<SpawnPoint> point = FindSpawnPoint(pointName, kind);
    if (point == nullptr)
        co_return;
    pravix::Ref<GridUnit> unit = SpawnListedUnit(index, point);
    GameAudio::Instance()->Play(SpawnSound(), false, false, false, kSpawnSoundVolume, 1.0f, 0);
    co_yield point->StartCoroutine(point->MakeEntryRoutine(unit, std::nullopt, true).Get());
    StartSpawnEffect(unit);
    FaceTopThreat(unit);
    GameStateHub* hub = GameStateHub::Instance();
    hub->units->Insert(hub->partySize, unit);
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(kSpawnPause);
}

pravix::Routine GameContentLists::MakeListedUnitAtPointRoutine(int32_t index, SpawnPoint* at, bool entryFlag,
                                                               float faceX, float faceY)
{
    pravix::Ref<SpawnPoint> point = at;
    point->entryByte = 0;
    pravix::Ref<GridUnit> unit = SpawnListedUnit(index, point);
    GameStateHub* hub = GameStateHub::Instance();
    hub->units->Insert(hub->partySize, unit);
    GameAudio::Instance()->Play(SpawnSound(), false, false, false, kSpawnSoundVolume, 1.0f, 0);
    co_yield point->StartCoroutine(point->MakeEntryRoutine(unit, Vector2(faceX, faceY), entryFlag).Get());
    if (hub->units->Count() > 0)
        FaceNearestPartyUnit(unit);
    StartSpawnEffect(unit);
    FaceTopThreat(unit);
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(kSpawnPause);
    ResetCamera();
}

pravix::Routine GameContentLists::MakeSpawnEffectRoutine(GridUnit* unit, float seconds)
{
    pravix::Ref<GridUnit> held = unit;
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(seconds);
    StartSpawnEffect(held);
}

pravix::Routine GameContentLists::MakePortalRoutine(SpawnPoint* point, bool open)
{
    pravix::Ref<SpawnPoint> held = point;
    if (!held->ShowsPortal() || (!open && !held->closeAfter))
        co_return;
    KiteSpriteAnimation* animation = held->portal->GetComponent<KiteSpriteAnimation>();
    if (animation == nullptr)
        co_return;
    pravix::Ref<KiteSpriteAnimation> playing = animation;
    playing->SetEnabled(true);
    playing->Restart(!open);
    // A looping portal (or one at 0 frames a second) would hold the spawn for good.
    for (int32_t frame = 0; playing->Running(); frame++)
    {
        if (frame >= kPortalWaitFrames)
        {
            TessalyEngine::Debug::WriteWarning(
                pravix::String::Concat(LoopingPortalText(), held->GetGameObject()->GetName()));
            break;
        }
        co_yield nullptr;
    }
    if (open && held->releasePortal)
        held->portal = nullptr;
}

pravix::Routine GameContentLists::MakeSpawnRoutine(pravix::String* pointName, pravix::List<int32_t>* indices,
                                                   int32_t kind, bool wait)
{
    pravix::Ref<pravix::List<int32_t>> spawned = indices;
    pravix::Ref<SpawnPoint> point = FindSpawnPoint(pointName);
    if (point == nullptr)
        co_return;
    co_yield StartCoroutine(MakePortalRoutine(point, true).Get());
    for (int32_t i = 0; i < spawned->Count(); i++)
    {
        const int32_t index = (*spawned)[i];
        if (flaggedIndices->Contains(index))
        {
            TessalyEngine::Coroutine* inLine =
                StartCoroutine(MakeListedUnitInLineRoutine(index, pointName, kind).Get());
            if (wait)
                co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(kGroupPause);
            else
                co_yield inLine;
        }
        else
            co_yield StartCoroutine(MakeListedUnitRoutine(index, pointName, kind, true).Get());
    }
    co_yield StartCoroutine(MakePortalRoutine(point, false).Get());
}

SpawnPoint* GameContentLists::NearestSpawnPoint(Vector2 cell)
{
    BoardLayout* layout = GridBoard::Instance()->currentLayout;
    SpawnPoint* best = nullptr;
    int32_t bestDistance = kSpawnPointReach;
    for (int32_t i = 0; i < layout->spawnPoints->Count(); i++)
    {
        SpawnPoint* point = (*layout->spawnPoints)[i];
        const int32_t distance = GridBoard::ManhattanDistance(point->gridPosition, cell);
        if (distance < bestDistance)
        {
            bestDistance = distance;
            best = point;
        }
    }
    return best;
}

pravix::Routine GameContentLists::MakeSpawnFromTableRoutine(pravix::String* waveName)
{
    pravix::Ref<PointSequence> wave = TextAssetLoader::Instance()->pointSequences->Get(waveName);
    pravix::Ref<SpawnPoint> lastFlaggedPoint;
    const int32_t count = wave->ids->Count();
    for (int32_t i = 0; i < count; i++)
    {
        const int32_t index = (*wave->ids)[i];
        const Vector2 cell = (*wave->points)[i];
        const bool last = i == count - 1;
        pravix::Ref<SpawnPoint> point = NearestSpawnPoint(cell);
        if (point == nullptr)
        {
            TessalyEngine::Debug::WriteError(pravix::String::Concat(waveName, NoSpawnPointNearText()));
            continue;
        }
        co_yield StartCoroutine(MakePortalRoutine(point, true).Get());
        if (!flaggedIndices->Contains(index))
        {
            TessalyEngine::Coroutine* spawn =
                StartCoroutine(MakeListedUnitRoutine(index, point->GetGameObject()->GetName(), kWaveKind, true).Get());
            if (last)
                co_yield spawn;
            else
                co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(
                    TessalyEngine::Random::Range(kWaveMinPause, kWaveMaxPause));
        }
        else
        {
            const bool entry = !last && point.Get() != lastFlaggedPoint.Get();
            lastFlaggedPoint = point;
            co_yield StartCoroutine(MakeListedUnitAtPointRoutine(index, point, entry, cell.x, cell.y).Get());
        }
        co_yield StartCoroutine(MakePortalRoutine(point, false).Get());
    }
}

GridUnit* GameContentLists::SpawnPartySideUnit(pravix::String* prefabPath, pravix::String* name, SpawnPoint* point,
                                               TessalyEngine::Quaternion rotation, TeamMember* member)
{
    auto* copy = pravix::Cast<TessalyEngine::GameObject>(TessalyEngine::Object::Instantiate(
        TessalyEngine::Resources::Load(prefabPath), (*point->standPoints)[0]->GetPosition(), rotation));
    GridUnit* unit = copy->GetComponent<GridUnit>();
    copy->SetName(name);
    copy->GetTransform()->SetParent(GameStateHub::Instance()->markerTransform, true);
    copy->GetTransform()->SetLocalScale(TessalyEngine::Vector3(1, 1, 1));
    unit->GetInfo()->group = 0;
    unit->member = member;
    unit->Setup();
    unit->view->SetWidgetsEnabled(false);
    return unit;
}

void GameContentLists::EnterPartySideUnit(GridUnit* unit, bool atFront)
{
    GameStateHub* hub = GameStateHub::Instance();
    hub->units->Insert(atFront ? 0 : hub->partySize, unit);
    hub->partySize++;
}

pravix::Routine GameContentLists::MakePartySideArrivalRoutine(GridUnit* arriving, SpawnPoint* at,
                                                              std::optional<Vector2> face, bool facingSign,
                                                              bool entryFlag)
{
    pravix::Ref<GridUnit> unit = arriving;
    pravix::Ref<SpawnPoint> point = at;
    co_yield point->StartCoroutine(point->MakeEntryRoutine(unit, face, entryFlag).Get());
    TessalyEngine::Transform* model = unit->GetTransform();
    const TessalyEngine::Vector3 scale = model->GetLocalScale();
    model->SetLocalScale(TessalyEngine::Vector3(facingSign ? 1.0f : -1.0f, scale.y, scale.z));
    if ((*point->flags)[0] == SpawnPoint::kHiddenFlagA)
    {
        if (unit->GetGroup() == 0)
            EffectSpawner::Instance()->SpawnAtTarget(unit->view->altLook ? ArrivalEffectB() : ArrivalEffectA(),
                                                     EffectAnchor::kUnderUnits, unit, false, 10, KitePivot::kCenter,
                                                     nullptr, 0);
        StartCoroutine(MakeSpawnEffectRoutine(unit, kArrivalEffectDelay).Get());
    }
    else
        StartSpawnEffect(unit);
}

pravix::Routine GameContentLists::MakeSpawnUnitRoutine(int32_t index, pravix::String* pointName, bool kindTwo,
                                                       int32_t flagA, std::optional<Vector2> face, bool facingSign,
                                                       bool entryFlag)
{
    pravix::Ref<SpawnPoint> point = FindSpawnPoint(pointName, kindTwo ? SpawnPoint::kHiddenFlagA : 0);
    if (point == nullptr)
        co_return;
    pravix::String* name = (*secondNames)[index];
    pravix::Ref<GridUnit> unit = SpawnPartySideUnit(pravix::String::Concat(SecondUnitPrefix(), name), name, point,
                                                    GetTransform()->GetRotation(), nullptr);
    unit->memberId = GridUnit::kMemberlessId;
    unit->contentIndex = index;
    EnterPartySideUnit(unit, false);
    point->entryByte = kindTwo ? 0 : flagA;
    co_yield StartCoroutine(MakePartySideArrivalRoutine(unit, point, face, facingSign, entryFlag).Get());
    ResetCamera();
}

pravix::Routine GameContentLists::MakeSpawnMemberRoutine(TeamMember* joining, pravix::String* pointName, bool kindTwo,
                                                         int32_t flagA, std::optional<Vector2> face, bool facingSign,
                                                         bool entryFlag)
{
    pravix::Ref<TeamMember> member = joining;
    pravix::Ref<SpawnPoint> point = FindSpawnPoint(pointName, kindTwo ? SpawnPoint::kHiddenFlagA : 0);
    if (point == nullptr)
        co_return;
    pravix::Ref<GridUnit> unit = SpawnPartySideUnit(MemberUnitPath(), member->memberName, point,
                                                    TessalyEngine::Quaternion::IdentityRotation(), member);
    UnitId id = UnitId::Vanguard;
    pravix::String* kindName = member->GetPrefabInfo()->GetGameObject()->GetName();
    if (pravix::Enum::TryParse(kindName, id))
        unit->memberId = static_cast<int32_t>(id);
    else
        TessalyEngine::Debug::WriteError(pravix::String::Concat(UnknownMemberKindText(), kindName));
    EnterPartySideUnit(unit, true);
    point->entryByte = kindTwo ? 0 : flagA;
    co_yield StartCoroutine(MakePartySideArrivalRoutine(unit, point, face, facingSign, entryFlag).Get());
    if (entryFlag)
        ResetCamera();
}
} // namespace Game
