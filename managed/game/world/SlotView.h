#pragma once
#include <cstdint>

#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Color.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class CraftRecipe;
class KiteSprite;
class RecipePanel;
class UILabel;

// The workshop screen: four pages shown one at a time, one row of slot buttons they share, the recipe
// panel and the result popup. The pages are reached only by messages, and reach back through the panel's
// accessors. Main thread.
class SlotView : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(SlotView, TessalyEngine::PravixBehaviour)
public:
    SlotView();

    // Tab A's name is also the message SendTabMessage forwards.
    static constexpr pravix::TextConstant<"Craft"> TabA{};
    static constexpr pravix::TextConstant<"Packs"> TabB{};
    static constexpr pravix::TextConstant<"Specials"> TabC{};
    static constexpr pravix::TextConstant<"Items"> TabD{};
    static constexpr pravix::TextConstant<"Special"> TabCFilter{};
    static constexpr pravix::TextConstant<"SetOwner"> SetOwnerMessage{};
    static constexpr pravix::TextConstant<"SetFilter"> SetFilterMessage{};
    static constexpr pravix::TextConstant<"SelectSlot"> IntMessage{};
    static constexpr pravix::TextConstant<"ChangePage"> SecondIntMessage{};
    static constexpr pravix::TextConstant<"RefreshSlot"> SlotRefreshMessage{};
    static constexpr pravix::TextConstant<"workshopSeen"> SeenKey{};
    static constexpr TessalyEngine::Color kResetColor{1, 1, 1, 1};
    static constexpr TessalyEngine::Color kHighlightColor{140.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1};

    PRAVIX_MESSAGE(void, Open);
    PRAVIX_MESSAGE(void, SwitchTab, pravix::String* name);
    PRAVIX_MESSAGE(void, Close);
    PRAVIX_MESSAGE(void, CloseResult);
    PRAVIX_MESSAGE(void, SendObjectToPage, pravix::Object* value);
    PRAVIX_MESSAGE(void, SendIntToPage, int32_t value);
    PRAVIX_MESSAGE(void, SendSecondIntToPage, int32_t value);
    PRAVIX_MESSAGE(void, SendTabMessage);

    int32_t GetSlotCount() { return slots->Count(); }
    // An index at or past the slot count does nothing.
    void ResetSlot(int32_t index) { PaintSlot(index, kResetColor); }
    void HighlightSlot(int32_t index) { PaintSlot(index, kHighlightColor); }
    void ResetAllSlots();
    // Gives the slot's button this colour as its own, so that the button's fade ends on it rather than
    // on the colour it had before.
    void PaintSlot(int32_t index, TessalyEngine::Color color);

    TessalyEngine::GameObject* GetIngredientArea();
    KiteSprite* GetIconSprite();
    UILabel* GetNameLabel();
    UILabel* GetDescriptionLabel();
    UILabel* GetKindLabel();
    pravix::List<pravix::Ref<TessalyEngine::GameObject>>* GetLinkedList();
    TessalyEngine::GameObject* GetLinkedObject();
    KiteSprite* GetProgressSprite();

    PRAVIX_FIELD(currentPage, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(pageA, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(pageB, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(pageC, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(pageD, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(recipes, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<CraftRecipe>>>);
    PRAVIX_FIELD(slots, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<TessalyEngine::GameObject>>>);
    PRAVIX_FIELD(pageLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(panel, pravix::kFieldPublic, pravix::Ref<RecipePanel>);
    PRAVIX_FIELD(resultPopup, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(resultIcon, pravix::kFieldPublic, pravix::Ref<KiteSprite>);
    PRAVIX_FIELD(resultName, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(resultDescription, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(currentTab, pravix::kFieldPublic, pravix::Ref<pravix::String>);

private:
    void ShowPage(TessalyEngine::GameObject* page);
};
} // namespace Game
