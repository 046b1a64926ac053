#include "managed/game/content/UpgradePanel.h"

#include <cmath>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Color.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/content/FlowController.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/TextJoin.h"
#include "managed/game/services/AchievementReporter.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/LanguageManager.h"
#include "managed/game/services/PanelRegistry.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/PopupDialog.h"
#include "managed/game/services/UpgradeNode.h"
#include "managed/game/uitoolkit/interaction/KiteButtonColor.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

GAME_CLASS(UpgradePanel, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using pravix::String;
using TessalyEngine::Color;
using TessalyEngine::GameObject;

namespace upgradepaneldetail
{
const Color kSlotWhite(1.0f, 1.0f, 1.0f, 1.0f);
const Color kSlotHighlight(1.0f, 1.0f, 0.8f, 1.0f);

String* LabelText(String* key)
{
    return LanguageManager::Get(key, UpgradePanel::LabelTable());
}

String* Whole(int32_t value)
{
    return pravix::Int32::ToString(value);
}

String* PriceText(int32_t price)
{
    auto* arguments = pravix::Array<pravix::Ref<pravix::Object>>::New(1);
    (*arguments)[0] = pravix::BoxValue(price);
    return String::Format(UpgradePanel::PriceFormat(), arguments);
}

bool SameColour(Color a, Color b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
} // namespace upgradepaneldetail
using namespace upgradepaneldetail;

UpgradePanel::UpgradePanel()
    : slotLabels(pravix::NewObject<pravix::List<pravix::Ref<UILabel>>>()),
      slotWidgets(pravix::NewObject<pravix::List<pravix::Ref<KiteWidget>>>()),
      ownedMarkers(pravix::NewObject<pravix::List<pravix::Ref<KiteWidget>>>()), nodes(pravix::NewObject<NodeList>())
{
}

UpgradePanel::NodeList* UpgradePanel::OfferedNodes()
{
    auto* offered = pravix::NewObject<NodeList>();
    NodeList* all = PlayerProfile::Instance()->upgradeNodes;
    for (int32_t i = 0; i < all->Count(); i++)
    {
        UpgradeNode* node = (*all)[i];
        if (node->CanBuy() && !node->IsSuperseded())
            offered->Add(node);
    }
    return offered;
}

bool UpgradePanel::AllOwned()
{
    NodeList* all = PlayerProfile::Instance()->upgradeNodes;
    for (int32_t i = 0; i < all->Count(); i++)
    {
        if (!(*all)[i]->IsOwned())
            return false;
    }
    return true;
}

int32_t UpgradePanel::PageCount()
{
    return static_cast<int32_t>(std::ceil(static_cast<float>(nodes->Count()) / static_cast<float>(pageSize)));
}

void UpgradePanel::Start()
{
    pageIndex = 0;
    selectedSlot = 0;
    nodes = OfferedNodes();
    FillPage();

    NodeList* all = PlayerProfile::Instance()->upgradeNodes;
    for (int32_t i = 0; i < all->Count(); i++)
    {
        UpgradeNode* node = (*all)[i];
        String* name = node->GetGameObject()->GetName();
        if (!node->IsOwned())
            continue;
        if (name->Contains(FirstFragment()))
            AchievementReporter::Instance()->ReportAchievement25();
        else if (name->Contains(SecondFragment()))
            AchievementReporter::Instance()->ReportAchievement26();
    }
    if (AllOwned())
        AchievementReporter::Instance()->ReportAchievement27();
}

GameObject* UpgradePanel::SlotButton(int32_t slot)
{
    return (*slotLabels)[slot]->GetTransform()->GetParent()->GetGameObject();
}

void UpgradePanel::SetSlotColour(int32_t slot, Color colour)
{
    if (KiteButtonColor* button = SlotButton(slot)->GetComponent<KiteButtonColor>())
        button->SetDefaultColor(colour);
    (*slotWidgets)[slot]->SetColor(colour);
}

void UpgradePanel::ShowBuyButton(bool shown)
{
    buyLabel->GetTransform()->GetParent()->GetGameObject()->SetActive(shown);
}

void UpgradePanel::FillPage()
{
    for (int32_t i = 0; i < pageSize; i++)
    {
        const int32_t d = pageIndex * pageSize + i;
        if (d < nodes->Count())
        {
            UpgradeNode* node = (*nodes)[d];
            SlotButton(i)->SetActive(true);
            (*slotLabels)[i]->SetText(node->GetTitle());
            (*ownedMarkers)[i]->GetGameObject()->SetActive(node->IsOwned());
        }
        else
        {
            selectedSlot = selectedSlot < i - 1 ? selectedSlot : i - 1;
            SlotButton(i)->SetActive(false);
        }
    }
    ShowDetails(selectedSlot);
    pageLabel->SetText(JoinTexts({Whole(pageIndex + 1), PageSeparator(), Whole(PageCount())}));
}

void UpgradePanel::ShowDetails(int32_t slot)
{
    ResetSlotColours(slot);
    selectedSlot = slot;
    const int32_t d = slot + pageIndex * pageSize;
    // Nothing on offer, or a selection that left the offer: no slot, no details, nothing to buy.
    if (slot < 0 || slot >= pageSize || d >= nodes->Count())
    {
        titleLabel->SetText(String::Empty());
        detailsLabel->SetText(String::Empty());
        ShowBuyButton(false);
        return;
    }
    UpgradeNode* node = (*nodes)[d];
    SetSlotColour(slot, kSlotHighlight);
    titleLabel->SetText(node->GetTitle());
    String* details = JoinTexts({DetailsOpening(), node->GetDescription(), DetailsClosing()});
    String* runCost = JoinTexts({LabelText(RunCostKey()), Separator(), Whole(node->runCost)});
    if (!node->IsOwned())
        details = JoinTexts(
            {details, LineBreak(), LabelText(PriceKey()), Separator(), Whole(node->price), SecondSeparator(), runCost});
    else
        details = JoinTexts({details, LineBreak(), runCost});

    UpgradeNode* next = node->nextLevel;
    if (node->IsOwned() && TessalyEngine::Object::IsAlive(next))
    {
        const bool buyable = next->CanBuy();
        ShowBuyButton(buyable);
        if (buyable)
        {
            buyLabel->SetText(String::Concat(LabelText(UpgradeKey()), PriceText(next->price)));
            details = JoinTexts({details, NextLevelOpening(), LabelText(UpgradeKey()), Separator(), next->GetTitle(),
                                 SecondSeparator(), next->GetDescription()});
            details =
                JoinTexts({details, NextLevelCostOpening(), LabelText(PriceKey()), Separator(), Whole(next->price),
                           SecondSeparator(), LabelText(RunCostKey()), Separator(), Whole(next->runCost)});
        }
    }
    else if (node->IsOwned())
    {
        ShowBuyButton(false);
    }
    else
    {
        ShowBuyButton(true);
        buyLabel->SetText(String::Concat(LabelText(BuyKey()), PriceText(node->price)));
    }
    detailsLabel->SetText(details);
    GameDataStore::Instance()->SetString(SelectionKey(), node->GetGameObject()->GetName());
}

void UpgradePanel::ResetSlotColours(int32_t keep)
{
    for (int32_t i = 0; i < slotWidgets->Count(); i++)
    {
        if (i == keep || SameColour((*slotWidgets)[i]->GetColor(), kSlotWhite))
            continue;
        SetSlotColour(i, kSlotWhite);
        SlotButton(i)->SendMessage(DeselectMessage(), TessalyEngine::kDontRequireReceiver);
    }
}

void UpgradePanel::Select(UpgradeNode* node)
{
    const int32_t k = node == nullptr ? -1 : nodes->IndexOf(node);
    selectedSlot = k % pageSize;
    pageIndex = k / pageSize;
    FillPage();
}

void UpgradePanel::Buy()
{
    const int32_t d = selectedSlot + pageIndex * pageSize;
    if (selectedSlot < 0 || d >= nodes->Count())
        return;
    UpgradeNode* node = (*nodes)[d];
    const bool owned = node->IsOwned();
    UpgradeNode* bought = owned ? node->nextLevel.Get() : node;
    if (!TessalyEngine::Object::IsAlive(bought))
        return;
    PlayerProfile* profile = PlayerProfile::Instance();
    if (profile->GetMaskedValue() < bought->price)
    {
        PopupDialog::ShowNotice();
        return;
    }
    bought->SetOwned(true);
    if (!owned)
        GameAudio::Instance()->Play(PurchaseSound(), false, false, false, 0.7f, 1.0f, 0.0f);
    profile->SetMaskedValue(profile->GetMaskedValue() - bought->price);
    FlowController::AddItemCost(bought->price);
    FlowController::AddItemCost(bought->runCost);
    if (owned)
        FlowController::AddItemCost(-node->runCost);
    nodes = OfferedNodes();
    Select(bought->IsSuperseded() ? bought->nextLevel.Get() : bought);
    if (AllOwned())
        AchievementReporter::Instance()->ReportAchievement27();
    if (node->GetGameObject()->GetName()->Contains(ThirdFragment()))
    {
        if (owned)
            AchievementReporter::Instance()->ReportAchievement26();
        else
            AchievementReporter::Instance()->ReportAchievement25();
    }
}

void UpgradePanel::TurnPage(int32_t delta)
{
    // No page to turn to without anything on offer.
    const int32_t pages = PageCount();
    if (pages == 0)
        return;
    const float t = static_cast<float>(pageIndex + delta);
    const float length = static_cast<float>(pages);
    const int32_t page = static_cast<int32_t>(std::lround(t - std::floor(t / length) * length));
    if (page == pageIndex)
        return;
    pageIndex = page;
    ResetSlotColours(-1);
    FillPage();
}

void UpgradePanel::ForgetSelection()
{
    GameDataStore::Instance()->DeleteKey(SelectionKey());
}

void UpgradePanel::Close()
{
    PanelRegistry::Instance()->Hide(OwnPanelName());
    PanelRegistry::Instance()->Show(BackPanelName());
}
} // namespace Game
