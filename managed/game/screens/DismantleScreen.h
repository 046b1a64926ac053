#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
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

// The workshop's dismantle page: the unworn equipment on the workshop's slots, and the parts the selected
// piece may give, each with its fixed chance. Taking it apart rolls every part in turn over a filling bar;
// the workshop is busy meanwhile. A piece with no recipe for its slot and level shows no parts and cannot
// be taken apart. Pages stop at either end. Main thread only.
class DismantleScreen : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(DismantleScreen, TessalyEngine::PravixBehaviour)
public:
    using ItemList = pravix::List<pravix::Ref<GameItem>>;
    using RecipeList = pravix::List<pravix::Ref<CraftRecipe>>;

    DismantleScreen();

    static constexpr int32_t kChanceCount = 6;
    static constexpr int32_t kShownParts = 5;
    static constexpr float kStepSeconds = 0.3f;
    static constexpr pravix::TextConstant<"Dismantle"> RecipePrefix{};
    static constexpr pravix::TextConstant<"_"> RecipeSeparator{};
    // The recipe-name text of slots 0, 1, 2 and of any other.
    static pravix::String* SlotText(int32_t slot);
    static constexpr pravix::TextConstant<"Caption"> CaptionName{};
    static constexpr pravix::TextConstant<"dismantleWorking"> CaptionKey{};
    static constexpr pravix::TextConstant<"dismantleNothing"> EmptySelectionKey{};
    static constexpr pravix::TextConstant<""> TitlePrefix{};
    static constexpr pravix::TextConstant<"dismantleTitle"> TitleKey{};
    static constexpr pravix::TextConstant<": "> TitleSeparator{};
    static constexpr pravix::TextConstant<" / "> PageSeparator{};
    static constexpr pravix::TextConstant<"%"> PercentText{};
    static constexpr pravix::TextConstant<"partUnknown"> PlaceholderSprite{};
    static constexpr pravix::TextConstant<"Unknown part: "> MissingPartTip{};
    static constexpr pravix::TextConstant<"dismantleMoreTitle"> LastPartTitleKey{};
    static constexpr pravix::TextConstant<"dismantleMoreText"> LastPartTextKey{};
    static constexpr pravix::TextConstant<"?"> MissingPartText{};
    static constexpr pravix::TextConstant<"OK"> GainedText{};
    static constexpr pravix::TextConstant<"x"> LostText{};
    static constexpr pravix::TextConstant<"Workbench"> WorkSound{};
    static constexpr pravix::TextConstant<"Crafted"> FinishSound{};

    // A part comes out when the roll, drawn from 0 to 1 with both ends, is below its chance.
    static bool GivesPart(float roll, float chance) { return roll < chance; }

    // The workshop screen's set-owner message as it shows this page: opens on that screen.
    PRAVIX_MESSAGE(void, SetOwner, pravix::Object* screen);
    void Open(SlotView* workshop);
    void ShowPage(int32_t shownPage);
    PRAVIX_MESSAGE(void, Select, int32_t slot);
    PRAVIX_MESSAGE(void, ChangePage, int32_t step);
    PRAVIX_MESSAGE(void, StartDismantle);
    int32_t PageCount();

    PRAVIX_FIELD(startButton, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(panel, pravix::kFieldPublic, pravix::Ref<SlotView>);
    PRAVIX_FIELD(recipes, pravix::kFieldPublic, pravix::Ref<RecipeList>);
    PRAVIX_FIELD(items, pravix::kFieldPublic, pravix::Ref<ItemList>);
    PRAVIX_FIELD(selectedIndex, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(page, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(recipe, pravix::kFieldPublic, pravix::Ref<CraftRecipe>);
    PRAVIX_FIELD(chances, pravix::kFieldPublic, pravix::Ref<pravix::Array<float>>);

private:
    pravix::Routine MakeDismantleRoutine();
    void ShowParts(CraftRecipe* shown);
    void ShowEmptySelection();
    void ShowRoll(int32_t part, GameItem* gained, bool known, bool rolledWell);
};
} // namespace Game
