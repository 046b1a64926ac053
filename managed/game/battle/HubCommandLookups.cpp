#include "managed/game/battle/HubCommandLookups.h"

#include "Platform/Pravix/Number.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Quaternion.h"
#include "managed/engine/Transform.h"
#include "managed/game/state/BoardLayout.h"
#include "managed/game/state/BoardObject.h"
#include "managed/game/state/CameraController.h"
#include "managed/game/state/GameContentLists.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridUnit.h"

namespace Game
{
using TessalyEngine::Object;

bool HubCommandLookups::IsPresent(GridUnit* unit)
{
    return Object::IsAlive(unit);
}

bool HubCommandLookups::IsStanding(GridUnit* unit)
{
    return IsPresent(unit) && unit->GetGameObject()->GetActiveSelf();
}

int32_t HubCommandLookups::MemberIdOf(int32_t character)
{
    return character == GridUnit::kMemberlessId ? character : CameraController::MemberIdFromCharacter(character);
}

GridUnit* HubCommandLookups::OfCharacter(UnitList* list, int32_t character)
{
    const int32_t memberId = MemberIdOf(character);
    return First(list, [&](GridUnit* unit) { return unit->memberId == memberId; });
}

GridUnit* HubCommandLookups::NamedIn(UnitList* list, pravix::String* text)
{
    return First(list, [&](GridUnit* unit) { return unit->GetGameObject()->GetName()->Contains(text); });
}

GridUnit* HubCommandLookups::StandingNamedIn(UnitList* list, pravix::String* text)
{
    return First(list,
                 [&](GridUnit* unit) { return IsStanding(unit) && unit->GetGameObject()->GetName()->Contains(text); });
}

GridUnit* HubCommandLookups::SecondGroupUnit(UnitList* list, pravix::String* text)
{
    return First(
        list, [&](GridUnit* unit)
        { return unit->memberId == GridUnit::kMemberlessId && unit->GetGameObject()->GetName()->Contains(text); });
}

GridUnit* HubCommandLookups::LastListed()
{
    UnitList* listed = GameContentLists::Instance()->markedUnits;
    return listed == nullptr || listed->Count() == 0 ? nullptr : (*listed)[listed->Count() - 1].Get();
}

int32_t HubCommandLookups::IndexOfFirstListed(UnitList* units, UnitList* listed)
{
    for (int32_t i = 0; i < units->Count(); i++)
        if (listed != nullptr && listed->Contains((*units)[i]))
            return i;
    return -1;
}

BoardObject* HubCommandLookups::FindBoardPoint(pravix::String* name)
{
    GridBoard* board = GridBoard::Instance();
    if (!Object::IsAlive(board) || !Object::IsAlive(board->currentLayout) ||
        board->currentLayout->boardObjects.Get() == nullptr)
        return nullptr;
    pravix::List<pravix::Ref<BoardObject>>* points = board->currentLayout->boardObjects;
    for (int32_t i = 0; i < points->Count(); i++)
        if (BoardObject* point = (*points)[i]; Object::IsAlive(point) && *point->GetGameObject()->GetName() == *name)
            return point;
    return nullptr;
}

void HubCommandLookups::SetCamera(int32_t mode, int32_t index)
{
    if (CameraController* camera = CameraController::Instance())
        camera->SetModeAndIndex(mode, index);
}

void HubCommandLookups::Face(GridUnit* unit, bool facingSign)
{
    if (unit->GetGroup() == 1)
        unit->body->SetRotation(TessalyEngine::Quaternion::FromEuler(0, facingSign ? 0.0f : 180.0f, 0));
    else
        unit->body->SetLocalScale(TessalyEngine::Vector3(facingSign ? 1.0f : -1.0f, 1, 1));
}

void HubCommandLookups::LogMissing(int32_t kind, int32_t index)
{
    TessalyEngine::Debug::WriteError(pravix::String::Concat(
        pravix::String::Concat(GameStateHub::MissingCommandUnitText(), pravix::Int32::ToString(kind)),
        pravix::String::Concat(pravix::Literal<", index ">(), pravix::Int32::ToString(index))));
}
} // namespace Game
