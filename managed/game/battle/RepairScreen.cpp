#include "managed/game/battle/RepairScreen.h"

#include <algorithm>

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Collider.h"
#include "managed/engine/Time.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/TextJoin.h"
#include "managed/game/services/CraftRecipe.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/HoverTooltip.h"
#include "managed/game/services/ItemCatalog.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/MemberItem.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/services/TextTableNames.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"
#include "managed/game/world/SlotView.h"

GAME_CLASS(RepairScreen, TessalyEngine::PravixBehaviour)
{
    // The workshop screen's messages to the page it shows: its owner, then its slots' taps.
    c.Method("SelectSlot", &Game::RepairScreen::Select);
}

namespace Game
{
using pravix::String;
using TessalyEngine::Color;
using TessalyEngine::GameObject;

namespace
{
GameObject* RepairChild(GameObject* slot, String* path)
{
    TessalyEngine::Transform* found = slot->GetTransform()->Find(path);
    return found != nullptr ? found->GetGameObject() : nullptr;
}
} // namespace

RepairScreen::RepairScreen() : recipes(pravix::NewObject<RecipeList>()), items(pravix::NewObject<ItemList>()) {}

int32_t RepairScreen::SortKey(GameItem* item)
{
    const int32_t shelf =
        item->kind == 0 ? GameItem::AsDerived(item)->slot * 100000 + GameItem::AsDerived(item)->memberId * 10000 : 0;
    return shelf + item->price;
}

void RepairScreen::SetOwner(pravix::Object* screen)
{
    Open(pravix::Cast<SlotView>(screen));
}

void RepairScreen::Open(SlotView* workshop)
{
    panel = workshop;
    recipes = pravix::NewObject<RecipeList>();
    for (int32_t i = 0; i < workshop->recipes->Count(); i++)
    {
        if ((*workshop->recipes)[i]->kind == CraftRecipe::kRefill)
            recipes->Add((*workshop->recipes)[i]);
    }
    if (recipes->Count() > 1)
    {
        pravix::Ref<CraftRecipe>* first = recipes->Items()->Data();
        std::stable_sort(first, first + recipes->Count(),
                         [](const pravix::Ref<CraftRecipe>& a, const pravix::Ref<CraftRecipe>& b)
                         { return String::Compare(a->GetGameObject()->GetName(), b->GetGameObject()->GetName()) < 0; });
    }
    items = pravix::NewObject<ItemList>();
    ItemList* inventory = PlayerProfile::Instance()->inventory;
    for (int32_t i = 0; i < inventory->Count(); i++)
    {
        if ((*inventory)[i]->remaining < (*inventory)[i]->capacity)
            items->Add((*inventory)[i]);
    }
    if (items->Count() > 1)
    {
        pravix::Ref<GameItem>* first = items->Items()->Data();
        std::stable_sort(first, first + items->Count(),
                         [](const pravix::Ref<GameItem>& a, const pravix::Ref<GameItem>& b)
                         { return SortKey(a) < SortKey(b); });
    }
    ShowPage(0);
}

int32_t RepairScreen::PageCount()
{
    const int32_t slots = std::max(1, panel->GetSlotCount());
    return std::max(1, (items->Count() + slots - 1) / slots);
}

void RepairScreen::ShowPage(int32_t shownPage)
{
    panel->ResetAllSlots();
    const int32_t pages = PageCount();
    page = std::clamp(shownPage, 0, pages - 1);
    if (UILabel* label = panel->pageLabel)
    {
        label->GetGameObject()->SetActive(pages > 1);
        label->SetText(JoinTexts({pravix::Int32::ToString(page + 1), PageSeparator(), pravix::Int32::ToString(pages)}));
    }
    const int32_t slots = panel->GetSlotCount();
    for (int32_t i = 0; i < slots; i++)
    {
        const int32_t index = page * slots + i;
        ShowSlot((*panel->slots)[i], index < items->Count() ? (*items)[index].Get() : nullptr);
        // An empty slot fades as a whole: its own plate too, which the slots' reset left white.
        if (index >= items->Count())
            panel->PaintSlot(i, Color(1, 1, 1, 0.2f));
    }
    selectedIndex = page * slots;
    Select(0);
}

void RepairScreen::ShowSlot(GameObject* slot, GameItem* item)
{
    if (auto* collider = slot->GetComponent<TessalyEngine::Collider>())
        collider->SetEnabled(item != nullptr);
    GameObject* frame = RepairChild(slot, FramePath());
    GameObject* icon = RepairChild(slot, IconPath());
    GameObject* marker = RepairChild(slot, MarkerPath());
    GameObject* owner = RepairChild(slot, OwnerPath());
    if (marker != nullptr)
        marker->SetActive(false);
    if (item == nullptr)
    {
        if (frame != nullptr)
            frame->GetComponent<KiteWidget>()->SetColor(Color(1, 1, 1, 0.2f));
        if (icon != nullptr)
            icon->GetComponent<KiteSprite>()->SetSpriteName(String::Empty());
        if (owner != nullptr)
            owner->SetActive(false);
        return;
    }
    const Color kind = item->GetKindColor();
    if (frame != nullptr)
        frame->GetComponent<KiteWidget>()->SetColor(Color(kind.r, kind.g, kind.b, 0.5f));
    if (icon != nullptr)
    {
        auto* sprite = icon->GetComponent<KiteSprite>();
        sprite->SetSpriteName(item->iconName);
        sprite->SetColor(item->GetColor());
    }
    if (owner == nullptr)
        return;
    owner->SetActive(item->HasFixedColor());
    auto* roster = PlayerProfile::Instance()->roster.Get();
    if (!item->HasFixedColor() || item->ownerIndex >= roster->Count())
        return;
    owner->GetComponent<KiteWidget>()->SetColor(item->GetColor());
    if (auto* tip = owner->GetComponent<HoverTooltip>())
        tip->title = (*roster)[item->ownerIndex]->GetTraitName();
}

CraftRecipe* RepairScreen::SelectedRecipe()
{
    if (selectedIndex < 0 || selectedIndex >= items->Count())
        return nullptr;
    const int32_t level = (*items)[selectedIndex]->level;
    return level >= 1 && level <= recipes->Count() ? (*recipes)[level - 1].Get() : nullptr;
}

void RepairScreen::Select(int32_t slot)
{
    const int32_t slots = std::max(1, panel->GetSlotCount());
    panel->ResetSlot(selectedIndex % slots);
    panel->HighlightSlot(slot);
    selectedIndex = slot + page * slots;
    if (selectedIndex >= items->Count())
    {
        ShowEmptySelection();
        return;
    }
    GameItem* item = (*items)[selectedIndex];
    KiteSprite* icon = panel->GetIconSprite();
    icon->SetSpriteName(item->iconName);
    icon->SetColor(item->GetColor());
    panel->GetNameLabel()->SetText(String::Concat(NamePrefix(), item->GetLocalizedName()));
    panel->GetNameLabel()->SetDimensions(61, 6);
    panel->GetDescriptionLabel()->SetText(item->BuildDescription());
    panel->GetDescriptionLabel()->SetDimensions(61, 25);
    CraftRecipe* recipe = SelectedRecipe();
    ShowIngredients(item, recipe);
    startButton->SetActive(recipe != nullptr && recipe->CanCraft());
}

void RepairScreen::ShowEmptySelection()
{
    panel->GetIconSprite()->SetSpriteName(String::Empty());
    panel->GetNameLabel()->SetText(
        LanguageSettings::Instance()->GetTextOr(EmptySelectionKey(), TextTableNames::General(), String::Empty()));
    panel->GetDescriptionLabel()->SetText(String::Empty());
    auto* partSlots = panel->GetLinkedList();
    for (int32_t i = 0; i < partSlots->Count(); i++)
        (*partSlots)[i]->SetActive(false);
    startButton->SetActive(false);
}

void RepairScreen::ShowIngredients(GameItem* item, CraftRecipe* recipe)
{
    auto* partSlots = panel->GetLinkedList();
    if (partSlots->Count() == 0)
        return;
    GameObject* own = (*partSlots)[0];
    own->SetActive(true);
    own->GetComponentInChildren<KiteSprite>(true)->SetSpriteName(item->iconName);
    own->GetComponentInChildren<UILabel>(true)->SetText(ItemCountText());
    if (auto* tip = own->GetComponent<HoverTooltip>())
    {
        tip->title = item->GetLocalizedName();
        tip->description = item->BuildDescription();
    }
    auto* ingredients = recipe != nullptr ? recipe->GetIngredients() : nullptr;
    PlayerProfile* profile = PlayerProfile::Instance();
    ItemCatalog* catalog = ItemCatalog::Instance();
    for (int32_t i = 0; i < kIngredientSlots && i + 1 < partSlots->Count(); i++)
    {
        GameObject* slot = (*partSlots)[i + 1];
        CraftIngredient* ingredient =
            ingredients != nullptr && i < ingredients->Count() ? (*ingredients)[i].Get() : nullptr;
        slot->SetActive(ingredient != nullptr);
        if (ingredient == nullptr)
            continue;
        const int32_t have = profile->CountAvailableItems(ingredient->itemName, false);
        UILabel* label = slot->GetComponentInChildren<UILabel>(true);
        label->SetText(
            JoinTexts({pravix::Int32::ToString(have), CountSeparator(), pravix::Int32::ToString(ingredient->count)}));
        label->SetColor(have < ingredient->count ? Color(1, 0, 0, 1) : Color(1, 1, 1, 1));
        GameItem* part =
            catalog->items->ContainsKey(ingredient->itemName) ? catalog->GetItem(ingredient->itemName) : nullptr;
        if (part == nullptr)
            continue;
        slot->GetComponentInChildren<KiteSprite>(true)->SetSpriteName(part->iconName);
        if (auto* tip = slot->GetComponent<HoverTooltip>())
        {
            tip->title = part->GetLocalizedName();
            tip->description = part->BuildDescription();
        }
    }
}

void RepairScreen::ChangePage(int32_t step)
{
    const int32_t pages = PageCount();
    ShowPage(((page + step) % pages + pages) % pages);
}

void RepairScreen::StartRepair()
{
    StartCoroutine(MakeRepairRoutine().Get());
}

pravix::Routine RepairScreen::MakeRepairRoutine()
{
    CraftRecipe* recipe = SelectedRecipe();
    // A stale press: the selection changed or can no longer be paid for.
    if (recipe == nullptr || !recipe->CanCraft())
        co_return;
    pravix::Ref<GameItem> item = (*items)[selectedIndex];
    pravix::Ref<CraftRecipe> held = recipe;
    startButton->SetActive(false);
    KiteSprite* bar = panel->GetProgressSprite();
    bar->GetGameObject()->SetActive(true);
    bar->SetFillAmount(0);
    while (bar->GetFillAmount() < 1)
    {
        bar->SetFillAmount(bar->GetFillAmount() + TessalyEngine::Time::GetDeltaTime() * kFillPerSecond);
        co_yield nullptr;
    }
    bar->GetGameObject()->SetActive(false);
    startButton->SetActive(true);
    held->Apply(item);
    if (const int32_t at = items->IndexOf(item); at >= 0)
        items->RemoveAt(at);
    ShowPage(page);
}
} // namespace Game
