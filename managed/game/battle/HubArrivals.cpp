#include <cstdint>
#include <optional>

#include "Platform/Pravix/Enum.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/game/battle/HubCommandLookups.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/ActorDefinition.h"
#include "managed/game/services/ItemKind.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/state/GameContentLists.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"

namespace Game
{
using TessalyEngine::Object;
using TessalyEngine::Vector2;

namespace
{
// The roster member whose prefab is named for the member id, none when there is none.
TeamMember* RosterMemberOf(int32_t memberId)
{
    pravix::List<pravix::Ref<TeamMember>>* roster = GameStateHub::GetRoster();
    for (int32_t i = 0; roster != nullptr && i < roster->Count(); i++)
    {
        TeamMember* member = (*roster)[i];
        UnitId id = UnitId::Vanguard;
        if (Object::IsAlive(member) && Object::IsAlive(member->GetPrefabInfo()) &&
            pravix::Enum::TryParse(member->GetPrefabInfo()->GetGameObject()->GetName(), id) &&
            static_cast<int32_t>(id) == memberId)
            return member;
    }
    return nullptr;
}
} // namespace

pravix::Routine GameStateHub::MakeGroupSpawnRoutine(pravix::String* pointName, int32_t kind,
                                                    pravix::List<int32_t>* indices)
{
    GameContentLists* lists = GameContentLists::Instance();
    co_yield lists->StartCoroutine(lists->MakeSpawnRoutine(pointName, indices, kind, false).Get());
}

pravix::Routine GameStateHub::MakeTimedGroupSpawnRoutine(pravix::String* pointName, int32_t kind,
                                                         pravix::List<int32_t>* indices)
{
    GameContentLists* lists = GameContentLists::Instance();
    co_yield lists->StartCoroutine(lists->MakeSpawnRoutine(pointName, indices, kind, true).Get());
}

pravix::Routine GameStateHub::MakeWaveRoutine(pravix::String* waveName)
{
    GameContentLists* lists = GameContentLists::Instance();
    co_yield lists->StartCoroutine(lists->MakeSpawnFromTableRoutine(waveName).Get());
}

pravix::Routine GameStateHub::MakeMemberSpawnRoutine(pravix::String* pointName, int32_t character,
                                                     std::optional<Vector2> face, bool facingSign,
                                                     std::optional<bool> walkIn, bool specialFlag, bool entryFlag)
{
    pravix::Ref<pravix::String> name = pointName;
    // A set flag is never cleared by an arrival.
    if (!firstStage)
        firstStage = specialFlag;
    const int32_t memberId = HubCommandLookups::MemberIdOf(character);
    pravix::Ref<TeamMember> member = RosterMemberOf(memberId);
    if (member == nullptr)
    {
        TessalyEngine::Debug::WriteError(
            pravix::String::Concat(NoRosterMemberText(), pravix::Int32::ToString(memberId)));
        co_return;
    }
    GameContentLists* lists = GameContentLists::Instance();
    co_yield lists->StartCoroutine(
        lists
            ->MakeSpawnMemberRoutine(member, name, walkIn.has_value(), walkIn.value_or(false) ? 1 : 0,
                                     walkIn.has_value() ? face : std::nullopt, facingSign, entryFlag)
            .Get());
    if (!walkIn.value_or(false))
    {
        if (!face.has_value())
        {
            TessalyEngine::Debug::WriteError(NoFaceCellText());
            co_return;
        }
        co_yield StartCoroutine(
            MakeMoveUnitRoutine(character, facingSign, false, walkIn.value_or(false), -1, entryFlag, face->x, face->y)
                .Get());
    }
    pravix::Ref<pravix::List<pravix::Ref<GridUnit>>> opponents = ListActiveSideOneUnits();
    for (int32_t i = 0; i < opponents->Count(); i++)
    {
        GridUnit* opponent = (*opponents)[i];
        // One with no party unit near enough keeps its facing.
        if (GridUnit* nearest = FindNearestPartyUnit(opponent))
            GridUnit::FaceTowardCell(opponent, nearest->cellX, nearest->cellY);
    }
}

pravix::Routine GameStateHub::MakeSecondGroupSpawnRoutine(pravix::String* pointName, int32_t contentIndex,
                                                          std::optional<Vector2> face, bool facingSign,
                                                          std::optional<bool> walkIn, bool entryFlag, bool)
{
    pravix::Ref<pravix::String> name = pointName;
    GameContentLists* lists = GameContentLists::Instance();
    co_yield lists->StartCoroutine(
        lists
            ->MakeSpawnUnitRoutine(contentIndex, name, walkIn.has_value(), walkIn.value_or(false) ? 1 : 0,
                                   walkIn.has_value() ? face : std::nullopt, facingSign, entryFlag)
            .Get());
    if (walkIn.value_or(false))
        co_return;
    if (!face.has_value())
    {
        TessalyEngine::Debug::WriteError(NoFaceCellText());
        co_return;
    }
    co_yield StartCoroutine(MakeMoveUnitRoutine(GridUnit::kMemberlessId, facingSign, false, walkIn.value_or(false),
                                                contentIndex, true, face->x, face->y)
                                .Get());
}
} // namespace Game
