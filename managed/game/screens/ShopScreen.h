#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Color.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class GameItem;
class ItemCompareView;
class KiteSprite;
class KiteWidget;
class SpriteView;
class TeamMember;
class UILabel;

// The shop: the catalogue's items of one category that the current stage sells, twelve a page, bought with
// the balance and, for equipment, worn at once by the member chosen beside them. Only the player's taps
// make a double tap: the selection a page or category change makes never buys. Main thread only.
class ShopScreen : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(ShopScreen, TessalyEngine::PravixBehaviour)
public:
    using ItemList = pravix::List<pravix::Ref<GameItem>>;
    template <class T> using Views = pravix::List<pravix::Ref<T>>;

    ShopScreen();

    static constexpr pravix::TextConstant<"Equipment"> EquipmentCategory{};
    static constexpr pravix::TextConstant<"Techniques"> ActionCategory{};
    static constexpr pravix::TextConstant<"Goods"> GoodsCategory{};
    static constexpr pravix::TextConstant<"G "> CurrencyPrefix{};
    static constexpr pravix::TextConstant<"x"> OwnedMark{};
    static constexpr pravix::TextConstant<" / "> PageSeparator{};
    static constexpr pravix::TextConstant<" - "> MemberSeparator{};
    static constexpr pravix::TextConstant<"traitTitle_"> TraitKeyPrefix{};
    static constexpr pravix::TextConstant<""> DescriptionPrefix{};
    static constexpr pravix::TextConstant<"shopEmpty"> EmptyShopKey{};
    static constexpr pravix::TextConstant<"shopAnyMember"> AnyMemberKey{};
    static constexpr pravix::TextConstant<"shopAnySlot"> AnySlotKey{};
    static constexpr pravix::TextConstant<": "> SlotSeparator{};
    static constexpr pravix::TextConstant<"shopForMember"> SlotCaptionKey{};
    static constexpr pravix::TextConstant<"shopRefusedTitle"> RefusedTitleKey{};
    static constexpr pravix::TextConstant<"shopRefusedText"> RefusedTextKey{};
    static constexpr pravix::TextConstant<"[c0392b]"> RefusedColour{};
    static constexpr pravix::TextConstant<"shopRefusedOption"> RefusedOptionKey{};
    static constexpr pravix::TextConstant<"Cursor"> CursorSprite{};
    static constexpr pravix::TextConstant<"cheer"> MemberEffect{};
    static constexpr pravix::TextConstant<"bought_"> PurchaseKeyPrefix{};
    static constexpr pravix::TextConstant<"_"> PurchaseKeySeparator{};
    static constexpr pravix::TextConstant<"Horizontal"> HorizontalAxis{};
    static constexpr pravix::TextConstant<"Vertical"> VerticalAxis{};
    static constexpr pravix::TextConstant<"Shop"> OwnPanelName{};
    static constexpr pravix::TextConstant<"Management"> BackPanelName{};
    static constexpr pravix::TextConstant<"Roster"> RosterPanelName{};
    static constexpr pravix::TextConstant<"Workshop"> WorkshopPanelName{};
    static constexpr float kMarkerDrop = 0.013f;
    static constexpr float kSlotShade = 0.65f;
    static constexpr int32_t kNeutralSlot = 7;

    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, Update);
    PRAVIX_MESSAGE(void, SetCategory, pravix::String* text);
    PRAVIX_MESSAGE(void, SelectMember, int32_t position);
    void ShowPage(int32_t first);
    // The player's tap on the slot of the item: a second tap on the selected item within the window buys.
    PRAVIX_MESSAGE(void, Select, int32_t index);
    PRAVIX_MESSAGE(void, ChangePage, int32_t step);
    PRAVIX_MESSAGE(void, Buy) { Purchase(false); }
    PRAVIX_MESSAGE(void, BuyAndEquip) { Purchase(true); }
    void Purchase(bool equip);
    void ClearHighlights();
    PRAVIX_MESSAGE(void, ShowBackPanel) { SwitchTo(BackPanelName()); }
    PRAVIX_MESSAGE(void, ShowRosterPanel) { SwitchTo(RosterPanelName()); }
    PRAVIX_MESSAGE(void, ShowWorkshopPanel) { SwitchTo(WorkshopPanelName()); }

    // round(price × (1 − discount)), halves to even, never below 0.
    static int32_t DiscountedPrice(GameItem* item, float discount);
    int32_t PageCount();

    PRAVIX_FIELD(inputTarget, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(cursor, pravix::kFieldPublic, pravix::Ref<KiteSprite>);
    // Each slot's background, on the slot's object; the lists after it hold the slot's parts in its order.
    PRAVIX_FIELD(slots, pravix::kFieldPublic, pravix::Ref<Views<KiteWidget>>);
    PRAVIX_FIELD(slotFrames, pravix::kFieldPublic, pravix::Ref<Views<KiteWidget>>);
    PRAVIX_FIELD(slotIcons, pravix::kFieldPublic, pravix::Ref<Views<KiteSprite>>);
    PRAVIX_FIELD(slotPrices, pravix::kFieldPublic, pravix::Ref<Views<UILabel>>);
    PRAVIX_FIELD(slotBadges, pravix::kFieldPublic, pravix::Ref<Views<UILabel>>);
    PRAVIX_FIELD(stock, pravix::kFieldPublic, pravix::Ref<ItemList>);
    PRAVIX_FIELD(page, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(pageLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(nameLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(descriptionLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(priceLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(icon, pravix::kFieldPublic, pravix::Ref<KiteSprite>);
    PRAVIX_FIELD(slotLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(buyControls, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(equipButton, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(selectedIndex, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(slotsPerPage, pravix::kFieldPublic, int32_t) = 12;
    PRAVIX_FIELD(category, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(doubleTapWindow, pravix::kFieldPublic, float) = 0.15f;
    PRAVIX_FIELD(doubleTapTimer, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(inputIdle, pravix::kFieldPublic, bool) = true;
    PRAVIX_FIELD(comparisonPanel, pravix::kFieldPublic, pravix::Ref<ItemCompareView>);
    PRAVIX_FIELD(wrongSlotWarning, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(memberIndex, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(memberMarker, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(memberLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(memberSlots, pravix::kFieldPublic, pravix::Ref<Views<SpriteView>>);

private:
    void ShowItem(int32_t index);
    void ShowEmptySelection();
    // Shows the colour-slot text and whether the chosen member may wear the item.
    void CheckSlot(GameItem* item);
    void ShowSlot(int32_t position, GameItem* item, float discount);
    void ShowBadge(int32_t position, GameItem* item);
    TeamMember* ChosenMember();
    GameItem* SelectedItem();
    void SwitchTo(pravix::String* panel);
    static bool InCategory(GameItem* item, pravix::String* category);
    static float Discount();
};
} // namespace Game
