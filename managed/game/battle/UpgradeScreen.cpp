#include "managed/game/battle/UpgradeScreen.h"

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Resources.h"
#include "managed/game/battle/UpgradeEntry.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/TextArray.h"
#include "managed/game/services/MessageButton.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/PopupDialog.h"
#include "managed/game/uitoolkit/interaction/KiteButtonColor.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"
#include "managed/game/world/SlotView.h"

GAME_CLASS(UpgradeScreen, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using pravix::String;
using TessalyEngine::Color;
using TessalyEngine::GameObject;

UpgradeScreen::UpgradeScreen()
    : slotWidgets(pravix::NewObject<pravix::List<pravix::Ref<KiteWidget>>>()),
      nameLabels(pravix::NewObject<pravix::List<pravix::Ref<UILabel>>>()),
      levelLabels(pravix::NewObject<pravix::List<pravix::Ref<UILabel>>>()),
      entries(pravix::NewObject<pravix::List<pravix::Ref<UpgradeEntry>>>())
{
}

String* UpgradeScreen::LevelText(int32_t level, int32_t maximum)
{
    return String::Concat(String::Concat(pravix::Int32::ToString(level), pravix::Literal<"/">()),
                          pravix::Int32::ToString(maximum));
}

Color UpgradeScreen::LevelColor(int32_t level, int32_t maximum)
{
    if (level == maximum)
        return kCompleteColor;
    return level != 0 ? kStartedColor : kUntouchedColor;
}

void UpgradeScreen::PaintSlot(int32_t index, Color color)
{
    KiteWidget* widget = (*slotWidgets)[index];
    widget->SetColor(color);
    widget->GetComponent<KiteButtonColor>()->SetDefaultColor(color);
    widget->GetGameObject()->SendMessage(SlotView::SlotRefreshMessage(), TessalyEngine::kDontRequireReceiver);
}

void UpgradeScreen::ShowLevel(int32_t index)
{
    UpgradeEntry* entry = (*entries)[index];
    const int32_t level = entry->GetLevel();
    const int32_t maximum = entry->GetMaxLevel();
    UILabel* label = (*levelLabels)[index];
    label->SetText(LevelText(level, maximum));
    label->SetColor(LevelColor(level, maximum));
}

void UpgradeScreen::Fill()
{
    auto* upgrades = pravix::NewObject<pravix::List<pravix::Ref<UpgradeEntry>>>();
    auto* loaded = TessalyEngine::Resources::LoadAll(UpgradeFolder());
    for (int32_t i = 0; i < loaded->Length(); i++)
        upgrades->Add(pravix::Cast<GameObject>(loaded->Data()[i].Get())->GetComponent<UpgradeEntry>());
    ShowEntries(upgrades);
}

void UpgradeScreen::ShowEntries(pravix::List<pravix::Ref<UpgradeEntry>>* upgrades)
{
    entries = upgrades;
    lockedHint->SetActive(false);
    for (int32_t i = 0; i < entries->Count(); i++)
    {
        UpgradeEntry* entry = (*entries)[i];
        GameObject* slot = (*slotWidgets)[i]->GetGameObject();
        const bool offered = entry->IsRequiredUnlocked();
        slot->SetActive(offered);
        slot->GetComponent<MessageButton>()->intArgument = i;
        (*nameLabels)[i]->SetText(entry->GetTitle());
        ShowLevel(i);
        PaintSlot(i, Color(1, 1, 1, 1));
        if (!offered)
            lockedHint->SetActive(true);
    }
    selectedIndex = kNoSelection;
    detailName->GetGameObject()->SetActive(false);
}

void UpgradeScreen::Select(int32_t index)
{
    if (selectedIndex != kNoSelection && selectedIndex != index)
        PaintSlot(selectedIndex, Color(1, 1, 1, 1));
    selectedIndex = index;
    PaintSlot(index, kSelectedColor);
    UpgradeEntry* entry = (*entries)[index];
    detailName->GetGameObject()->SetActive(true);
    detailName->SetText(entry->GetTitle());
    detailDescription->SetText(entry->GetDescription());
    const int32_t cost = entry->GetCost();
    pricePanel->SetActive(cost != 0);
    if (cost != 0)
        priceLabel->SetText(pravix::Int32::ToString(cost));
    ShowLevel(index);
}

void UpgradeScreen::Buy()
{
    if (selectedIndex == kNoSelection)
        return;
    UpgradeEntry* entry = (*entries)[selectedIndex];
    const int32_t cost = entry->GetCost();
    PlayerProfile* profile = PlayerProfile::Instance();
    if (profile->GetMaskedValue() < cost)
    {
        auto* options = TextArray({OkOption()});
        PopupDialog::Show(GetGameObject(), ShortTitle(), ShortText(), options, String::Empty());
        return;
    }
    entry->SetLevel(entry->GetMaxLevel());
    profile->SetMaskedValue(profile->GetMaskedValue() - cost);
    Select(selectedIndex);
}
} // namespace Game
