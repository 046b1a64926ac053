#include "managed/engine/GameObject.h"
#include "managed/engine/Quaternion.h"
#include "managed/engine/Resources.h"
#include "managed/engine/Transform.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"

namespace Game
{
using TessalyEngine::Object;
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;

bool ActionScriptBase::IsReactionAction(ActionScriptBase* action)
{
    return Object::IsAlive(action) && action->GetName()->Contains(ReactionTag());
}

ActionScriptBase* ActionScriptBase::FindReactionAction(GridUnit* unit)
{
    if (unit->actions.Get() == nullptr)
        return nullptr;
    for (int32_t i = 0; i < unit->actions->Count(); i++)
        if (IsReactionAction((*unit->actions)[i]))
            return (*unit->actions)[i];
    return nullptr;
}

ActionScriptBase::UnitList* ActionScriptBase::CollectReactingUnits(bool reactWithState, bool useHoverCell)
{
    auto* reacting = pravix::NewObject<UnitList>();
    pravix::Ref<UnitList> units = GameStateHub::Instance()->CopyUnits();
    const Vector2 cell = useHoverCell ? hoverCell : targetCell;
    for (int32_t i = 0; i < units->Count(); i++)
    {
        pravix::Ref<GridUnit> unit = (*units)[i];
        if (!Object::IsAlive(unit))
            continue;
        ActionScriptBase* reaction = FindReactionAction(unit);
        if (reaction == nullptr || !unit->standby || reaction->charge < reaction->GetScaledValue())
            continue;
        reaction->MarkTargetsForMode(false, reaction->range);
        if (unit->targetCells->Contains(cell))
        {
            reacting->Add(unit);
            if (reactWithState)
            {
                unit->StartCoroutine(unit->MakeStateRoutine(false, true).Get());
                ClearReactionMarkers();
            }
            else
            {
                if (markerObjects.Get() == nullptr)
                    markerObjects = pravix::NewObject<pravix::List<pravix::Ref<TessalyEngine::GameObject>>>();
                const Vector3 at = unit->GetTransform()->GetPosition();
                auto* marker = pravix::As<TessalyEngine::GameObject>(Object::Instantiate(
                    TessalyEngine::Resources::Load(ReactionMarkerPath()), Vector3(at.x, at.y + kReactionMarkerRise, 0),
                    TessalyEngine::Quaternion::FromEuler(0, 0, 0)));
                KiteSprite* sprite = marker->GetComponent<KiteSprite>();
                if (Object::IsAlive(reaction->sourceItem))
                    sprite->SetSpriteName(reaction->sourceItem->iconName);
                marker->GetTransform()->SetParent(unit->GetTransform()->GetParent(), true);
                if (Object::IsAlive(unit->member))
                    sprite->SetColor(unit->member->GetDisplayColor());
                sprite->SetDepth(unit->view->GetTopDepth() + 1);
                markerObjects->Add(marker);
                pravix::String* ready = unit->view->altLook ? AltReadyEffectName() : ReadyEffectName();
                StartCoroutine(unit->view->MakeEffectRoutine(ready, false, 10, false).Get());
            }
        }
        unit->ClearMoveMarkers();
        unit->ClearTargetMarkers();
    }
    return reacting;
}

void ActionScriptBase::ClearReactionMarkers()
{
    if (markerObjects.Get() != nullptr)
    {
        for (int32_t i = 0; i < markerObjects->Count(); i++)
            Object::Destroy((*markerObjects)[i]);
        markerObjects->Clear();
    }
    pravix::Ref<UnitList> units = GameStateHub::Instance()->CopyUnits();
    for (int32_t i = 0; i < units->Count(); i++)
    {
        GridUnit* unit = (*units)[i];
        if (Object::IsAlive(unit) && unit->standby && FindReactionAction(unit) != nullptr)
            StartCoroutine(unit->view->MakeEffectRoutine(SpriteView::IdleName(), true, 10, true).Get());
    }
}
} // namespace Game
