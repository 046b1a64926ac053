#include "managed/game/screens/ShopScreen.h"

#include <algorithm>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Collider.h"
#include "managed/engine/Input.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Time.h"
#include "managed/engine/Transform.h"
#include "managed/game/content/AnalyticsEvents.h"
#include "managed/game/content/FlowController.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/TextArray.h"
#include "managed/game/core/TextJoin.h"
#include "managed/game/services/AchievementReporter.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/GeneralText.h"
#include "managed/game/services/HoverTooltip.h"
#include "managed/game/services/ItemCatalog.h"
#include "managed/game/services/MemberItem.h"
#include "managed/game/services/MenuInputRouter.h"
#include "managed/game/services/PanelRegistry.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/PopupDialog.h"
#include "managed/game/services/StageProgress.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/state/PickTarget.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/uitoolkit/interaction/KiteButtonColor.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"
#include "managed/game/world/ItemCompareView.h"

GAME_CLASS(ShopScreen, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using pravix::String;
using TessalyEngine::Color;
using TessalyEngine::GameObject;
using TessalyEngine::Object;

namespace
{
const Color kShopWhite(1, 1, 1, 1);
const Color kHighlight(0.627f, 0.863f, 0.863f, 1);

void ShopSetLabel(UILabel* label, String* text)
{
    if (label != nullptr)
        label->SetText(text);
}

void ShopSetShown(GameObject* object, bool shown)
{
    if (object != nullptr)
        object->SetActive(shown);
}

// The slot's collider and button take touches only while it holds an item.
void ShopSetTouchable(GameObject* slot, bool on)
{
    if (auto* collider = slot->GetComponent<TessalyEngine::Collider>())
        collider->SetEnabled(on);
    if (auto* button = slot->GetComponent<KiteButtonColor>())
        button->SetIsEnabled(on);
}
} // namespace

ShopScreen::ShopScreen()
    : slots(pravix::NewObject<Views<KiteWidget>>()), slotFrames(pravix::NewObject<Views<KiteWidget>>()),
      slotIcons(pravix::NewObject<Views<KiteSprite>>()), slotPrices(pravix::NewObject<Views<UILabel>>()),
      slotBadges(pravix::NewObject<Views<UILabel>>()), stock(pravix::NewObject<ItemList>()),
      memberSlots(pravix::NewObject<Views<SpriteView>>())
{
}

void ShopScreen::Start()
{
    MenuInputRouter::SetActiveTarget(inputTarget);
    SetCategory(EquipmentCategory());
    auto* roster = PlayerProfile::Instance()->roster.Get();
    for (int32_t i = 0; i < memberSlots->Count() && i < roster->Count(); i++)
    {
        SpriteView* view = (*memberSlots)[i];
        view->Bind((*roster)[i]);
        view->StartCoroutine(view->MakeEffectRoutine(MemberEffect(), true, 10, true));
    }
    SelectMember(0);
}

void ShopScreen::Update()
{
    doubleTapTimer -= TessalyEngine::Time::GetDeltaTime();
    inputIdle = TessalyEngine::Input::GetAxis(HorizontalAxis()) == 0.0f &&
                TessalyEngine::Input::GetAxis(VerticalAxis()) == 0.0f;
}

bool ShopScreen::InCategory(GameItem* item, String* text)
{
    if (*text == *EquipmentCategory())
        return item->kind == 0 && GameItem::AsDerived(item)->slot != MemberItem::kActionSlot;
    if (*text == *ActionCategory())
        return item->kind == 0 && GameItem::AsDerived(item)->slot == MemberItem::kActionSlot;
    return item->kind == 3;
}

void ShopScreen::SetCategory(String* text)
{
    if (category.Get() != nullptr && text != nullptr && *category == *text)
        return;
    category = text;
    stock = pravix::NewObject<ItemList>();
    const int32_t stage = StageProgress::GetCurrentIndex();
    auto* all = ItemCatalog::Instance()->GetAllItems();
    for (int32_t i = 0; i < all->Count(); i++)
    {
        GameItem* item = (*all)[i];
        if (!item->notForSale && item->unlockStage <= stage && InCategory(item, text))
            stock->Add(item);
    }
    if (stock->Count() > 1)
    {
        pravix::Ref<GameItem>* first = stock->Items()->Data();
        std::stable_sort(first, first + stock->Count(),
                         [](const pravix::Ref<GameItem>& a, const pravix::Ref<GameItem>& b)
                         { return a->level > b->level; });
    }
    GameObject* target = MenuInputRouter::GetActiveTarget();
    if (target != nullptr && cursor.Get() != nullptr)
    {
        cursor->GetTransform()->SetPosition(target->GetTransform()->GetPosition());
        cursor->SetSpriteName(CursorSprite());
        if (auto* animation = cursor->GetComponent<KiteSpriteAnimation>())
            animation->Restart(false);
    }
    page = 0;
    ShowPage(0);
}

TeamMember* ShopScreen::ChosenMember()
{
    auto* roster = PlayerProfile::Instance()->roster.Get();
    return memberIndex >= 0 && memberIndex < roster->Count() ? (*roster)[memberIndex].Get() : nullptr;
}

GameItem* ShopScreen::SelectedItem()
{
    return selectedIndex >= 0 && selectedIndex < stock->Count() ? (*stock)[selectedIndex].Get() : nullptr;
}

void ShopScreen::SelectMember(int32_t position)
{
    memberIndex = FlowController::singleMemberMode ? 1 : position;
    TeamMember* member = ChosenMember();
    if (member == nullptr)
        return;
    ShopSetLabel(
        memberLabel,
        JoinTexts({member->GetName(), MemberSeparator(),
                   GeneralText(String::Concat(TraitKeyPrefix(), member->GetTraitName()->ToLowerInvariant()))}));
    if (memberMarker.Get() != nullptr && memberIndex < memberSlots->Count())
    {
        TessalyEngine::Vector3 at = (*memberSlots)[memberIndex]->GetTransform()->GetPosition();
        at.y -= kMarkerDrop;
        memberMarker->GetTransform()->SetPosition(at);
    }
    if (GameItem* item = SelectedItem())
    {
        CheckSlot(item);
        if (item->kind == 0 && comparisonPanel.Get() != nullptr)
            comparisonPanel->Show(member, item);
    }
}

int32_t ShopScreen::PageCount()
{
    return (stock->Count() + slotsPerPage - 1) / slotsPerPage;
}

float ShopScreen::Discount()
{
    return PlayerProfile::Instance()->GetBonusStats()->extra21;
}

int32_t ShopScreen::DiscountedPrice(GameItem* item, float discount)
{
    return std::max(0, TessalyEngine::Mathf::RoundToInteger(static_cast<float>(item->price) * (1.0f - discount)));
}

void ShopScreen::ShowPage(int32_t first)
{
    const int32_t pages = PageCount();
    if (pageLabel.Get() != nullptr)
    {
        const bool several = pages > 1;
        pageLabel->SetText(JoinTexts({pravix::Int32::ToString(several ? page + 1 : 1), PageSeparator(),
                                      pravix::Int32::ToString(several ? pages : 1)}));
        pageLabel->SetColor(Color(1, 1, 1, several ? 1.0f : 0.5f));
        auto* arrows = pageLabel->CollectComponentsInChildren<TessalyEngine::Collider>(true);
        for (int32_t i = 0; i < arrows->Length(); i++)
            (*arrows)[i]->SetEnabled(several);
    }
    const float discount = Discount();
    for (int32_t position = 0; position < slots->Count(); position++)
    {
        const int32_t index = page * slotsPerPage + position;
        ShowSlot(position, index < stock->Count() ? (*stock)[index].Get() : nullptr, discount);
        // The slot's button carries the item index, so that a tap past the first page selects its own item.
        if (auto* button = (*slots)[position]->GetComponent<PickTarget>())
            button->numberArgument = static_cast<float>(index);
    }
    ClearHighlights();
    // A tap before the page changed is not the first of a double tap on the item the page selects.
    doubleTapTimer = 0;
    ShowItem(first);
}

void ShopScreen::ShowSlot(int32_t position, GameItem* item, float discount)
{
    KiteWidget* background = (*slots)[position];
    ShopSetTouchable(background->GetGameObject(), item != nullptr);
    UILabel* price = position < slotPrices->Count() ? (*slotPrices)[position].Get() : nullptr;
    KiteSprite* slotIcon = position < slotIcons->Count() ? (*slotIcons)[position].Get() : nullptr;
    KiteWidget* frame = position < slotFrames->Count() ? (*slotFrames)[position].Get() : nullptr;
    if (auto* tip = background->GetComponent<HoverTooltip>())
    {
        tip->title = item != nullptr ? item->GetLocalizedName() : String::Empty();
        tip->description = item != nullptr ? item->BuildDescription() : String::Empty();
    }
    if (item == nullptr)
    {
        background->SetColor(Color(1, 1, 1, 0.2f));
        if (price != nullptr)
        {
            price->SetText(String::Empty());
            price->GetGameObject()->SetActive(false);
        }
        if (slotIcon != nullptr)
            slotIcon->GetGameObject()->SetActive(false);
        if (frame != nullptr)
            frame->SetColor(Color(1, 1, 1, 0.2f));
        ShowBadge(position, nullptr);
        return;
    }
    if (price != nullptr)
    {
        price->GetGameObject()->SetActive(item->price > 0);
        price->SetText(item->price > 0
                           ? String::Concat(CurrencyPrefix(), pravix::Int32::ToString(DiscountedPrice(item, discount)))
                           : String::Empty());
    }
    if (slotIcon != nullptr)
    {
        slotIcon->GetGameObject()->SetActive(true);
        slotIcon->SetSpriteName(item->iconName);
        slotIcon->SetColor(item->GetColor());
    }
    if (frame != nullptr)
    {
        const Color kind = item->GetKindColor();
        frame->SetColor(Color(kind.r, kind.g, kind.b, 0.5f));
    }
    ShowBadge(position, item);
}

void ShopScreen::ShowBadge(int32_t position, GameItem* item)
{
    if (position < 0 || position >= slotBadges->Count())
        return;
    UILabel* badge = (*slotBadges)[position];
    const int32_t held =
        item != nullptr ? PlayerProfile::Instance()->CountAvailableItems(item->GetDisplayName(), true) : 0;
    badge->GetGameObject()->SetActive(held > 0);
    badge->SetText(held > 0 ? String::Concat(OwnedMark(), pravix::Int32::ToString(held)) : String::Empty());
}

void ShopScreen::ClearHighlights()
{
    for (int32_t position = 0; position < slots->Count(); position++)
    {
        KiteWidget* background = (*slots)[position];
        if (page * slotsPerPage + position < stock->Count())
            background->SetColor(kShopWhite);
    }
}

void ShopScreen::Select(int32_t index)
{
    if (index == selectedIndex && doubleTapTimer > 0)
    {
        Buy();
        return;
    }
    doubleTapTimer = doubleTapWindow;
    ShowItem(index);
}

void ShopScreen::ShowItem(int32_t index)
{
    const int32_t first = page * slotsPerPage;
    index = std::clamp(index, first, first + slotsPerPage - 1);
    if (index >= stock->Count())
    {
        ShowEmptySelection();
        return;
    }
    for (int32_t position = 0; position < slots->Count(); position++)
    {
        if (first + position < stock->Count())
            (*slots)[position]->SetColor(first + position == index ? kHighlight : kShopWhite);
    }
    selectedIndex = index;
    GameItem* item = (*stock)[index];
    const bool priced = item->price > 0;
    ShopSetLabel(nameLabel, item->GetLocalizedName());
    if (nameLabel.Get() != nullptr)
        nameLabel->SetColor(item->GetKindColor());
    ShopSetLabel(priceLabel,
                 String::Concat(CurrencyPrefix(), pravix::Int32::ToString(DiscountedPrice(item, Discount()))));
    ShopSetLabel(descriptionLabel, String::Concat(DescriptionPrefix(), item->BuildDescription()));
    if (icon.Get() != nullptr)
    {
        icon->GetGameObject()->SetActive(true);
        icon->SetSpriteName(item->iconName);
        icon->SetColor(item->GetColor());
    }
    if (priceLabel.Get() != nullptr)
        priceLabel->GetGameObject()->SetActive(priced);
    ShopSetShown(buyControls, priced);
    CheckSlot(item);
    TeamMember* member = ChosenMember();
    if (item->kind == 0 && member != nullptr && comparisonPanel.Get() != nullptr)
        comparisonPanel->Show(member, item);
}

void ShopScreen::ShowEmptySelection()
{
    ShopSetLabel(nameLabel, GeneralText(EmptyShopKey()));
    ShopSetLabel(priceLabel, String::Empty());
    ShopSetLabel(descriptionLabel, String::Empty());
    ShopSetLabel(slotLabel, String::Empty());
    if (icon.Get() != nullptr)
        icon->GetGameObject()->SetActive(false);
    ShopSetShown(buyControls, false);
}

void ShopScreen::CheckSlot(GameItem* item)
{
    if (item->kind != 0)
    {
        ShopSetLabel(slotLabel, String::Empty());
        ShopSetShown(wrongSlotWarning, false);
        return;
    }
    const int32_t colourSlot = GameItem::AsDerived(item)->memberId;
    bool allowed = true;
    if (colourSlot == kNeutralSlot)
    {
        ShopSetLabel(slotLabel, JoinTexts({GeneralText(AnyMemberKey()), SlotSeparator(), GeneralText(AnySlotKey())}));
        if (slotLabel.Get() != nullptr)
            slotLabel->SetColor(Color(0, 0, 0, 1));
    }
    else
    {
        auto* roster = PlayerProfile::Instance()->roster.Get();
        TeamMember* owner = colourSlot >= 0 && colourSlot < roster->Count() ? (*roster)[colourSlot].Get() : nullptr;
        ShopSetLabel(slotLabel, JoinTexts({GeneralText(SlotCaptionKey()), SlotSeparator(),
                                           owner != nullptr ? owner->GetName() : String::Empty()}));
        if (slotLabel.Get() != nullptr && owner != nullptr)
        {
            const Color colour = owner->GetDisplayColor();
            slotLabel->SetColor(Color(colour.r * kSlotShade, colour.g * kSlotShade, colour.b * kSlotShade, 1));
        }
        TeamMember* chosen = ChosenMember();
        allowed = chosen != nullptr && chosen->id == colourSlot;
    }
    ShopSetShown(wrongSlotWarning, !allowed);
    if (comparisonPanel.Get() != nullptr)
        comparisonPanel->GetGameObject()->SetActive(allowed);
    ShopSetShown(equipButton, allowed);
}

void ShopScreen::ChangePage(int32_t step)
{
    const int32_t pages = std::max(1, PageCount());
    page = ((page + step) % pages + pages) % pages;
    ShowPage(page * slotsPerPage);
}

void ShopScreen::Purchase(bool equip)
{
    GameItem* item = SelectedItem();
    if (item == nullptr)
        return;
    if (equip && FlowController::singleMemberMode && item->kind == 0 &&
        GameItem::AsDerived(item)->slot == MemberItem::kActionSlot)
    {
        auto* options = TextArray({GeneralText(RefusedOptionKey())});
        PopupDialog::Show(GetGameObject(), GeneralText(RefusedTitleKey()),
                          String::Concat(RefusedColour(), GeneralText(RefusedTextKey())), options, String::Empty());
        return;
    }
    const int32_t cost = DiscountedPrice(item, Discount());
    PlayerProfile* profile = PlayerProfile::Instance();
    if (profile->GetMaskedValue() < cost)
    {
        PopupDialog::ShowNotice();
        return;
    }
    profile->SetMaskedValue(profile->GetMaskedValue() - cost);
    FlowController::AddItemCost(cost);
    AchievementReporter::Instance()->AddSpending(cost);
    GameItem* bought = profile->AddItems(item->GetDisplayName(), 1);
    TeamMember* member = ChosenMember();
    if (equip && bought != nullptr && member != nullptr)
    {
        member->Equip(bought);
        if (comparisonPanel.Get() != nullptr && item->kind == 0)
            comparisonPanel->Show(member, item);
    }
    ShowBadge(selectedIndex - page * slotsPerPage, item);
    GameDataStore::Instance()->SetBool(
        JoinTexts({PurchaseKeyPrefix(), pravix::Int32::ToString(StageProgress::GetCurrentIndex()),
                   PurchaseKeySeparator(), pravix::Int32::ToString(profile->GetEntryCount())}),
        true);
    AnalyticsEvents::Instance()->SendPurchase(item->GetDisplayName());
}

void ShopScreen::SwitchTo(String* panel)
{
    PanelRegistry* registry = PanelRegistry::Instance();
    if (registry == nullptr)
        return;
    registry->Hide(OwnPanelName());
    registry->Show(panel);
}
} // namespace Game
