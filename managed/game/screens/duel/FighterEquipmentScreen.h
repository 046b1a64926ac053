#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "managed/engine/Color.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/services/FighterItem.h"
#include "managed/game/services/FighterPart.h"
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

    PRAVIX_FIELD(pieceAtlases, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<KiteAtlas>>>);
    PRAVIX_FIELD(slotIcons, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<KiteSprite>>>);
    PRAVIX_FIELD(slotButtons, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<KiteWidget>>>);
    PRAVIX_FIELD(entryIcons, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<KiteSprite>>>);
    PRAVIX_FIELD(upgradeIcons, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<KiteSprite>>>);
    PRAVIX_FIELD(selectedEntryColour, pravix::kFieldPublic, TessalyEngine::Color) = TessalyEngine::Color(1.0f, 0.9f,
                                                                                                         0.5f, 1.0f);
    PRAVIX_FIELD(entryColour, pravix::kFieldPublic, TessalyEngine::Color) = TessalyEngine::Color(1.0f, 1.0f, 1.0f,
                                                                                                 1.0f);
    PRAVIX_FIELD(slotCaption, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(equippedMarker, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(craftButton, pravix::kFieldPublic, pravix::Ref<KiteWidget>);
    PRAVIX_FIELD(equipButton, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(itemNameLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(itemTextLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(itemPartIcon, pravix::kFieldPublic, pravix::Ref<KiteSprite>);
    PRAVIX_FIELD(selectionMarker, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(attackLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(defenceLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(hpLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(partIcons, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<KiteSprite>>>);
    PRAVIX_FIELD(rowHighlightColour, pravix::kFieldPublic, TessalyEngine::Color) = TessalyEngine::Color(1.0f, 0.9f,
                                                                                                        0.5f, 1.0f);
    PRAVIX_FIELD(rowColour, pravix::kFieldPublic, TessalyEngine::Color) = TessalyEngine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    PRAVIX_FIELD(craftPanel, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(recipeIcons, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<KiteSprite>>>);
    PRAVIX_FIELD(recipeLabels, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<UILabel>>>);
    PRAVIX_FIELD(selectedSlot, pravix::kFieldPublic, int32_t) = 0;
    pravix::Ref<pravix::List<pravix::Ref<FighterItem>>> slotItems;
    pravix::Ref<FighterItem> selectedItem;

private:
    void ListSlotItems(int32_t slot);
    void ShowRecipe(FighterItem* item);
};
} // namespace Game
