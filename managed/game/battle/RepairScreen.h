#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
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

// The workshop's repair page: the player's worn-down items, equipped ones too, on the workshop's slots, and
// the repair recipe of the selected item's level with its ingredients. An item whose level has no recipe
// shows no ingredients and cannot be repaired. Pages wrap round. Main thread only.
class RepairScreen : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(RepairScreen, TessalyEngine::PravixBehaviour)
public:
    using ItemList = pravix::List<pravix::Ref<GameItem>>;
    using RecipeList = pravix::List<pravix::Ref<CraftRecipe>>;

    RepairScreen();

    static constexpr pravix::TextConstant<"repairNothing"> EmptySelectionKey{};
    static constexpr pravix::TextConstant<""> NamePrefix{};
    static constexpr pravix::TextConstant<" / "> PageSeparator{};
    static constexpr pravix::TextConstant<"/"> CountSeparator{};
    static constexpr pravix::TextConstant<"1/1"> ItemCountText{};
    static constexpr pravix::TextConstant<"Frame"> FramePath{};
    static constexpr pravix::TextConstant<"Icon"> IconPath{};
    static constexpr pravix::TextConstant<"Marker"> MarkerPath{};
    static constexpr pravix::TextConstant<"Owner"> OwnerPath{};
    static constexpr float kFillPerSecond = 0.65f;
    static constexpr int32_t kIngredientSlots = 5;

    // The inventory's ordering of workshop lists: slot, then member, then price.
    static int32_t SortKey(GameItem* item);

    // The workshop screen's set-owner message as it shows this page: opens on that screen.
    PRAVIX_MESSAGE(void, SetOwner, pravix::Object* screen);
    void Open(SlotView* workshop);
    void ShowPage(int32_t shownPage);
    PRAVIX_MESSAGE(void, Select, int32_t slot);
    PRAVIX_MESSAGE(void, ChangePage, int32_t step);
    PRAVIX_MESSAGE(void, StartRepair);
    // The recipe of the selected item's level, none without a selection or a recipe of that level.
    CraftRecipe* SelectedRecipe();
    int32_t PageCount();

    PRAVIX_FIELD(panel, pravix::kFieldPublic, pravix::Ref<SlotView>);
    PRAVIX_FIELD(recipes, pravix::kFieldPublic, pravix::Ref<RecipeList>);
    PRAVIX_FIELD(items, pravix::kFieldPublic, pravix::Ref<ItemList>);
    PRAVIX_FIELD(selectedIndex, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(page, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(startButton, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);

private:
    pravix::Routine MakeRepairRoutine();
    void ShowSlot(TessalyEngine::GameObject* slot, GameItem* item);
    void ShowEmptySelection();
    void ShowIngredients(GameItem* item, CraftRecipe* recipe);
};
} // namespace Game
