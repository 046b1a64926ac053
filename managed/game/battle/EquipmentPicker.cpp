#include "managed/game/battle/EquipmentPicker.h"

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Time.h"
#include "managed/engine/Transform.h"
#include "managed/game/battle/EquipDialog.h"
#include "managed/game/content/FlowController.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/TextArray.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/GeneralText.h"
#include "managed/game/services/MemberItem.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/PopupDialog.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/state/MemberInfoPanel.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/uitoolkit/interaction/KiteButtonColor.h"
#include "managed/game/uitoolkit/tweens/KiteTweenAlpha.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"
#include "managed/game/world/ItemCompareView.h"
#include "managed/game/world/ItemSlotView.h"

GAME_CLASS(EquipmentPicker, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using pravix::String;
using TessalyEngine::Color;
using TessalyEngine::GameObject;
using TessalyEngine::Mathf;

namespace
{
void PlayPickerSound(String* name, float volume)
{
    GameAudio::Instance()->Play(name, false, false, false, volume, 1.0f, 0.0f);
}
} // namespace

EquipmentPicker::EquipmentPicker()
    : candidates(pravix::NewObject<pravix::List<pravix::Ref<MemberItem>>>()),
      slotButtons(pravix::NewObject<pravix::List<pravix::Ref<TessalyEngine::Component>>>()),
      slotIcons(pravix::NewObject<pravix::List<pravix::Ref<KiteSprite>>>()),
      slotEmptyMarkers(pravix::NewObject<pravix::List<pravix::Ref<TessalyEngine::Behaviour>>>()),
      rowViews(pravix::NewObject<pravix::List<pravix::Ref<ItemSlotView>>>())
{
}

bool EquipmentPicker::IsCandidate(GameItem* item, int32_t slot)
{
    return item->kind == 0 && !item->HasFixedColor() && GameItem::AsDerived(item)->slot == slot;
}

int32_t EquipmentPicker::CompareByOrder(MemberItem* a, MemberItem* b)
{
    return b->sortOrder - a->sortOrder;
}

int32_t EquipmentPicker::ShownRows()
{
    return Mathf::MinOf(candidates->Count(), rowViews->Count());
}

bool EquipmentPicker::FitsMember(GameItem* item)
{
    const int32_t madeFor = GameItem::AsDerived(item)->memberId;
    return madeFor == MemberItem::kAnyMember || madeFor == MemberInfoPanel::shownMember->id;
}

void EquipmentPicker::MoveCursorTo(TessalyEngine::Component* target)
{
    cursor->GetTransform()->SetPosition(target->GetTransform()->GetPosition());
}

void EquipmentPicker::RestartPreview()
{
    previewAnimation->SetEnabled(true);
    previewAnimation->Restart(false);
    previewTimer = kPreviewSeconds;
}

void EquipmentPicker::Start()
{
    seenMemberIndex = -1;
    selectedRow = kNoRow;
    SelectSlot(0);
    emptyGroup->SetActive(false);
    listGroup->SetActive(true);
}

void EquipmentPicker::Update()
{
    if (MemberInfoPanel::shownIndex != seenMemberIndex)
    {
        seenMemberIndex = MemberInfoPanel::shownIndex;
        BuildCandidates(MemberInfoPanel::selectedSlot);
        Refresh();
    }
    previewTimer -= TessalyEngine::Time::GetDeltaTime();
    if (previewTimer < 0)
        RestartPreview();
}

void EquipmentPicker::SelectSlot(int32_t slot)
{
    if (MemberInfoPanel::shownMember.Get() == nullptr)
        return;
    MemberInfoPanel::selectedSlot = slot;
    selectedRow = kNoRow;
    BuildCandidates(slot);
    Refresh();
    TessalyEngine::Component* button = (*slotButtons)[slot];
    MoveCursorTo(button);
    slotCursorSprite->GetTransform()->SetPosition(button->GetTransform()->GetPosition());
    slotCursorSprite->SetSpriteName(SlotCursorSprite());
    slotCursorSprite->MakePixelPerfect();
    slotCursorSprite->GetComponent<KiteSpriteAnimation>()->Restart(false);
}

void EquipmentPicker::BuildCandidates(int32_t slot)
{
    candidates = pravix::NewObject<pravix::List<pravix::Ref<MemberItem>>>();
    auto* inventory = PlayerProfile::Instance()->inventory.Get();
    for (int32_t i = 0; i < inventory->Count(); i++)
    {
        GameItem* item = (*inventory)[i];
        if (!IsCandidate(item, slot))
            continue;
        MemberItem* fitting = GameItem::AsDerived(item);
        // After every candidate that does not come later, so equal orders keep the inventory's order.
        int32_t at = candidates->Count();
        while (at > 0 && CompareByOrder((*candidates)[at - 1], fitting) > 0)
            at--;
        candidates->Insert(at, fitting);
    }
}

void EquipmentPicker::Refresh()
{
    emptyGroup->SetActive(false);
    listGroup->SetActive(true);
    TeamMember* member = MemberInfoPanel::shownMember;
    pravix::Ref<GameItem> worn;
    if (member != nullptr)
        member->equipment->TryGetValue(MemberInfoPanel::selectedSlot, worn);
    if (selectedRow < 0 && worn.Get() != nullptr)
    {
        detailGroup->SetActive(false);
        wornGroup->SetActive(true);
        selectedRow = kNoRow;
        ShowItem(worn);
    }
    else
    {
        selectedRow = Mathf::ClampRange(selectedRow, 0, Mathf::MaxOf(0, ShownRows() - 1));
        detailGroup->SetActive(true);
        wornGroup->SetActive(false);
        if (candidates->Count() == 0)
        {
            emptyGroup->SetActive(true);
            listGroup->SetActive(false);
        }
        else
        {
            const int32_t row = selectedRow;
            selectedRow = kNoRow;
            SelectRow(row);
        }
    }
    for (int32_t i = 0; i < rowViews->Count(); i++)
    {
        ItemSlotView* view = (*rowViews)[i];
        MemberItem* listed = i < candidates->Count() ? (*candidates)[i].Get() : nullptr;
        view->SetItem(listed);
        if (listed != nullptr)
            view->Icon->SetColor(IconColor(listed));
        view->SetSelected(i == selectedRow);
    }
    if (member != nullptr)
    {
        titleLabel->SetText(String::Concat(
            String::Concat(member->GetName(), TitleSeparator()),
            GeneralText(String::Concat(CharacterKeyPrefix(), member->GetTraitName()->ToLowerInvariant()))));
        previewAnimation->SetNamePrefix(String::Concat(PreviewPrefix(), member->GetActorName()->ToLowerInvariant()));
        RestartPreview();
    }
    for (int32_t j = 0; j < slotIcons->Count(); j++)
    {
        pravix::Ref<GameItem> inSlot;
        if (member != nullptr)
            member->equipment->TryGetValue(j, inSlot);
        KiteSprite* icon = (*slotIcons)[j];
        icon->SetEnabled(inSlot.Get() != nullptr);
        (*slotEmptyMarkers)[j]->SetEnabled(inSlot.Get() == nullptr);
        if (inSlot.Get() == nullptr)
            continue;
        icon->SetSpriteName(inSlot->iconName);
        icon->SetColor(inSlot->GetColor());
        icon->MakePixelPerfect();
        icon->GetTransform()->SetLocalScale({0.65f, 0.65f, 0.65f});
        Color kind = inSlot->GetKindColor();
        kind.a = 0.5f;
        TessalyEngine::Component* button = (*slotButtons)[j];
        button->GetTransform()->GetChild(0)->GetComponent<KiteWidget>()->SetColor(kind);
        button->GetComponent<KiteButtonColor>()->SetDefaultColor(kind);
    }
}

void EquipmentPicker::SelectRow(int32_t row)
{
    if (row == selectedRow || row < 0 || row >= ShownRows())
        return;
    selectedRow = row;
    detailGroup->SetActive(true);
    wornGroup->SetActive(false);
    for (int32_t i = 0; i < rowViews->Count(); i++)
        (*rowViews)[i]->SetSelected(i == row);
    MoveCursorTo((*rowViews)[row]);
    ShowItem((*candidates)[row]);
}

Color EquipmentPicker::IconColor(GameItem* item)
{
    if (FitsMember(item))
        return MemberInfoPanel::shownMember->GetDisplayColor();
    return (*PlayerProfile::Instance()->roster)[GameItem::AsDerived(item)->memberId]->GetDisplayColor();
}

void EquipmentPicker::ShowItem(GameItem* item)
{
    TeamMember* member = MemberInfoPanel::shownMember;
    const Color kind = item->GetKindColor();
    itemNameLabel->SetText(item->GetLocalizedName());
    itemNameLabel->SetColor(kind);
    // The text keeps the rectangle its scene gives it: a fixed 53 x 26 cut every description after its
    // first words at any size that stays readable.
    itemTextLabel->SetText(String::Concat(TextPrefix(), item->BuildDescription()));

    const int32_t madeFor = GameItem::AsDerived(item)->memberId;
    const bool fits = FitsMember(item);
    auto* roster = PlayerProfile::Instance()->roster.Get();
    itemIcon->SetSpriteName(item->iconName);
    itemIcon->MakePixelPerfect();
    itemIcon->SetColor(IconColor(item));
    TweenEngine::StopTweens(itemIcon->GetGameObject());
    itemIcon->GetTransform()->SetLocalScale({1, 1, 1});
    TweenEngine::StartAmountTween(itemIcon->GetGameObject(), {0.3f, 0.3f, 0.3f}, 0.5f);

    String* caption = String::Concat(GeneralText(OwnerCaptionKey()), OwnerSeparator());
    if (madeFor == MemberItem::kAnyMember)
    {
        ownerLabel->SetText(String::Concat(caption, GeneralText(AnyMemberKey())));
        ownerLabel->SetColor(Color(0, 0, 0, 1));
    }
    else
    {
        ownerLabel->SetText(String::Concat(caption, item->GetMemberText()));
        const Color owner = (*roster)[madeFor]->GetDisplayColor();
        ownerLabel->SetColor(Color(owner.r * 0.8f, owner.g * 0.8f, owner.b * 0.8f, 1));
    }
    compareView->GetGameObject()->SetActive(fits);
    noCompareGroup->SetActive(!fits);
    if (fits)
        compareView->Show(member, item);
}

void EquipmentPicker::LaunchFlyOff()
{
    auto* copy = pravix::NewObject<GameObject>(FlyOffName());
    copy->GetTransform()->SetParent(itemIcon->GetTransform()->GetParent());
    copy->GetTransform()->SetLocalScale({1, 1, 1});
    copy->GetTransform()->SetPosition(itemIcon->GetTransform()->GetPosition());
    KiteSprite* sprite = copy->AddComponent<KiteSprite>();
    sprite->SetAtlas(itemIcon->GetAtlas());
    sprite->SetSpriteName(itemIcon->GetSpriteName());
    sprite->SetDepth(itemIcon->GetDepth() + 1);
    sprite->SetColor(itemIcon->GetColor());
    sprite->MakePixelPerfect();
    TweenEngine::StartMoveOffset(copy, {0.2f, 0, 0}, 0.5f);
    KiteTweenAlpha* fade = copy->AddComponent<KiteTweenAlpha>();
    fade->from = 1;
    fade->to = 0;
    fade->duration = 0.25f;
    TessalyEngine::Object::Destroy(copy, 0.5f);
}

void EquipmentPicker::EquipSelected()
{
    if (selectedRow < 0 || selectedRow >= candidates->Count())
    {
        PlayPickerSound(RefusalSound(), 1.0f);
        return;
    }
    MemberItem* item = (*candidates)[selectedRow];
    if (!FitsMember(item))
    {
        PlayPickerSound(RefusalSound(), 1.0f);
        return;
    }
    if (FlowController::singleMemberMode && item->slot == MemberItem::kActionSlot &&
        !(*item->GetGameObject()->GetName() == *EquipDialog::AllowedItemName()))
    {
        auto* options = TextArray({EquipDialog::ConfirmKey()});
        PopupDialog::Show(GetGameObject(), GeneralText(EquipDialog::NotAllowedTitleKey()),
                          String::Concat(EquipDialog::TextPrefix(), GeneralText(EquipDialog::NotAllowedTextKey())),
                          options, String::Empty());
        return;
    }
    LaunchFlyOff();
    TeamMember* member = MemberInfoPanel::shownMember;
    member->Equip(item);
    MemberInfoPanel* panel = MemberInfoPanel::instance;
    if (TessalyEngine::Object::IsAlive(panel) && member->id < panel->views->Count())
        StartCoroutine((*panel->views)[member->id]->MakeEffectRoutine(CheerAnimation(), true, 10, true).Get());
    MoveCursorTo((*slotButtons)[MemberInfoPanel::selectedSlot]);
    PlayPickerSound(EquipSound(), 0.6f);
    selectedRow = kNoRow;
    BuildCandidates(MemberInfoPanel::selectedSlot);
    Refresh();
}
} // namespace Game
