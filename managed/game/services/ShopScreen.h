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

    static pravix::String* EquipmentCategory() { return pravix::Literal<"Equipment">(); }
    static pravix::String* ActionCategory() { return pravix::Literal<"Techniques">(); }
    static pravix::String* GoodsCategory() { return pravix::Literal<"Goods">(); }
    static pravix::String* CurrencyPrefix() { return pravix::Literal<"G ">(); }
    static pravix::String* OwnedMark() { return pravix::Literal<"x">(); }
    static pravix::String* PageSeparator() { return pravix::Literal<" / ">(); }
    static pravix::String* MemberSeparator() { return pravix::Literal<" - ">(); }
    static pravix::String* TraitKeyPrefix() { return pravix::Literal<"traitTitle_">(); }
    static pravix::String* DescriptionPrefix() { return pravix::Literal<"">(); }
    static pravix::String* EmptyShopKey() { return pravix::Literal<"shopEmpty">(); }
    static pravix::String* AnyMemberKey() { return pravix::Literal<"shopAnyMember">(); }
    static pravix::String* AnySlotKey() { return pravix::Literal<"shopAnySlot">(); }
    static pravix::String* SlotSeparator() { return pravix::Literal<": ">(); }
    static pravix::String* SlotCaptionKey() { return pravix::Literal<"shopForMember">(); }
    static pravix::String* RefusedTitleKey() { return pravix::Literal<"shopRefusedTitle">(); }
    static pravix::String* RefusedTextKey() { return pravix::Literal<"shopRefusedText">(); }
    static pravix::String* RefusedColour() { return pravix::Literal<"[c0392b]">(); }
    static pravix::String* RefusedOptionKey() { return pravix::Literal<"shopRefusedOption">(); }
    static pravix::String* CursorSprite() { return pravix::Literal<"Cursor">(); }
    static pravix::String* MemberEffect() { return pravix::Literal<"cheer">(); }
    static pravix::String* PurchaseKeyPrefix() { return pravix::Literal<"bought_">(); }
    static pravix::String* PurchaseKeySeparator() { return pravix::Literal<"_">(); }
    static pravix::String* HorizontalAxis() { return pravix::Literal<"Horizontal">(); }
    static pravix::String* VerticalAxis() { return pravix::Literal<"Vertical">(); }
    static pravix::String* OwnPanelName() { return pravix::Literal<"Shop">(); }
    static pravix::String* BackPanelName() { return pravix::Literal<"Management">(); }
    static pravix::String* RosterPanelName() { return pravix::Literal<"Roster">(); }
    static pravix::String* WorkshopPanelName() { return pravix::Literal<"Workshop">(); }
    static constexpr float kMarkerDrop = 0.013f;
    static constexpr float kSlotShade = 0.65f;
    static constexpr int32_t kNeutralSlot = 7;

    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, Update);
    void SetCategory(pravix::String* text);
    void SelectMember(int32_t position);
    void ShowPage(int32_t first);
    // The player's tap on the slot of the item: a second tap on the selected item within the window buys.
    void Select(int32_t index);
    void ChangePage(int32_t step);
    void Buy() { Purchase(false); }
    void BuyAndEquip() { Purchase(true); }
    void Purchase(bool equip);
    void ClearHighlights();
    void ShowBackPanel() { SwitchTo(BackPanelName()); }
    void ShowRosterPanel() { SwitchTo(RosterPanelName()); }
    void ShowWorkshopPanel() { SwitchTo(WorkshopPanelName()); }

    // round(price × (1 − discount)), halves to even, never below 0.
    static int32_t DiscountedPrice(GameItem* item, float discount);
    int32_t PageCount();

    pravix::Ref<TessalyEngine::GameObject> inputTarget;
    pravix::Ref<KiteSprite> cursor;
    // Each slot's background, on the slot's object; the lists after it hold the slot's parts in its order.
    pravix::Ref<Views<KiteWidget>> slots;
    pravix::Ref<Views<KiteWidget>> slotFrames;
    pravix::Ref<Views<KiteSprite>> slotIcons;
    pravix::Ref<Views<UILabel>> slotPrices;
    pravix::Ref<Views<UILabel>> slotBadges;
    pravix::Ref<ItemList> stock;
    int32_t page = 0;
    pravix::Ref<UILabel> pageLabel;
    pravix::Ref<UILabel> nameLabel;
    pravix::Ref<UILabel> descriptionLabel;
    pravix::Ref<UILabel> priceLabel;
    pravix::Ref<KiteSprite> icon;
    pravix::Ref<UILabel> slotLabel;
    pravix::Ref<TessalyEngine::GameObject> buyControls;
    pravix::Ref<TessalyEngine::GameObject> equipButton;
    int32_t selectedIndex = 0;
    int32_t slotsPerPage = 12;
    pravix::Ref<pravix::String> category;
    float doubleTapWindow = 0.15f;
    float doubleTapTimer = 0;
    bool inputIdle = true;
    pravix::Ref<ItemCompareView> comparisonPanel;
    pravix::Ref<TessalyEngine::GameObject> wrongSlotWarning;
    int32_t memberIndex = 0;
    pravix::Ref<TessalyEngine::GameObject> memberMarker;
    pravix::Ref<UILabel> memberLabel;
    pravix::Ref<Views<SpriteView>> memberSlots;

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
