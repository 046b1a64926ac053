#include "managed/game/screens/duel/FighterEquipmentScreen.h"

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Collider.h"
#include "managed/engine/Debug.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Transform.h"
#include "managed/game/content/AnalyticsEvents.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/TextJoin.h"
#include "managed/game/screens/GameDataKey.h"
#include "managed/game/screens/duel/FighterScreenText.h"
#include "managed/game/services/AchievementReporter.h"
#include "managed/game/services/DuelText.h"
#include "managed/game/services/Fighter.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/GameText.h"
#include "managed/game/services/HoverTooltip.h"
#include "managed/game/services/ItemCatalog.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/uitoolkit/interaction/KiteButtonColor.h"
#include "managed/game/uitoolkit/widgets/KiteRect.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"

GAME_CLASS(FighterEquipmentScreen, TessalyEngine::PravixBehaviour) {}

namespace Game
{
namespace fighterequipmentdetail
{
using pravix::String;
using TessalyEngine::Color;
using TessalyEngine::GameObject;
using TessalyEngine::Mathf;

constexpr Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);
constexpr Color kFaded(1.0f, 1.0f, 1.0f, 0.6f);
constexpr Color kShort(1.0f, 0.0f, 0.0f, 1.0f);
constexpr Color kEnough(0.4f, 0.9f, 0.3f, 1.0f);
constexpr Color kCraftOff(1.0f, 1.0f, 1.0f, 0.7f);

String* Localised(String* key)
{
    return LanguageSettings::Instance()->GetTextOr(key, DuelText::TextTable(), String::Empty());
}

Fighter* CurrentFighter()
{
    Fighter* fighter = PlayerProfile::Instance()->fighter;
    return TessalyEngine::Object::IsAlive(fighter) ? fighter : nullptr;
}

FighterItem* WornItem(int32_t slot)
{
    Fighter* fighter = CurrentFighter();
    pravix::Ref<FighterItem> worn;
    if (fighter == nullptr || !fighter->Equipment->TryGetValue(slot, worn))
        return nullptr;
    return worn.Get();
}

GameObject* ParentOf(TessalyEngine::Component* component)
{
    return component->GetTransform()->GetParent()->GetGameObject();
}

void ShowSprite(KiteSprite* sprite, String* name)
{
    sprite->SetSpriteName(name);
    sprite->MakePixelPerfect();
}

void SetInfo(TessalyEngine::Component* holder, String* title, String* body)
{
    if (auto* info = holder->GetComponent<HoverTooltip>())
    {
        info->title = title;
        info->description = body;
    }
}

// The widget and the default colour of its button colour component take the colour.
void TintButton(GameObject* button, Color colour)
{
    if (auto* widget = button->GetComponent<KiteWidget>())
        widget->SetColor(colour);
    if (auto* buttonColour = button->GetComponent<KiteButtonColor>())
        buttonColour->SetDefaultColor(colour);
}

void SetColliderEnabled(TessalyEngine::Component* holder, bool enabled)
{
    if (auto* collider = holder->GetComponent<TessalyEngine::Collider>())
        collider->SetEnabled(enabled);
}
} // namespace fighterequipmentdetail
using namespace fighterequipmentdetail;

FighterEquipmentScreen::FighterEquipmentScreen()
    : pieceAtlases(pravix::NewObject<pravix::List<pravix::Ref<KiteAtlas>>>()),
      slotIcons(pravix::NewObject<pravix::List<pravix::Ref<KiteSprite>>>()),
      slotButtons(pravix::NewObject<pravix::List<pravix::Ref<KiteWidget>>>()),
      entryIcons(pravix::NewObject<pravix::List<pravix::Ref<KiteSprite>>>()),
      upgradeIcons(pravix::NewObject<pravix::List<pravix::Ref<KiteSprite>>>()),
      partIcons(pravix::NewObject<pravix::List<pravix::Ref<KiteSprite>>>()),
      recipeIcons(pravix::NewObject<pravix::List<pravix::Ref<KiteSprite>>>()),
      recipeLabels(pravix::NewObject<pravix::List<pravix::Ref<UILabel>>>()),
      slotItems(pravix::NewObject<pravix::List<pravix::Ref<FighterItem>>>())
{
}

FighterPart* FighterEquipmentScreen::GrantedPart(FighterItem* item)
{
    if (!TessalyEngine::Object::IsAlive(item))
        return nullptr;
    TessalyEngine::Component* visual = item->GetTotalStats()->attachedPrefab;
    if (!TessalyEngine::Object::IsAlive(visual))
        return nullptr;
    return visual->GetGameObject()->GetComponent<FighterPart>();
}

bool FighterEquipmentScreen::IsOwned(FighterItem* item)
{
    return PlayerProfile::Instance()->HasCountEntry(item->GetDisplayName());
}

bool FighterEquipmentScreen::IsEquipped(FighterItem* item, int32_t slot)
{
    FighterItem* worn = WornItem(slot);
    return worn != nullptr && item != nullptr && *worn->GetDisplayName() == *item->GetDisplayName();
}

void FighterEquipmentScreen::Open()
{
    GameDataStore::Instance()->SetBool(GameDataKey::EquipmentScreenVisited(), true);
    // Only the duel made the fighter so far; opened before any duel, the screen would show no worn item and
    // equip nothing.
    PlayerProfile::Instance()->CreateFighter();
    pravix::List<pravix::Ref<TeamMember>>* roster = PlayerProfile::Instance()->roster;
    for (int32_t slot = 0; slot < kSlotCount; slot++)
    {
        const int32_t member = FighterItem::MemberForSlot(slot);
        if (roster != nullptr && member < roster->Count())
            (*slotIcons)[slot]->SetColor((*roster)[member]->GetDisplayColor());
        ShowSlot(slot, nullptr);
    }
    SelectSlot(0);
}

String* FighterEquipmentScreen::GetSlotCaption(int32_t slot)
{
    String* key = FighterScreenText::SlotCaptionKey(slot);
    return key != nullptr ? Localised(key) : String::Empty();
}

void FighterEquipmentScreen::ShowSlot(int32_t slot, FighterItem* item)
{
    Fighter* fighter = CurrentFighter();
    if (item == nullptr && fighter != nullptr)
    {
        if (WornItem(slot) == nullptr)
        {
            TessalyEngine::Debug::WriteInfo(
                String::Concat(FighterScreenText::MissingSlotMessage(), FighterScreenText::SlotName(slot)));
            fighter->FillDefaultEquipment();
        }
        item = WornItem(slot);
    }
    if (!TessalyEngine::Object::IsAlive(item))
        return;
    KiteSprite* icon = (*slotIcons)[slot];
    String* atlasName = String::Concat(DuelText::PieceAtlasPrefix(), item->pieceSet);
    KiteAtlas* atlas = nullptr;
    for (int32_t i = 0; i < pieceAtlases->Count() && atlas == nullptr; i++)
    {
        KiteAtlas* candidate = (*pieceAtlases)[i];
        if (TessalyEngine::Object::IsAlive(candidate) && *candidate->GetGameObject()->GetName() == *atlasName)
            atlas = candidate;
    }
    icon->SetAtlas(atlas);
    ShowSprite(icon, JoinTexts({FighterScreenText::SlotSpritePrefix(), FighterScreenText::SlotName(slot)->ToLower(),
                                item->pieceSet, FighterScreenText::SlotSpriteSuffix()}));
    SetInfo((*slotButtons)[slot], item->GetLocalizedName(), item->BuildDescription());
}

void FighterEquipmentScreen::SetSlotAlpha(int32_t slot, float alpha)
{
    KiteWidget* button = (*slotButtons)[slot];
    Color colour = button->GetColor();
    colour.a = alpha;
    button->SetColor(colour);
    if (auto* buttonColour = button->GetComponent<KiteButtonColor>())
        buttonColour->SetDefaultColor(colour);
}

void FighterEquipmentScreen::ListSlotItems(int32_t slot)
{
    slotItems->Clear();
    pravix::List<pravix::Ref<GameItem>>* found = ItemCatalog::Instance()->FindItems(FighterScreenText::CatalogTag());
    for (int32_t i = 0; i < found->Count(); i++)
    {
        auto* item = pravix::As<FighterItem>((*found)[i].Get());
        if (item == nullptr || item->GetSlot() != slot)
            continue;
        const bool owned = IsOwned(item);
        const bool hasUpgrade = TessalyEngine::Object::IsAlive(item->upgrade.Get());
        if ((!owned && !TessalyEngine::Object::IsAlive(item->previousItem.Get())) ||
            (owned && hasUpgrade && !IsOwned(item->upgrade)) || (owned && !hasUpgrade))
            slotItems->Add(item);
    }
}

void FighterEquipmentScreen::SelectSlot(int32_t slot)
{
    if (slot < 0 || slot >= kSlotCount)
        return;
    const int32_t old = selectedSlot;
    SetSlotAlpha(old, 0.0f);
    SetColliderEnabled((*slotButtons)[old], true);
    ShowSlot(old, nullptr);
    SetSlotAlpha(slot, 1.0f);
    SetColliderEnabled((*slotButtons)[slot], false);
    if (slotCaption != nullptr)
        slotCaption->SetText(GetSlotCaption(slot));

    ListSlotItems(slot);
    const int32_t shown = Mathf::MinOf(slotItems->Count(), entryIcons->Count());
    int32_t equippedIndex = 0;
    for (int32_t i = 0; i < shown; i++)
    {
        FighterItem* item = (*slotItems)[i];
        KiteSprite* icon = (*entryIcons)[i];
        KiteSprite* upgradeIcon = (*upgradeIcons)[i];
        ParentOf(icon)->SetActive(true);
        ShowSprite(icon, item->iconName);
        const bool withUpgrade = IsOwned(item) && TessalyEngine::Object::IsAlive(item->upgrade.Get());
        icon->SetColor(IsOwned(item) ? kWhite : kFaded);
        ParentOf(upgradeIcon)->SetActive(withUpgrade);
        if (withUpgrade)
        {
            ShowSprite(upgradeIcon, item->upgrade->iconName);
            upgradeIcon->SetColor(kFaded);
        }
        if (IsEquipped(item, slot))
        {
            if (selectionMarker != nullptr)
            {
                selectionMarker->GetTransform()->SetPosition(TessalyEngine::Vector3::Add(
                    icon->GetTransform()->GetPosition(), TessalyEngine::Vector3(0.0f, -0.015f, 0.0f)));
                if (auto* animation = selectionMarker->GetComponent<KiteSpriteAnimation>())
                    animation->Restart(false);
            }
            equippedIndex = i;
        }
    }
    for (int32_t j = shown; j < entryIcons->Count(); j++)
    {
        ParentOf((*entryIcons)[j])->SetActive(false);
        ParentOf((*upgradeIcons)[j])->SetActive(false);
    }
    selectedSlot = slot;
    ShowItemDetail(equippedIndex);
}

void FighterEquipmentScreen::ShowItemDetail(int32_t entry)
{
    const int32_t n = entryIcons->Count();
    // An empty slot list or an entry past it details nothing.
    FighterItem* item = nullptr;
    if (entry >= 0 && entry < n && entry < slotItems->Count())
        item = (*slotItems)[entry];
    else if (entry >= n && entry - n < slotItems->Count())
        item = (*slotItems)[entry - n]->upgrade;
    if (!TessalyEngine::Object::IsAlive(item))
        return;
    selectedItem = item;

    for (int32_t j = 0; j < n; j++)
    {
        TintButton(ParentOf((*entryIcons)[j]), entryColour);
        TintButton(ParentOf((*upgradeIcons)[j]), entryColour);
    }
    TintButton(ParentOf(entry < n ? (*entryIcons)[entry] : (*upgradeIcons)[entry - n]), selectedEntryColour);

    itemNameLabel->SetText(item->GetLocalizedName());
    itemNameLabel->SetColor(item->GetKindColor());
    itemTextLabel->SetText(String::Concat(FighterScreenText::DescriptionPrefix(), item->BuildDescription()));
    if (FighterPart* part = GrantedPart(item))
    {
        ShowSprite(itemPartIcon, part->iconSprite);
        SetInfo(itemPartIcon, part->GetDisplayName(), part->BuildDescription());
    }
    else
    {
        itemPartIcon->SetSpriteName(String::Empty());
        SetInfo(itemPartIcon, String::Empty(), String::Empty());
    }

    const bool equipped = IsEquipped(item, selectedSlot);
    if (equippedMarker != nullptr)
        equippedMarker->SetActive(equipped);
    const bool owned = IsOwned(item);
    craftPanel->SetActive(!owned);
    equipButton->SetActive(owned && !equipped);
    ShowSlot(selectedSlot, item);
    ShowRecipe(item);
}

void FighterEquipmentScreen::ShowRecipe(FighterItem* item)
{
    PlayerProfile* profile = PlayerProfile::Instance();
    bool ready = true;
    int32_t i = 0;
    for (int32_t e = 0; e < item->recipe->Count() && i < recipeIcons->Count(); e++)
    {
        RecipeEntry* ingredient = (*item->recipe)[e];
        if (String::IsNullOrEmpty(ingredient->itemName))
            TessalyEngine::Debug::WriteError(
                String::Concat(FighterScreenText::RecipeErrorPrefix(), item->GetLocalizedName()));
        GameItem* known = ItemCatalog::Instance()->GetItem(ingredient->itemName);
        KiteSprite* icon = (*recipeIcons)[i];
        UILabel* label = (*recipeLabels)[i];
        icon->GetGameObject()->SetActive(true);
        if (known == nullptr)
        {
            icon->SetSpriteName(String::Empty());
            label->SetText(String::Concat(FighterScreenText::MissingIngredientPrefix(), ingredient->itemName));
        }
        else
        {
            ShowSprite(icon, known->iconName);
            const int32_t have = profile->CountAvailableItems(ingredient->itemName, true);
            label->SetText(JoinTexts({pravix::Int32::ToString(have), GameText::PartSeparator(),
                                      pravix::Int32::ToString(ingredient->count)}));
            label->SetColor(have < ingredient->count ? kShort : kEnough);
            ready = ready && have >= ingredient->count;
            SetInfo(icon, known->GetLocalizedName(), Localised(FighterScreenText::IngredientHintKey()));
        }
        i++;
    }
    for (int32_t j = i; j < recipeIcons->Count(); j++)
        (*recipeIcons)[j]->GetGameObject()->SetActive(false);
    SetColliderEnabled(craftButton, ready);
    craftButton->SetColor(ready ? kWhite : kCraftOff);
}

void FighterEquipmentScreen::EquipSelected()
{
    Fighter* fighter = CurrentFighter();
    if (fighter == nullptr || selectedItem == nullptr)
        return;
    fighter->Equip(pravix::As<FighterItem>(PlayerProfile::Instance()->FindItemByName(selectedItem->GetDisplayName())));
    ShowSlot(selectedSlot, nullptr);
    SelectSlot(selectedSlot);
}

void FighterEquipmentScreen::CraftSelected()
{
    FighterItem* item = selectedItem;
    Fighter* fighter = CurrentFighter();
    if (item == nullptr || fighter == nullptr || !item->CanCraft())
        return;
    PlayerProfile* profile = PlayerProfile::Instance();
    for (int32_t e = 0; e < item->recipe->Count(); e++)
        profile->RemoveItemsByName((*item->recipe)[e]->itemName, (*item->recipe)[e]->count);
    auto* made = pravix::As<FighterItem>(profile->AddItems(item->GetDisplayName(), 1));
    fighter->Equip(made);
    if (made != nullptr)
        AnalyticsEvents::SendCraftedItem(made->GetDisplayName());
    SelectSlot(selectedSlot);
    AchievementReporter::Instance()->ReportAchievement22();
    GameAudio::Instance()->Play(FighterScreenText::CraftSound(), false, false, false, 0.6f, 1.0f, 0.0f);
}

void FighterEquipmentScreen::RefreshStats()
{
    Fighter* fighter = CurrentFighter();
    if (fighter == nullptr || attackLabel == nullptr)
        return;
    String* attack =
        fighter->Attachments != nullptr && fighter->Attachments->Count() >= 2
            ? String::Concat(FighterScreenText::StatValueSeparator(), pravix::Int32::ToString(fighter->GetAttack()))
            : FighterScreenText::StatValueMissing();
    attackLabel->SetText(
        JoinTexts({FighterScreenText::StatLinePrefix(), Localised(FighterScreenText::AttackLabelKey()), attack}));
    defenceLabel->SetText(
        JoinTexts({FighterScreenText::StatLinePrefix(), Localised(FighterScreenText::DefenceLabelKey()),
                   FighterScreenText::StatValueSeparator(), pravix::Int32::ToString(fighter->GetDefence())}));
    hpLabel->SetText(
        JoinTexts({FighterScreenText::StatLinePrefix(), Localised(FighterScreenText::HpLabelKey()),
                   FighterScreenText::StatValueSeparator(), pravix::Int32::ToString(fighter->GetMaxHp())}));
    ShowPartRow(0, 0);
    ShowPartRow(2, 1);
    ShowPartRow(3, 2);
    ShowPartRow(4, 3);
}

void FighterEquipmentScreen::ShowPartRow(int32_t slot, int32_t row)
{
    if (row < 0 || row >= partIcons->Count())
        return;
    KiteSprite* icon = (*partIcons)[row];
    if (FighterPart* part = GrantedPart(WornItem(slot)))
    {
        ShowSprite(icon, part->iconSprite);
        SetInfo(icon, part->GetDisplayName(), part->BuildDescription());
    }
    else
    {
        icon->SetSpriteName(String::Empty());
        SetInfo(icon, GetSlotCaption(slot), Localised(FighterScreenText::NoPartKey()));
    }
    // Slot 1 has no row; slot 0 is row 0 and slots 2 to 4 rows 1 to 3.
    const int32_t highlighted = selectedSlot == 1 ? -1 : Mathf::MaxOf(0, selectedSlot - 1);
    for (int32_t r = 0; r < partIcons->Count(); r++)
    {
        if (KiteRect* background = (*partIcons)[r]->GetParentRect())
        {
            if (auto* widget = pravix::As<KiteWidget>(background))
                widget->SetColor(r == highlighted ? rowHighlightColour : rowColour);
        }
    }
}
} // namespace Game
