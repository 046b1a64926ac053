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
class KiteSprite;
class UILabel;

// The workshop's detail panel: one recipe's product, its ingredients with what the player has of each,
// and the craft button while every ingredient is there. Crafting fills the progress bar, then reports the
// crafted item's category and leaves the item in craftedItem; the caller redraws the panel. Main thread.
class RecipePanel : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(RecipePanel, TessalyEngine::PravixBehaviour)
public:
    RecipePanel();

    static constexpr int32_t kSlotCount = 6;
    static constexpr float kFillPerSecond = 1.2f;
    static constexpr pravix::TextConstant<"Workshop"> WorkshopPanelName{};
    static constexpr pravix::TextConstant<"WorkshopHidden"> HiddenTargetName{};
    static constexpr pravix::TextConstant<"\n"> DescriptionPrefix{};
    static constexpr pravix::TextConstant<"workshopKind"> KindCaptionKey{};
    static constexpr pravix::TextConstant<": "> KindSeparator{};
    static constexpr pravix::TextConstant<"workshopAnyMember"> AnyMemberKey{};
    static constexpr pravix::TextConstant<"CraftLoop"> CraftLoopSound{};
    static constexpr pravix::TextConstant<"Crafted"> CraftedSound{};
    // "have/need".
    static pravix::String* CountText(int32_t have, int32_t need);

    void Hide();
    void Show(CraftRecipe* shown);
    // Button handler: crafts the shown recipe.
    PRAVIX_MESSAGE(void, Craft);
    // The unstarted crafting run. A recipe that can no longer be crafted (a second press, a stale panel)
    // makes a run that does nothing.
    pravix::Routine MakeCraftRoutine(CraftRecipe* crafted);

    PRAVIX_FIELD(ingredientArea, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(iconSprite, pravix::kFieldPublic, pravix::Ref<KiteSprite>);
    PRAVIX_FIELD(nameLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(descriptionLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(kindLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(ingredientSlots, pravix::kFieldPublic,
                 pravix::Ref<pravix::List<pravix::Ref<TessalyEngine::GameObject>>>);
    PRAVIX_FIELD(craftButton, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(progressSprite, pravix::kFieldPublic, pravix::Ref<KiteSprite>);
    PRAVIX_FIELD(extraObjectA, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(extraObjectB, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(recipe, pravix::kFieldPublic, pravix::Ref<CraftRecipe>);
    PRAVIX_FIELD(craftedItem, pravix::kFieldPublic, pravix::Ref<GameItem>);

    // Set while a crafting or pack-opening run is under way; the menu key does nothing meanwhile.
    static inline bool busy = false;

private:
    void SetCraftTarget(pravix::String* target);
    static void ReportCategory(int32_t category);
};
} // namespace Game
