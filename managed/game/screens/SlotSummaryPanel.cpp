#include "managed/game/screens/SlotSummaryPanel.h"

#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/game/content/FlowController.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/screens/CameraPopup.h"
#include "managed/game/screens/dialogue/DialogueBox.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/PanelRegistry.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/PointerPicker.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

GAME_CLASS(SlotSummaryPanel, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using pravix::String;
using TessalyEngine::GameObject;
using TessalyEngine::Object;
namespace SummaryText = SlotSummaryText;

namespace
{
String* Decimal(int32_t value)
{
    return pravix::Int32::ToString(value);
}

String* PanelText(String* key)
{
    return LanguageSettings::Instance()->GetTextOr(key, SummaryText::PanelTextTable(), String::Empty());
}

String* Captioned(String* key, int32_t value)
{
    return String::Concat(String::Concat(PanelText(key), DialogueText::SeparatorText()), Decimal(value));
}

void FillPlaceholder(UILabel* label, int32_t value)
{
    label->SetText(label->GetText()->Replace(SummaryText::SummaryPlaceholder(), Decimal(value)));
}
} // namespace

void SlotSummaryPanel::OnEnable()
{
    m_Closing = false;
    Invoke(SummaryText::SummaryRefreshMethod(), 0.0f);
    PointerPicker::PushFocus(this);
}

void SlotSummaryPanel::OnDisable()
{
    PointerPicker::RemoveFocus(this);
}

void SlotSummaryPanel::Refresh()
{
    FlowController* flow = FlowController::Current();
    const int32_t slot = PlayerProfile::GetCurrentSlot();
    const int32_t number = slot + 1;
    titleLabel->SetText(Captioned(SummaryText::SlotTitleKey(), number));
    FillPlaceholder(targetLabel, (*flow->shownPerStage)[number]);
    FillPlaceholder(goalLabel, PlayerProfile::GetEntryThreshold(number));
    const int32_t reward = (*flow->stageReward)[number];
    switch ((*flow->stageState)[slot])
    {
    case 0:
        amountLabel->SetText(String::Concat(SummaryText::AmountPrefix(), Decimal(reward / 2)));
        noteLabel->SetText(Captioned(SummaryText::RewardNoteKey(),
                                     (*flow->lowerThreshold)[slot] - PlayerProfile::Instance()->GetCounter()));
        break;
    case 1:
        amountLabel->SetText(String::Concat(SummaryText::AmountPrefix(), Decimal(reward)));
        noteLabel->SetText(String::Empty());
        break;
    case 2:
        amountLabel->SetText(String::Concat(SummaryText::AmountPrefix(), Decimal(reward)));
        noteLabel->SetText(PanelText(SummaryText::RewardKindTwoKey()));
        break;
    default:
        break;
    }
}

void SlotSummaryPanel::Update()
{
    if (PointerPicker::GetFocus() != this)
        return;
    PointerPicker::FocusClaimed = true;
    if (HelmInputManager::CurrentDevice()->FaceButton1()->WasPressedThisTick())
        Confirm();
}

void SlotSummaryPanel::Confirm()
{
    if (m_Closing)
        return;
    m_Closing = true;
    GameAudio::Instance()->Play(SummaryText::ConfirmSound(), false, false, false, kConfirmVolume, 1.0f, 0.0f);
    FlowController::Current()->FinishStage();
    GameDataStore* store = GameDataStore::Instance();
    store->SetBool(String::Concat(SummaryText::SlotStartedKeyPrefix(), Decimal(PlayerProfile::GetCurrentSlot())), true);
    store->DeleteKey(GameDataStore::AfterBattlePendingKey());
    store->Save(false);
    StartCoroutine(MakeCloseRoutine().Get());
}

pravix::Routine SlotSummaryPanel::MakeCloseRoutine()
{
    if (PlayerProfile::GetCurrentSlot() >= kFirstPopupSlot)
    {
        pravix::Ref<GameObject> popup = CameraPopup::Spawn();
        // The popup is the player's to close.
        while (Object::IsAlive(popup))
            co_yield nullptr;
    }
    PanelRegistry* registry = PanelRegistry::Instance();
    registry->Hide(SummaryText::NextPanelHidden());
    registry->Show(SummaryText::NextPanelShown());
}
} // namespace Game
