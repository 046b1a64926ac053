#include <cstdint>
#include <string>

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Quaternion.h"
#include "managed/engine/Resources.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/battle/HubCommandLookups.h"
#include "managed/game/effects/ReactionDirector.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridCell.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/MessageFeed.h"
#include "managed/game/state/SpriteView.h"

namespace Game
{
namespace reactiondirectorexchangedetail
{
pravix::Object* ExchangeWait(float seconds)
{
    return pravix::NewObject<TessalyEngine::WaitForSeconds>(seconds);
}

void ExchangeFail(const std::string& what)
{
    pravix::Throw(pravix::NewObject<pravix::InvalidOperationException>(pravix::Str(what.c_str())));
}

// The replacement takes the old unit's cell and its place in the turn order.
GridUnit* PlaceReplacement(GridUnit* old, pravix::String* prefabPath, pravix::String* name, int32_t contentIndex)
{
    GameStateHub* hub = GameStateHub::Instance();
    GridCell* cell = old->GetCell();
    if (cell == nullptr)
        ExchangeFail("the exchanged unit stands on no cell");
    TessalyEngine::Object* prefab = TessalyEngine::Resources::Load(prefabPath);
    if (!TessalyEngine::Object::IsAlive(prefab))
        ExchangeFail("no unit prefab at " + prefabPath->ToUTF8());
    auto* copy = pravix::Cast<TessalyEngine::GameObject>(TessalyEngine::Object::Instantiate(
        prefab, cell->GetStandPoint(), TessalyEngine::Quaternion::IdentityRotation()));
    pravix::Ref<GridUnit> unit = copy->GetComponent<GridUnit>();
    unit->memberId = GridUnit::kMemberlessId;
    unit->contentIndex = contentIndex;
    copy->SetName(name);
    copy->GetTransform()->SetParent(hub->markerTransform, true);
    unit->GetInfo()->group = 0;
    unit->Setup();
    copy->GetTransform()->SetLocalScale(TessalyEngine::Vector3(1, 1, 1));
    (*hub->units)[hub->IndexOfUnit(old)] = unit;
    unit->view->SetWidgetsEnabled(false);
    unit->cellX = old->cellX;
    unit->cellY = old->cellY;
    unit->SetCellKind(GridCell::kOccupied);
    unit->SetCellOccupant(unit);
    copy->GetTransform()->SetLocalPosition(unit->GetCellLocalPosition());
    unit->moveStart = copy->GetTransform()->GetPosition();
    unit->view->FadeIn(0);
    return unit;
}

// Destroying the old unit's object takes its reactions with it, and their raises are given back, so
// nothing waits on a unit that is gone.
void RemoveExchanged(GridUnit* old)
{
    old->StopAllCoroutines();
    TessalyEngine::Object::Destroy(old->GetGameObject());
}
} // namespace reactiondirectorexchangedetail
using namespace reactiondirectorexchangedetail;

pravix::Routine ReactionDirector::ExchangeUnit(bool toSpecial)
{
    GameStateHub* hub = GameStateHub::Instance();
    const int32_t from = toSpecial ? kOrdinaryIndex : kSpecialIndex;
    pravix::Ref<GridUnit> old =
        HubCommandLookups::First(hub->units, [&](GridUnit* unit) { return unit->contentIndex == from; });
    if (old == nullptr)
        ExchangeFail("no unit of content index " + std::to_string(from));
    pravix::Ref<MessageFeed> feed = MessageFeed::Instance();
    if (!TessalyEngine::Object::IsAlive(feed))
        ExchangeFail("no message feed");
    pravix::Ref<SpriteView> oldView = old->view;
    const TessalyEngine::Color flash =
        toSpecial ? TessalyEngine::Color{1.0f, 0.55f, 0.41f, 1.0f} : TessalyEngine::Color{1.0f, 1.0f, 1.0f, 1.0f};
    if (toSpecial)
    {
        oldView->StartCoroutine(oldView->MakeEffectRoutine(ExchangeWindUp(), false, 4, false).Get());
        co_yield ExchangeWait(1.25f);
        oldView->SetFramesPerSecond(12);
        co_yield ExchangeWait(0.3f);
        feed->StartCoroutine(feed->MakeDoubleFlashRoutine(flash.r, flash.g, flash.b, flash.a).Get());
        co_yield ExchangeWait(0.05f);
        oldView->StartCoroutine(oldView->MakeEffectRoutine(ExchangeBurst(), true, 10, true).Get());
        co_yield ExchangeWait(0.5f);
    }
    else
        oldView->StartCoroutine(oldView->MakeEffectRoutine(ExchangeBurst(), true, 10, true).Get());

    pravix::Ref<GridUnit> unit = toSpecial ? PlaceReplacement(old, SpecialPrefab(), SpecialName(), kSpecialIndex)
                                           : PlaceReplacement(old, OrdinaryPrefab(), OrdinaryName(), kOrdinaryIndex);
    pravix::Ref<SpriteView> view = unit->view;
    feed->StartCoroutine(feed->MakeDoubleFlashRoutine(flash.r, flash.g, flash.b, flash.a).Get());
    view->SetWidgetsEnabled(true);
    oldView->SetWidgetsEnabled(false);
    view->StartCoroutine(view->MakeEffectRoutine(ExchangeSettle(), false, 10, true).Get());
    if (toSpecial)
    {
        co_yield ExchangeWait(1.0f);
        if (TessalyEngine::Object::IsAlive(view))
            view->StartCoroutine(view->MakeEffectRoutine(ExchangeSettle(), false, 10, true).Get());
    }
    co_yield ExchangeWait(0.01f);
    if (TessalyEngine::Object::IsAlive(old))
        RemoveExchanged(old);
}
} // namespace Game
