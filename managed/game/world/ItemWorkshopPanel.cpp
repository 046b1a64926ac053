#include "managed/game/world/ItemWorkshopPanel.h"

#include <algorithm>

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Collider.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Random.h"
#include "managed/engine/Time.h"
#include "managed/engine/Transform.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/CraftRecipe.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/GeneralText.h"
#include "managed/game/services/HoverTooltip.h"
#include "managed/game/services/ItemCatalog.h"
#include "managed/game/services/ItemStatTables.h"
#include "managed/game/services/MemberItem.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/StatBlock.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/uitoolkit/interaction/KiteButtonColor.h"
#include "managed/game/uitoolkit/tweens/KiteTweenColor.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"
#include "managed/game/world/SlotView.h"

GAME_CLASS(ItemWorkshopPanel, TessalyEngine::PravixBehaviour)
{
    using Game::ItemWorkshopPanel;
    // The screen's messages to its current page, and the tab and action buttons'.
    c.Method("SelectSlot", &ItemWorkshopPanel::SelectCell);
    c.Method("Craft", &ItemWorkshopPanel::OnAction);
}

namespace Game
{
using pravix::String;
using TessalyEngine::Color;
using TessalyEngine::GameObject;

namespace
{
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr int32_t kRandomMembers = 5;

GameObject* CellChild(GameObject* cell, String* path)
{
    return cell->GetTransform()->FindChildByPath(path)->GetGameObject();
}

void ShowIcon(KiteSprite* icon, String* spriteName)
{
    icon->SetSpriteName(spriteName);
    icon->MakePixelPerfect();
}

// The screen's other pages switch off the colliders of the cells they leave empty.
void ShowCell(GameObject* cell)
{
    cell->SetActive(true);
    if (auto* collider = cell->GetComponent<TessalyEngine::Collider>())
        collider->SetEnabled(true);
}

bool IsUpgradeOfSpecialSlot(GameItem* item)
{
    MemberItem* member = pravix::As<MemberItem>(item);
    return item->kind == 0 && member != nullptr && member->slot == MemberItem::kActionSlot;
}

} // namespace

ItemWorkshopPanel::ItemWorkshopPanel() : recipes(pravix::NewObject<RecipeList>()), items(pravix::NewObject<ItemList>())
{
}

String* ItemWorkshopPanel::PageText(int32_t shown, int32_t pages)
{
    return pravix::String::Concat(
        {pravix::Int32::ToString(shown), pravix::Literal<"/">(), pravix::Int32::ToString(pages)});
}

String* ItemWorkshopPanel::CountText(int32_t have, int32_t need)
{
    return pravix::String::Concat(
        {pravix::Int32::ToString(have), pravix::Literal<"/">(), pravix::Int32::ToString(need)});
}

int32_t ItemWorkshopPanel::CellCount()
{
    return view->GetSlotCount();
}

GameObject* ItemWorkshopPanel::Cell(int32_t index)
{
    return (*view->slots)[index];
}

GameItem* ItemWorkshopPanel::SelectedItem()
{
    return (*items)[selectedItem];
}

bool ItemWorkshopPanel::IsListedItem(GameItem* item)
{
    return item->kind != 3 && item->level <= PlayerProfile::GetCurrentSlot();
}

int32_t ItemWorkshopPanel::CompareItems(GameItem* a, GameItem* b)
{
    return (b->level - a->level) * 1000 + String::Compare(a->GetLocalizedName(), b->GetLocalizedName());
}

bool ItemWorkshopPanel::AppliesToSelectedItem(CraftRecipe* recipe)
{
    // With no item listed no upgrade has an item to apply to.
    if (recipe->kind != CraftRecipe::kLevelUp || selectedItem >= items->Count())
        return false;
    const bool special = IsUpgradeOfSpecialSlot(SelectedItem());
    return recipe->derivedOnly ? special : !special;
}

StatBlock* ItemWorkshopPanel::PreviewUpgrade(GameItem* item, pravix::List<int32_t>* addedKinds)
{
    auto* kinds = pravix::NewObject<pravix::List<int32_t>>();
    for (pravix::List<int32_t>* list : {item->baseStatKinds.Get(), item->extraStatKinds.Get(), addedKinds})
        for (int32_t i = 0; i < list->Count(); i++)
            kinds->Add((*list)[i]);
    return ItemStatTables::BuildStats(kinds, IsUpgradeOfSpecialSlot(item), 0);
}

void ItemWorkshopPanel::SetOwner(pravix::Object* screen)
{
    Setup(pravix::Cast<SlotView>(screen));
}

void ItemWorkshopPanel::Setup(SlotView* screen)
{
    view = screen;
    items = pravix::NewObject<ItemList>();
    ItemList* inventory = PlayerProfile::Instance()->inventory;
    for (int32_t i = 0; i < inventory->Count(); i++)
        if (IsListedItem((*inventory)[i]))
            items->Add((*inventory)[i]);
    // An empty list has no storage yet.
    if (items->Count() > 1)
    {
        pravix::Ref<GameItem>* first = items->Items()->Data();
        std::stable_sort(first, first + items->Count(),
                         [](const pravix::Ref<GameItem>& a, const pravix::Ref<GameItem>& b)
                         { return CompareItems(a, b) < 0; });
    }
    for (int32_t i = 0; i < CellCount(); i++)
        CellChild(Cell(i), FramePath())->GetComponent<KiteWidget>()->SetColor(kBlack);
    // The kind line belongs to the screen's recipe pages and would go on naming their last recipe's kind.
    if (UILabel* kind = view->GetKindLabel())
        kind->SetText(String::Empty());
    ShowItems();
}

void ItemWorkshopPanel::HideIngredientRows()
{
    pravix::List<pravix::Ref<GameObject>>* rows = view->GetLinkedList();
    for (int32_t i = 0; i < kIngredientRows; i++)
        (*rows)[i]->SetActive(false);
}

void ItemWorkshopPanel::ShowItems()
{
    if (items->Count() == 0)
        return;
    mode = kItemMode;
    // The shown tab cannot be pressed again; the recipes tab stays pressable while shown.
    itemTab->GetComponent<TessalyEngine::Collider>()->SetEnabled(false);
    SetTabLook(itemTab, 1.0f);
    SetTabLook(recipeTab, 0.3f);
    view->GetLinkedObject()->SetActive(false);
    workshopButton->SetActive(true);
    HideIngredientRows();
    selectedItem = 0;
    ShowItemPage(0);
}

void ItemWorkshopPanel::ShowRecipes()
{
    mode = kRecipeMode;
    itemTab->GetComponent<TessalyEngine::Collider>()->SetEnabled(true);
    SetTabLook(itemTab, 0.7f);
    SetTabLook(recipeTab, 1.0f);
    workshopButton->SetActive(false);
    recipes = pravix::NewObject<RecipeList>();
    RecipeList* offered = view->recipes;
    for (int32_t i = 0; i < offered->Count(); i++)
        if (AppliesToSelectedItem((*offered)[i]))
            recipes->Add((*offered)[i]);
    ShowRecipePage(0);
}

void ItemWorkshopPanel::SetTabLook(GameObject* tab, float alpha)
{
    auto* tweens = tab->CollectComponentsInChildren<KiteTweenColor>(false);
    for (int64_t i = 0; i < tweens->Length(); i++)
    {
        KiteTweenColor* tween = (*tweens)[i];
        auto* widget = tween->GetComponent<KiteWidget>();
        tween->from = widget->GetColor();
        tween->to.a = alpha;
        tween->SetEnabled(true);
        tween->duration = kTabFadeSeconds;
        tween->ResetToBeginning();
        if (auto* button = tween->GetComponent<KiteButtonColor>(); TessalyEngine::Object::IsAlive(button))
        {
            Color look = button->GetDefaultColor();
            look.a = alpha;
            button->SetDefaultColor(look);
        }
    }
}

int32_t ItemWorkshopPanel::GetPageCount()
{
    const int32_t count = mode == kItemMode ? items->Count() : recipes->Count();
    return TessalyEngine::Mathf::CeilToInteger(static_cast<float>(count) / static_cast<float>(CellCount()));
}

void ItemWorkshopPanel::UpdatePageLabel(int32_t count)
{
    const int32_t pages =
        TessalyEngine::Mathf::CeilToInteger(static_cast<float>(count) / static_cast<float>(CellCount()));
    view->pageLabel->GetGameObject()->SetActive(pages > 1);
    view->pageLabel->SetText(PageText(page + 1, pages));
}

void ItemWorkshopPanel::ChangePage(int32_t delta)
{
    if (mode != kItemMode && mode != kRecipeMode)
        return;
    const int32_t pages = GetPageCount();
    const int32_t shown = pages == 0 ? 0
                                     : TessalyEngine::Mathf::RoundToInteger(TessalyEngine::Mathf::Wrap(
                                           static_cast<float>(page + delta), static_cast<float>(pages)));
    if (mode == kItemMode)
        ShowItemPage(shown);
    else
        ShowRecipePage(shown);
}

void ItemWorkshopPanel::ShowPageCells(int32_t shownPage, int32_t count, CellFace showFace)
{
    view->ResetAllSlots();
    page = shownPage;
    UpdatePageLabel(count);
    Roster* roster = PlayerProfile::Instance()->roster;
    for (int32_t i = 0; i < CellCount(); i++)
    {
        GameObject* cell = Cell(i);
        const int32_t entry = page * CellCount() + i;
        if (entry >= count)
        {
            cell->SetActive(false);
            continue;
        }
        ShowCell(cell);
        (this->*showFace)(cell, entry, roster);
    }
}

void ItemWorkshopPanel::ShowItemFace(GameObject* cell, int32_t entry, Roster* roster)
{
    GameItem* item = (*items)[entry];
    auto* icon = CellChild(cell, IconPath())->GetComponent<KiteSprite>();
    ShowIcon(icon, item->iconName);
    icon->SetColor(item->GetColor());
    CellChild(cell, MarkerPath())->SetActive(false);
    GameObject* owner = CellChild(cell, OwnerPath());
    owner->SetActive(item->HasFixedColor());
    if (!item->HasFixedColor())
        return;
    owner->GetComponent<KiteWidget>()->SetColor(item->GetColor());
    // The badge's tooltip names the member who wears the item.
    owner->GetComponent<HoverTooltip>()->title = (*roster)[item->ownerIndex]->GetName();
}

void ItemWorkshopPanel::ShowRecipeFace(GameObject* cell, int32_t entry, Roster* roster)
{
    CraftRecipe* recipe = (*recipes)[entry];
    auto* icon = CellChild(cell, IconPath())->GetComponent<KiteSprite>();
    ShowIcon(icon, recipe->iconName);
    CellChild(cell, MarkerPath())->SetActive(false);
    icon->SetColor(recipe->CanCraft() ? (*roster)[TessalyEngine::Random::Range(0, kRandomMembers)]->GetDisplayColor()
                                      : kWhite);
    CellChild(cell, OwnerPath())->SetActive(false);
}

void ItemWorkshopPanel::ShowItemPage(int32_t shownPage)
{
    ShowPageCells(shownPage, items->Count(), &ItemWorkshopPanel::ShowItemFace);
    ShowItemDetails(selectedItem % CellCount());
}

void ItemWorkshopPanel::ShowRecipePage(int32_t shownPage)
{
    ShowPageCells(shownPage, recipes->Count(), &ItemWorkshopPanel::ShowRecipeFace);
    SelectCell(0);
}

void ItemWorkshopPanel::SelectCell(int32_t cell)
{
    if (mode == kItemMode)
        ShowItemDetails(cell);
    else
        ShowRecipeDetails(cell);
}

void ItemWorkshopPanel::ShowItemDetails(int32_t cell)
{
    view->ResetSlot(selectedItem % CellCount());
    view->HighlightSlot(cell);
    selectedItem = cell + page * CellCount();
    if (selectedItem >= items->Count())
    {
        view->GetDescriptionLabel()->SetText(GeneralText(NoItemKey()));
        workshopButton->SetActive(false);
        return;
    }
    GameItem* item = SelectedItem();
    KiteSprite* icon = view->GetIconSprite();
    ShowIcon(icon, item->iconName);
    icon->SetColor(item->GetColor());
    UILabel* name = view->GetNameLabel();
    name->SetText(item->GetLocalizedName());
    name->SetWidth(kDetailWidth * detailScale);
    name->SetHeight(kNameHeight * detailScale);
    UILabel* text = view->GetDescriptionLabel();
    text->SetText(String::Concat(pravix::Literal<"\n">(), item->BuildDescription()));
    text->SetWidth(kDetailWidth * detailScale);
    text->SetHeight(kTextHeight * detailScale);
    workshopButton->SetActive(true);
}

void ItemWorkshopPanel::ShowRecipeDetails(int32_t cell)
{
    view->ResetSlot(selectedRecipe % CellCount());
    view->HighlightSlot(cell);
    selectedRecipe = cell + page * CellCount();
    GameObject* action = view->GetLinkedObject();
    if (selectedRecipe >= recipes->Count())
    {
        view->GetIconSprite()->SetSpriteName(String::Empty());
        view->GetNameLabel()->SetText(GeneralText(NoRecipeKey()));
        view->GetDescriptionLabel()->SetText(String::Empty());
        HideIngredientRows();
        action->SetActive(false);
        return;
    }
    GameItem* item = SelectedItem();
    CraftRecipe* recipe = (*recipes)[selectedRecipe];
    auto* added = pravix::NewObject<pravix::List<int32_t>>();
    added->Add(recipe->upgradeValue);
    UILabel* text = view->GetDescriptionLabel();
    text->SetText(
        pravix::String::Concat({pravix::Literal<"\n">(), item->BuildDescription(), pravix::Literal<"\n\n">(),
                                recipe->text, pravix::Literal<"\n\n">(), PreviewUpgrade(item, added)->Describe()}));
    text->SetWidth(kDetailWidth * detailScale);
    text->SetHeight(kTextHeight * detailScale);

    CraftRecipe::IngredientList* ingredients = recipe->GetIngredients();
    pravix::List<pravix::Ref<GameObject>>* rows = view->GetLinkedList();
    PlayerProfile* profile = PlayerProfile::Instance();
    for (int32_t i = 0; i < kIngredientRows; i++)
    {
        GameObject* row = (*rows)[i];
        if (i >= ingredients->Count())
        {
            row->SetActive(false);
            continue;
        }
        row->SetActive(true);
        CraftIngredient* ingredient = (*ingredients)[i];
        GameItem* needed = ItemCatalog::Instance()->GetItem(ingredient->itemName);
        KiteSprite* sprite = row->GetComponentInChildren<KiteSprite>(true);
        ShowIcon(sprite, needed->iconName);
        sprite->SetColor(kWhite);
        const int32_t have = profile->CountAvailableItems(needed->GetDisplayName(), false);
        UILabel* label = row->GetComponentInChildren<UILabel>(true);
        label->SetText(CountText(have, ingredient->count));
        label->SetColor(have < ingredient->count ? kRed : kWhite);
        HoverTooltip* info = row->GetComponent<HoverTooltip>();
        info->title = needed->GetLocalizedName();
        info->description = needed->GetLocalizedDescription();
    }
    action->SetActive(recipe->CanCraft());
}

void ItemWorkshopPanel::OnAction()
{
    if (mode == kItemMode)
    {
        view->ResetAllSlots();
        ShowRecipes();
        return;
    }
    // Nothing to craft while no item or no upgrade is selected: the list may be empty.
    if (selectedItem >= items->Count() || selectedRecipe >= recipes->Count())
        return;
    StartCoroutine(CraftRoutine(SelectedItem(), (*recipes)[selectedRecipe]).Get());
}

pravix::Routine ItemWorkshopPanel::CraftRoutine(GameItem* itemAtStart, CraftRecipe* recipeAtStart)
{
    pravix::Ref<GameItem> item(itemAtStart);
    pravix::Ref<CraftRecipe> recipe(recipeAtStart);
    KiteSprite* progress = view->GetProgressSprite();
    view->GetLinkedObject()->SetActive(false);
    progress->GetGameObject()->SetActive(true);
    progress->SetFillAmount(0.0f);
    while (progress->GetFillAmount() < 1.0f)
    {
        progress->SetFillAmount(progress->GetFillAmount() + TessalyEngine::Time::GetDeltaTime() * kCraftFillPerSecond);
        co_yield nullptr;
    }
    // The ingredients may have gone while the bar filled: then nothing is consumed.
    if (recipe->CanCraft())
    {
        recipe->Apply(item);
        GameObject* cell = Cell(selectedItem % CellCount());
        CellChild(cell, LabelPath())->GetComponent<UILabel>()->SetText(item->GetLocalizedName());
        view->GetNameLabel()->SetText(item->GetLocalizedName());
        view->GetDescriptionLabel()->SetText(item->BuildDescription());
        co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(kCraftPauseSeconds);
    }
    progress->GetGameObject()->SetActive(false);
    view->GetLinkedObject()->SetActive(true);
    ShowItems();
}
} // namespace Game
