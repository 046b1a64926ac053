#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Color.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class KiteWidget;
class UILabel;
class UpgradeNode;

// The upgrade screen: the profile's upgrades that can be bought now, five a page, the selected one's
// details, and buying it or its next level with the balance, the costs booked with the flow controller.
// With nothing on offer, or a selection no longer on offer, no slot is selected and the details are empty.
// Main thread only.
class UpgradePanel : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(UpgradePanel, TessalyEngine::PravixBehaviour)
public:
    using NodeList = pravix::List<pravix::Ref<UpgradeNode>>;

    UpgradePanel();

    static pravix::String* LabelTable() { return pravix::Literal<"General">(); }
    static pravix::String* PriceKey() { return pravix::Literal<"upgradePrice">(); }
    static pravix::String* RunCostKey() { return pravix::Literal<"upgradeRunCost">(); }
    static pravix::String* UpgradeKey() { return pravix::Literal<"upgradeNextLevel">(); }
    static pravix::String* BuyKey() { return pravix::Literal<"upgradeBuy">(); }
    static pravix::String* PriceFormat() { return pravix::Literal<" {0:N0}">(); }
    static pravix::String* DetailsOpening() { return pravix::Literal<"">(); }
    static pravix::String* DetailsClosing() { return pravix::Literal<"">(); }
    static pravix::String* LineBreak() { return pravix::Literal<"\n">(); }
    static pravix::String* Separator() { return pravix::Literal<": ">(); }
    static pravix::String* SecondSeparator() { return pravix::Literal<"   ">(); }
    static pravix::String* NextLevelOpening() { return pravix::Literal<"\n\n">(); }
    static pravix::String* NextLevelCostOpening() { return pravix::Literal<"\n">(); }
    static pravix::String* PageSeparator() { return pravix::Literal<" / ">(); }
    static pravix::String* SelectionKey() { return pravix::Literal<"upgradeSelection">(); }
    static pravix::String* PurchaseSound() { return pravix::Literal<"Purchase">(); }
    static pravix::String* DeselectMessage() { return pravix::Literal<"OnDeselected">(); }
    static pravix::String* OwnPanelName() { return pravix::Literal<"Upgrades">(); }
    static pravix::String* BackPanelName() { return pravix::Literal<"Management">(); }
    // Owned nodes of these names report achievements 25 and 26; buying one of the third, 25 or 26.
    static pravix::String* FirstFragment() { return pravix::Literal<"Lantern">(); }
    static pravix::String* SecondFragment() { return pravix::Literal<"Bastion">(); }
    static pravix::String* ThirdFragment() { return pravix::Literal<"Forge">(); }

    PRAVIX_MESSAGE(void, Start);
    void FillPage();
    void ShowDetails(int32_t slot);
    void ResetSlotColours(int32_t keep);
    void Buy();
    void TurnPage(int32_t delta);
    static void ForgetSelection();
    static void Close();
    // The profile's upgrades that can be bought and are not superseded, in the profile's order.
    static NodeList* OfferedNodes();
    int32_t PageCount();

    PRAVIX_FIELD(pageIndex, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(pageSize, pravix::kFieldPublic, int32_t) = 5;
    PRAVIX_FIELD(selectedSlot, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(slotLabels, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<UILabel>>>);
    PRAVIX_FIELD(slotWidgets, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<KiteWidget>>>);
    PRAVIX_FIELD(ownedMarkers, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<KiteWidget>>>);
    PRAVIX_FIELD(titleLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(detailsLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(pageLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(buyLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(nodes, pravix::kFieldPublic, pravix::Ref<NodeList>);

private:
    TessalyEngine::GameObject* SlotButton(int32_t slot);
    void SetSlotColour(int32_t slot, TessalyEngine::Color colour);
    void ShowBuyButton(bool shown);
    // Selects the node's slot and page: a node not on offer selects nothing.
    void Select(UpgradeNode* node);
    static bool AllOwned();
};
} // namespace Game
