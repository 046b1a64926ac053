#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "managed/engine/Color.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/screens/duel/FighterItem.h"
#include "managed/game/screens/duel/FighterPart.h"
#include "managed/game/uitoolkit/atlas/KiteAtlas.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

namespace Game
{
// Equips the duel fighter: the five slots, the items each slot can take or craft, the chosen item's detail
// with its recipe, and the fighter's stats with the parts its items grant. Info components are tooltips.
class FighterEquipmentScreen : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(FighterEquipmentScreen, TessalyEngine::PravixBehaviour)
public:
    FighterEquipmentScreen();

    static constexpr int32_t kSlotCount = 5;

    PRAVIX_MESSAGE(void, Start) { Open(); }
    // The stat panel follows every change of the equipment.
    PRAVIX_MESSAGE(void, Update) { RefreshStats(); }

    void Open();
    PRAVIX_MESSAGE(void, SelectSlot, int32_t slot);
    PRAVIX_MESSAGE(void, ShowItemDetail, int32_t entry);
    void ShowSlot(int32_t slot, FighterItem* item);
    void SetSlotAlpha(int32_t slot, float alpha);
    static pravix::String* GetSlotCaption(int32_t slot);
    PRAVIX_MESSAGE(void, EquipSelected);
    PRAVIX_MESSAGE(void, CraftSelected);
    void RefreshStats();
    void ShowPartRow(int32_t slot, int32_t row);

    // The part an item's total stats grant: the part on the object of its attached prefab; null without.
    static FighterPart* GrantedPart(FighterItem* item);
    static bool IsOwned(FighterItem* item);
    bool IsEquipped(FighterItem* item, int32_t slot);

    pravix::Ref<pravix::List<pravix::Ref<KiteAtlas>>> pieceAtlases;
    pravix::Ref<pravix::List<pravix::Ref<KiteSprite>>> slotIcons;
    pravix::Ref<pravix::List<pravix::Ref<KiteWidget>>> slotButtons;
    pravix::Ref<pravix::List<pravix::Ref<KiteSprite>>> entryIcons;
    pravix::Ref<pravix::List<pravix::Ref<KiteSprite>>> upgradeIcons;
    TessalyEngine::Color selectedEntryColour = TessalyEngine::Color(1.0f, 0.9f, 0.5f, 1.0f);
    TessalyEngine::Color entryColour = TessalyEngine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    pravix::Ref<UILabel> slotCaption;
    pravix::Ref<TessalyEngine::GameObject> equippedMarker;
    pravix::Ref<KiteWidget> craftButton;
    pravix::Ref<TessalyEngine::GameObject> equipButton;
    pravix::Ref<UILabel> itemNameLabel;
    pravix::Ref<UILabel> itemTextLabel;
    pravix::Ref<KiteSprite> itemPartIcon;
    pravix::Ref<TessalyEngine::GameObject> selectionMarker;
    pravix::Ref<UILabel> attackLabel;
    pravix::Ref<UILabel> defenceLabel;
    pravix::Ref<UILabel> hpLabel;
    pravix::Ref<pravix::List<pravix::Ref<KiteSprite>>> partIcons;
    TessalyEngine::Color rowHighlightColour = TessalyEngine::Color(1.0f, 0.9f, 0.5f, 1.0f);
    TessalyEngine::Color rowColour = TessalyEngine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    pravix::Ref<TessalyEngine::GameObject> craftPanel;
    pravix::Ref<pravix::List<pravix::Ref<KiteSprite>>> recipeIcons;
    pravix::Ref<pravix::List<pravix::Ref<UILabel>>> recipeLabels;
    int32_t selectedSlot = 0;
    pravix::Ref<pravix::List<pravix::Ref<FighterItem>>> slotItems;
    pravix::Ref<FighterItem> selectedItem;

private:
    void ListSlotItems(int32_t slot);
    void ShowRecipe(FighterItem* item);
};
} // namespace Game
