#include <algorithm>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "Platform/Pravix/StringBuilder.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Quaternion.h"
#include "managed/engine/Resources.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/HoverTooltip.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/StageProgress.h"
#include "managed/game/services/StatBlock.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/services/TextTableNames.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/MessageFeed.h"
#include "managed/game/state/SlotMessages.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/uitoolkit/interaction/KiteButton.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

namespace Game
{
using TessalyEngine::GameObject;
using TessalyEngine::Object;
using TessalyEngine::Vector3;

namespace
{
pravix::String* Text(pravix::String* key)
{
    return LanguageSettings::Instance()->GetTextOr(key, TextTableNames::General(), key);
}

pravix::String* TurnsText(int32_t turns)
{
    return Text(MessageFeed::TurnsKey())->Replace(MessageFeed::TurnsPlaceholder(), pravix::Int32::ToString(turns));
}

// A row of small slots spans at most the lower rim of the narrowest board, the Old Keep's seven cells: 15 slots
// 18 points apart. A longer bar wraps into rows as even as the count allows, read left to right and down, the
// first on the anchor and the next below it at the screen's lower edge; a further row stacks above, so that
// every slot stays on the screen and none is drawn over the board's scenery beside the rim.
constexpr int32_t kSmallSlotsPerRow = 15;
constexpr float kSmallSlotStep = 18;

// The offset from the anchor of the small slot k places from the bar's end (the highest order is k = 0).
Vector3 SmallSlotOffset(int32_t slots, int32_t k)
{
    const int32_t rows = (slots + kSmallSlotsPerRow - 1) / kSmallSlotsPerRow;
    const int32_t perRow = (slots + rows - 1) / rows;
    const int32_t reading = slots - 1 - k;
    const int32_t row = reading / perRow;
    const int32_t inRow = row == rows - 1 ? slots - perRow * (rows - 1) : perRow;
    const float column = static_cast<float>(reading % perRow);
    const float x = kSmallSlotStep * (column - static_cast<float>(inRow - 1) / 2);
    const float top = rows > 2 ? kSmallSlotStep * static_cast<float>(rows - 2) : 0;
    return Vector3(x, top - kSmallSlotStep * static_cast<float>(row), 0);
}

GameObject* CopyOfPrefab(pravix::String* path, Vector3 position)
{
    return pravix::Cast<GameObject>(
        Object::Instantiate(TessalyEngine::Resources::Load(path), position, TessalyEngine::Quaternion(0, 0, 0, 1)));
}
} // namespace

TessalyEngine::Color MessageFeed::UnitColour(GridUnit* unit)
{
    if (unit->memberId == GridUnit::kMemberlessId)
        return unit->view->plainColour;
    return unit->member->GetDisplayColor();
}

void MessageFeed::TintAndShowActionBar()
{
    if (GridUnit* unit = GameStateHub::Instance()->GetActiveUnit())
        unitTint->SetColor(UnitColour(unit));
    SetActionBarShown(true);
}

bool MessageFeed::IsShownAction(ActionScriptBase* action)
{
    return action->hiddenFromBar == 0;
}

bool MessageFeed::IsSlotUsable(int32_t index)
{
    GridUnit* unit = GameStateHub::Instance()->GetActiveUnit();
    if (unit == nullptr || index < 0 || index >= unit->actions->Count())
        return false;
    ActionScriptBase* action = (*unit->actions)[index];
    if (unit->memberId == GridUnit::kMemberlessId)
        return action->cooldown == 0;
    return action->owner->GetTurnsUntilReady(action) <= 0;
}

void MessageFeed::SetActionBarShown(bool shown)
{
    // A bar shown for one unit is built anew for the next: its slots hold positions of the unit's own
    // action list, which another unit's list may not have or may hold another action at.
    GridUnit* unit = GameStateHub::Instance()->GetActiveUnit();
    if (shown == actionBarShown && (!shown || unit == actionBarUnit.Get()))
        return;
    actionBarShown = shown;
    SetConfirmPanel(0);
    for (int32_t i = 0; i < actionSlots->Count(); i++)
    {
        (*actionSlots)[i]->SetActive(false);
        Object::Destroy((*actionSlots)[i]);
    }
    actionSlots->Clear();
    actionBarUnit = shown ? unit : nullptr;

    // Nothing to show without an active unit.
    if (unit == nullptr || !unit->view->altLook || !shown)
        return;
    if (StageProgress::GetCurrentIndex() < 1 || !Object::IsAlive(unit) ||
        (unit->memberId != GridUnit::kMemberlessId && !Object::IsAlive(unit->member)) || unit->actions == nullptr)
        return;
    // The first action is the one a tap on a foe uses and has no slot; a hidden action gets none wherever it
    // stands, so that an action after it (an item's, added after the member's own) still shows.
    actionSlots = pravix::NewObject<pravix::List<pravix::Ref<GameObject>>>();
    for (int32_t position = 1; position < unit->actions->Count(); position++)
        if (IsShownAction((*unit->actions)[position]))
            actionSlots->Add(BuildSlot(unit, position));
    const int32_t count = actionSlots->Count() + 1;

    // The highest order is rightmost (in the last row of a long bar); each row is centred on the anchor.
    std::vector<int32_t> order;
    for (int32_t i = 0; i < actionSlots->Count(); i++)
        order.push_back(i);
    auto barOrderOf = [&](int32_t slot)
    {
        auto* messages = (*actionSlots)[slot]->GetComponentInChildren<SlotMessages>();
        return (*unit->actions)[static_cast<int32_t>(messages->firstArgument)]->barOrder;
    };
    std::sort(order.begin(), order.end(), [&](int32_t a, int32_t b) { return barOrderOf(a) > barOrderOf(b); });
    for (size_t k = 0; k < order.size(); k++)
    {
        TessalyEngine::Transform* slot = (*actionSlots)[order[k]]->GetTransform();
        const Vector3 anchor = slotAnchor->GetLocalPosition();
        const float step = static_cast<float>(k);
        if (count > 6)
        {
            slot->SetLocalScale(Vector3(0.75f, 0.75f, 0.75f));
            const Vector3 offset = SmallSlotOffset(count - 1, static_cast<int32_t>(k));
            slot->SetLocalPosition(Vector3(anchor.x + offset.x, anchor.y + offset.y, 0));
        }
        else
            slot->SetLocalPosition(Vector3(anchor.x + static_cast<float>(count - 2) * 12 - 24 * step, anchor.y, 0));
    }
}

GameObject* MessageFeed::BuildSlot(GridUnit* unit, int32_t position)
{
    ActionScriptBase* action = (*unit->actions)[position];
    GameObject* slot = CopyOfPrefab(SlotPrefabPath(), slotAnchor->GetPosition());
    slot->GetTransform()->SetParent(lowerPanel->GetTransform(), true);
    slot->GetTransform()->SetLocalScale(Vector3(1, 1, 1));
    TessalyEngine::Transform* transform = slot->GetTransform();
    KiteSprite* icon = transform->Find(SlotIconPath())->GetGameObject()->GetComponent<KiteSprite>();
    KiteSprite* frame = transform->Find(SlotFramePath())->GetGameObject()->GetComponent<KiteSprite>();
    UILabel* wait = transform->Find(SlotWaitPath())->GetGameObject()->GetComponent<UILabel>();
    HoverTooltip* hint = slot->GetComponent<HoverTooltip>();
    TweenEngine::StartAmountTween(slot, Vector3(0.1f, 0.1f, 0), 0.5f);

    icon->SetSpriteName(action->iconName);
    icon->MakePixelPerfect();
    hint->title = action->GetLocalizedName();
    auto* text = pravix::NewObject<pravix::StringBuilder>();
    text->Append(action->GetLocalizedDescription());

    if (action->alternateValue >= 1 && Object::IsAlive(action->sourceItem))
    {
        float power =
            static_cast<float>(action->alternateValue) * (1 + action->sourceItem->GetTotalStats()->actionPower);
        if (Object::IsAlive(unit->member))
            power *= 1 + unit->member->GetStatBonusB() + unit->member->GetStatBonus();
        const int32_t low = TessalyEngine::Mathf::RoundToInteger(power + static_cast<float>(unit->attackValue));
        const int32_t high = TessalyEngine::Mathf::RoundToInteger(power + static_cast<float>(unit->attackValueB));
        text->Append(HintLineSeparator())->Append(Text(PowerLabelKey()))->Append(HintValueSeparator());
        text->Append(pravix::Int32::ToString(low))->Append(HintRangeSeparator());
        text->Append(pravix::Int32::ToString(high));
    }
    if (action->hasNote)
        text->Append(HintLineSeparator())->Append(Text(NoteKey()));
    const int32_t waiting = action->owner->GetTurnsUntilReady(action);
    if (waiting > 0)
    {
        text->Append(HintLineSeparator())->Append(Text(WaitingLabelKey()))->Append(HintValueSeparator());
        text->Append(TurnsText(waiting));
        wait->SetText(pravix::Int32::ToString(waiting));
    }
    else
    {
        const int32_t recharge =
            unit->memberId == GridUnit::kMemberlessId
                ? action->cooldownTurns
                : TessalyEngine::Mathf::CeilToInteger(static_cast<float>(action->GetScaledValue()) /
                                                      static_cast<float>(unit->member->GetScaledStat()));
        text->Append(HintLineSeparator())->Append(Text(RechargeLabelKey()))->Append(HintValueSeparator());
        text->Append(TurnsText(recharge));
        wait->SetText(pravix::String::Empty());
    }
    hint->description = text->ToString();

    SlotMessages* messages = slot->GetComponentInChildren<SlotMessages>();
    messages->firstTarget = GameStateHub::ObjectName();
    messages->firstMethod = ChooseActionMethod();
    messages->firstArgument = static_cast<float>(position);
    messages->secondTarget = GameStateHub::ObjectName();
    messages->secondMethod = PickActionMethod();
    messages->secondArgument = static_cast<float>(position);

    const TessalyEngine::Color colour = UnitColour(unit);
    frame->SetColor(colour);
    KiteButton* button = slot->GetComponent<KiteButton>();
    button->SetDefaultColor(colour);
    const bool usable = IsSlotUsable(position);
    messages->SetEnabled(usable);
    button->SetIsEnabled(usable);
    if (!usable)
        icon->SetColor(TessalyEngine::Color(0.5f, 0.5f, 0.5f, 1));
    return slot;
}

void MessageFeed::MarkSlotSelected(int32_t slot)
{
    if (Object::IsAlive(selectionMarker))
        ClearSlotSelection();
    // The slot that carries the action: a hidden action before it has none, so its place in the bar may be
    // less than its place in the unit's list.
    GameObject* chosen = nullptr;
    for (int32_t i = 0; i < actionSlots->Count() && chosen == nullptr; i++)
        if (static_cast<int32_t>((*actionSlots)[i]->GetComponentInChildren<SlotMessages>()->firstArgument) == slot)
            chosen = (*actionSlots)[i];
    if (chosen == nullptr)
        return;
    selectionMarker =
        pravix::Cast<GameObject>(Object::Instantiate(TessalyEngine::Resources::Load(SelectionMarkerPath())));
    selectionMarker->GetTransform()->SetParent(chosen->GetTransform(), true);
    selectionMarker->GetTransform()->SetLocalPosition(Vector3(0, 0, 0));
    selectionMarker->GetTransform()->SetLocalScale(Vector3(1, 1, 1));
    selectionMarker->GetComponentInChildren<KiteSpriteAnimation>()->RebuildFrames();
    if (slot == 1)
        return;
    for (int32_t i = 0; i < actionSlots->Count(); i++)
        (*actionSlots)[i]->GetComponentInChildren<SlotMessages>()->entriesEnabled = false;
}

void MessageFeed::ClearSlotSelection()
{
    if (Object::IsAlive(selectionMarker))
        Object::Destroy(selectionMarker);
    for (int32_t i = 0; i < actionSlots->Count(); i++)
        (*actionSlots)[i]->GetComponentInChildren<SlotMessages>()->entriesEnabled = true;
}

void MessageFeed::RefreshActionMenu(int32_t index, bool apply)
{
    if (!apply)
        return;
    if (index == 0)
        ClearSlotSelection();
    else
        MarkSlotSelected(index);
}
} // namespace Game
