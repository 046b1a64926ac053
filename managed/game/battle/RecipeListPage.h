#pragma once
#include <cstdint>

#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Color.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class CraftRecipe;
class KiteSprite;
class MessageButton;
class SlotView;

// The workshop page of recipes the player may craft: one of three filters, sorted by the product's level,
// paged over the screen's slots. A quick second tap on the selected craftable recipe crafts it, and the
// product then shows in the result popup with the equip dialog, except under the tab C filter.
class RecipeListPage : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(RecipeListPage, TessalyEngine::PravixBehaviour)
public:
    using RecipeList = pravix::List<pravix::Ref<CraftRecipe>>;

    RecipeListPage();

    static constexpr pravix::TextConstant<"Gear"> FilterA{};
    static constexpr pravix::TextConstant<"Actions"> FilterB{};
    static constexpr pravix::TextConstant<"Caption"> CaptionName{};
    static constexpr pravix::TextConstant<"workshopCrafting"> CaptionKey{};
    static constexpr pravix::TextConstant<"HintArrow"> HintSpriteName{};
    static constexpr pravix::TextConstant<"Icon"> IconPath{};
    static constexpr pravix::TextConstant<"Frame"> FramePath{};
    static constexpr pravix::TextConstant<"Count"> CountPath{};
    static constexpr pravix::TextConstant<"Marker"> MarkerPath{};
    static constexpr pravix::TextConstant<"workshopEmptySlot"> EmptySlotKey{};
    static constexpr pravix::TextConstant<"\n"> RollPrefix{};
    static constexpr pravix::TextConstant<" "> RollSeparator{};
    static constexpr pravix::TextConstant<"workshopRolls"> RollTextKey{};
    static constexpr pravix::TextConstant<"\n"> ResultPrefix{};
    // "page/pages".
    static pravix::String* PageText(int32_t page, int32_t pages);
    // "x" and the count.
    static pravix::String* CountText(int32_t count);
    static constexpr int32_t kNoSelection = 10;

    // Whether the recipe is offered under the filter: a create recipe of the current slot or before whose
    // product the filter takes.
    static bool Passes(CraftRecipe* recipe, pravix::String* filterName);

    // The screen, sent as an object by its set-owner message.
    PRAVIX_MESSAGE(void, SetOwner, pravix::Object* screen);
    PRAVIX_MESSAGE(void, SetFilter, pravix::String* name);
    void ShowPage(int32_t shownPage, int32_t slot);
    PRAVIX_MESSAGE(void, SelectSlot, int32_t slot);
    PRAVIX_MESSAGE(void, ChangePage, int32_t delta);
    // Button handler: crafts the selected recipe.
    PRAVIX_MESSAGE(void, Craft);
    pravix::Routine MakeCraftRoutine();
    int32_t GetPageCount();

    PRAVIX_MESSAGE(void, Update);

    PRAVIX_FIELD(owner, pravix::kFieldPublic, pravix::Ref<SlotView>);
    PRAVIX_FIELD(hintSprite, pravix::kFieldPublic, pravix::Ref<KiteSprite>);
    PRAVIX_FIELD(hintTarget, pravix::kFieldPublic, pravix::Ref<MessageButton>);
    PRAVIX_FIELD(filtered, pravix::kFieldPublic, pravix::Ref<RecipeList>);
    PRAVIX_FIELD(selectedIndex, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(page, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(doubleTapWindow, pravix::kFieldPublic, float) = 0.15f;
    PRAVIX_FIELD(tapTimer, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(filter, pravix::kFieldPublic, pravix::Ref<pravix::String>);

private:
    // The listed colour of the slot that shows an entry: faint without a recipe, half bright for a recipe
    // that cannot be crafted now.
    TessalyEngine::Color ListedColour(int32_t entry);
    void ShowSelected(int32_t slot);
    void ShowEmptySelection();
};
} // namespace Game
