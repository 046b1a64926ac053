#pragma once
#include <cstdint>

#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class CraftRecipe;
class GameItem;
class SlotView;
class StatBlock;
class TeamMember;

// The workshop's items page: the player's items and the upgrade recipes of the selected item, shown a
// page at a time on the screen's slots, with the selected entry's details. In item mode the action
// button opens the item's recipes; in recipe mode it crafts the selected recipe on the item over a timed
// progress bar. Main thread.
class ItemWorkshopPanel : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(ItemWorkshopPanel, TessalyEngine::PravixBehaviour)
public:
    using ItemList = pravix::List<pravix::Ref<GameItem>>;
    using RecipeList = pravix::List<pravix::Ref<CraftRecipe>>;

    enum Mode : int32_t
    {
        kNoMode = 0,
        kItemMode = 1,
        kRecipeMode = 2,
    };

    static constexpr int32_t kIngredientRows = 6;
    static constexpr float kCraftFillPerSecond = 0.15f;
    static constexpr float kCraftPauseSeconds = 2.0f;
    static constexpr int32_t kDetailWidth = 61;
    static constexpr int32_t kNameHeight = 6;
    static constexpr int32_t kTextHeight = 34;
    static constexpr float kTabFadeSeconds = 0.5f;

    static constexpr pravix::TextConstant<"Icon"> IconPath{};
    static constexpr pravix::TextConstant<"Marker"> MarkerPath{};
    static constexpr pravix::TextConstant<"Owner"> OwnerPath{};
    static constexpr pravix::TextConstant<"Label"> LabelPath{};
    static constexpr pravix::TextConstant<"Frame"> FramePath{};
    static constexpr pravix::TextConstant<"workshopNoItem"> NoItemKey{};
    static constexpr pravix::TextConstant<"workshopNoRecipe"> NoRecipeKey{};
    // "page/pages".
    static pravix::String* PageText(int32_t page, int32_t pages);
    // "have/need".
    static pravix::String* CountText(int32_t have, int32_t need);

    ItemWorkshopPanel();

    // The screen's set-owner message: takes the screen, lists the player's items and opens item mode.
    PRAVIX_MESSAGE(void, SetOwner, pravix::Object* screen);
    void Setup(SlotView* screen);
    // Item mode from its first page; nothing while no item is listed.
    PRAVIX_MESSAGE(void, ShowItems);
    // Recipe mode over the screen's recipes that apply to the selected item.
    PRAVIX_MESSAGE(void, ShowRecipes);
    // Fades the tab's colour tweens and button colours to the alpha.
    static void SetTabLook(TessalyEngine::GameObject* tab, float alpha);
    // The item's stats as they would be with the further upgrade kinds.
    static StatBlock* PreviewUpgrade(GameItem* item, pravix::List<int32_t>* addedKinds);

    void ShowItemPage(int32_t shownPage);
    void ShowRecipePage(int32_t shownPage);
    void SelectCell(int32_t cell);
    void ShowItemDetails(int32_t cell);
    void ShowRecipeDetails(int32_t cell);
    // Wraps around the pages of the current mode.
    PRAVIX_MESSAGE(void, ChangePage, int32_t delta);
    PRAVIX_MESSAGE(void, OnAction);
    int32_t GetPageCount();

    static bool IsListedItem(GameItem* item);
    // Higher levels first, then by localised name.
    static int32_t CompareItems(GameItem* a, GameItem* b);
    bool AppliesToSelectedItem(CraftRecipe* recipe);
    // Crafts the recipe on the item, both taken when the run starts and checked again before anything is
    // consumed.
    pravix::Routine CraftRoutine(GameItem* item, CraftRecipe* recipe);

    PRAVIX_FIELD(view, pravix::kFieldPublic, pravix::Ref<SlotView>);
    PRAVIX_FIELD(mode, pravix::kFieldPublic, int32_t) = kNoMode;
    PRAVIX_FIELD(recipes, pravix::kFieldPublic, pravix::Ref<RecipeList>);
    PRAVIX_FIELD(items, pravix::kFieldPublic, pravix::Ref<ItemList>);
    PRAVIX_FIELD(selectedItem, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(selectedRecipe, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(page, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(itemTab, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(recipeTab, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    // Shown with the items tab while an item is selected.
    PRAVIX_FIELD(workshopButton, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    // Interface units to one unit of the detail labels' sizes: a screen laid out in frame pixels reads
    // the detail at the same size as one laid out in the sizes' own units.
    PRAVIX_FIELD(detailScale, pravix::kFieldPublic, int32_t) = 1;

private:
    using Roster = pravix::List<pravix::Ref<TeamMember>>;
    using CellFace = void (ItemWorkshopPanel::*)(TessalyEngine::GameObject* cell, int32_t entry, Roster* roster);

    int32_t CellCount();
    TessalyEngine::GameObject* Cell(int32_t index);
    // Opens the page of a list of the count: the cells past its end hide, the others show with their entry's
    // face.
    void ShowPageCells(int32_t shownPage, int32_t count, CellFace showFace);
    void ShowItemFace(TessalyEngine::GameObject* cell, int32_t entry, Roster* roster);
    void ShowRecipeFace(TessalyEngine::GameObject* cell, int32_t entry, Roster* roster);
    void UpdatePageLabel(int32_t count);
    void HideIngredientRows();
    GameItem* SelectedItem();
};
} // namespace Game
