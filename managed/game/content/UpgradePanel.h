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

    static constexpr pravix::TextConstant<"General"> LabelTable{};
    static constexpr pravix::TextConstant<"upgradePrice"> PriceKey{};
    static constexpr pravix::TextConstant<"upgradeRunCost"> RunCostKey{};
    static constexpr pravix::TextConstant<"upgradeNextLevel"> UpgradeKey{};
    static constexpr pravix::TextConstant<"upgradeBuy"> BuyKey{};
    static constexpr pravix::TextConstant<" {0:N0}"> PriceFormat{};
    static constexpr pravix::TextConstant<""> DetailsOpening{};
    static constexpr pravix::TextConstant<""> DetailsClosing{};
    static constexpr pravix::TextConstant<"\n"> LineBreak{};
    static constexpr pravix::TextConstant<": "> Separator{};
    static constexpr pravix::TextConstant<"   "> SecondSeparator{};
    static constexpr pravix::TextConstant<"\n\n"> NextLevelOpening{};
    static constexpr pravix::TextConstant<"\n"> NextLevelCostOpening{};
    static constexpr pravix::TextConstant<" / "> PageSeparator{};
    static constexpr pravix::TextConstant<"upgradeSelection"> SelectionKey{};
    static constexpr pravix::TextConstant<"Purchase"> PurchaseSound{};
    static constexpr pravix::TextConstant<"OnDeselected"> DeselectMessage{};
    static constexpr pravix::TextConstant<"Upgrades"> OwnPanelName{};
    static constexpr pravix::TextConstant<"Management"> BackPanelName{};
    // Owned nodes of these names report achievements 25 and 26; buying one of the third, 25 or 26.
    static constexpr pravix::TextConstant<"Lantern"> FirstFragment{};
    static constexpr pravix::TextConstant<"Bastion"> SecondFragment{};
    static constexpr pravix::TextConstant<"Forge"> ThirdFragment{};

    PRAVIX_MESSAGE(void, Start);
    void FillPage();
    PRAVIX_MESSAGE(void, ShowDetails, int32_t slot);
    void ResetSlotColours(int32_t keep);
    PRAVIX_MESSAGE(void, Buy);
    PRAVIX_MESSAGE(void, TurnPage, int32_t delta);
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
