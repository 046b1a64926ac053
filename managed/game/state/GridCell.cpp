#include "managed/game/state/GridCell.h"

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "managed/game/actions/ActionResolver.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(GridCell, TessalyEngine::PravixBehaviour)
{
    c.Field("point", &Game::GridCell::point);
    c.Field("kind", &Game::GridCell::kind);
    c.Field("occupant", &Game::GridCell::occupant);
    c.Field("pathMarker", &Game::GridCell::pathMarker);
}

namespace Game
{
void GridCell::SetKind(int32_t newKind)
{
    kind = newKind;
    if (newKind < kBlocked || newKind > kFallen)
        pravix::Throw(pravix::NewObject<pravix::ArgumentOutOfRangeException>());
}

ActionResolver* GridCell::GetOccupantInfo()
{
    if (!TessalyEngine::Object::IsAlive(occupant))
        return nullptr;
    return occupant->GetComponent<ActionResolver>();
}

GridUnit* GridCell::GetOccupantUnit()
{
    if (!TessalyEngine::Object::IsAlive(occupant))
        return nullptr;
    return occupant->GetComponent<GridUnit>();
}
} // namespace Game
