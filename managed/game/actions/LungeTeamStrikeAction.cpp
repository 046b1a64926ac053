#include "managed/game/actions/LungeTeamStrikeAction.h"

#include <string>

#include "managed/engine/Transform.h"
#include "managed/game/actions/ActionSteps.h"
#include "managed/game/actions/BasicStrikeAction.h"
#include "managed/game/actions/LongPushMarker.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/MessageFeed.h"

GAME_CLASS(LungeTeamStrikeAction, Game::TeamStrikeAction) {}

namespace Game
{
namespace
{
using TessalyEngine::Object;
using TessalyEngine::Transform;
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;
} // namespace

pravix::Routine LungeTeamStrikeAction::MakeSwingRoutine(GridUnit* unitArgument)
{
    pravix::Ref<GridUnit> unit = unitArgument;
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
}

int32_t LungeTeamStrikeAction::OwnPush(GridUnit* unit, bool critical)
{
    return unit->GetComponent<LongPushMarker>() != nullptr ? kLongPushCells : StrikePushCells(critical);
}

int32_t LungeTeamStrikeAction::GrowAmount(GridUnit* unit, int32_t amount, float x, float y)
{
    auto* companion = pravix::As<BasicStrikeAction>(NamedAction(unit, LungeText()));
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
} // namespace Game
