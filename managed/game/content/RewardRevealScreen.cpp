#include "managed/game/content/RewardRevealScreen.h"

#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Time.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/GameText.h"
#include "managed/game/services/HoverTooltip.h"
#include "managed/game/services/ItemCatalog.h"
#include "managed/game/services/LanguageManager.h"
#include "managed/game/services/MemberItem.h"
#include "managed/game/services/PanelRegistry.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/PointerPicker.h"
#include "managed/game/services/StageProgress.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

GAME_CLASS(RewardRevealScreen, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using pravix::String;
using TessalyEngine::GameObject;

namespace
{
constexpr float kSlotSeconds = 0.25f;
constexpr float kFillSeconds = 1.5f;
constexpr float kPulseSeconds = 0.5f;
} // namespace

RewardRevealScreen::RewardRevealScreen() : itemSlots(pravix::NewObject<pravix::List<pravix::Ref<GameObject>>>()) {}

String* RewardRevealScreen::PointsText(int32_t score, float resultBonus)
{
    const int32_t base = TessalyEngine::Mathf::RoundToInteger(static_cast<float>(score) / (resultBonus + 1.0f));
    const int32_t extra = score - base;
    String* text = pravix::Int32::ToString(base);
    if (extra > 0)
        text = String::Concat(String::Concat(text, PlusText()), pravix::Int32::ToString(extra));
    return text;
}

float RewardRevealScreen::TargetFill(int32_t score, int32_t maximum)
{
    if (score == 0 || maximum == 0)
        return 0.0f;
    return static_cast<float>(score) / static_cast<float>(maximum);
}

void RewardRevealScreen::Start()
{
    PanelRegistry::Instance()->Hide(HiddenPanelName());
    GameAudio::Instance()->PlayMusicTrack(MusicTrack());

    String* header = String::Concat(LanguageManager::GetDefault(SlotWordKey()), GameText::ValueSeparator());
    header = String::Concat(header, pravix::Int32::ToString(PlayerProfile::GetCurrentSlot()));
    header = String::Concat(header, GameText::PairSeparator());
    header = String::Concat(header, LanguageManager::GetDefault(EntryWordKey()));
    header = String::Concat(header, GameText::ValueSeparator());
    headerLabel->SetText(String::Concat(header, pravix::Int32::ToString(PlayerProfile::GetEntryCountStatic())));

    pointsLabel->SetText(
        PointsText(PlayerProfile::GetResultScore(), PlayerProfile::Instance()->GetBonusStats()->extra19));

    StartCoroutine(MakeRevealRoutine());
    PointerPicker::PushFocus(this);
    PointerPicker::FocusClaimed = true;
}

pravix::List<pravix::Ref<GameItem>>* RewardRevealScreen::ReceivedItems(bool& withBonus)
{
    auto* items = pravix::NewObject<pravix::List<pravix::Ref<GameItem>>>();
    ItemCatalog* catalog = ItemCatalog::Instance();
    pravix::List<pravix::Ref<String>>* names = PlayerProfile::GetResultItemNames();
    for (int32_t i = 0; names != nullptr && i < names->Count(); i++)
    {
        if (String::IsNullOrEmpty((*names)[i]))
            continue;
        if (GameItem* item = catalog->GetItem((*names)[i]))
            items->Add(item);
    }
    withBonus = PlayerProfile::GetCurrentSlot() == kBonusSlot &&
                StageProgress::GetName(kBonusSlot)->Equals(BonusSlotName()) &&
                PlayerProfile::GetEntryCountStatic() == 1;
    if (withBonus)
    {
        if (GameItem* bonus = catalog->GetItem(BonusItemName()))
            items->Insert(0, bonus);
        else
            withBonus = false;
    }
    return items;
}

pravix::Routine RewardRevealScreen::MakeRevealRoutine()
{
    continueObject->SetActive(false);
    for (int32_t i = 0; i < itemSlots->Count(); i++)
        (*itemSlots)[i]->SetActive(false);

    bool withBonus = false;
    pravix::Ref<pravix::List<pravix::Ref<GameItem>>> items = ReceivedItems(withBonus);
    // Granted all at once and marked, so a second showing of the same result, or items past the shown
    // slots, neither repeat nor lose a grant.
    const bool grant = !PlayerProfile::AreResultItemsGranted();
    if (grant)
    {
        PlayerProfile* profile = PlayerProfile::Instance();
        for (int32_t i = 0; i < items->Count(); i++)
            profile->AddItems((*items)[i]->GetDisplayName(), 1);
        PlayerProfile::SetResultItemsGranted(true);
    }

    for (int32_t i = 0; i < kSlotCount && i < itemSlots->Count(); i++)
    {
        if (i >= items->Count())
        {
            (*itemSlots)[i]->SetActive(false);
            continue;
        }
        co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(kSlotSeconds);
        ShowSlot((*itemSlots)[i], (*items)[i]);
    }

    if (grant && withBonus)
    {
        PlayerProfile* profile = PlayerProfile::Instance();
        GameItem* bonus = profile->FindItemByName((*items)[0]->GetDisplayName());
        (*profile->roster)[kBonusMember]->Equip(GameItem::AsDerived(bonus));
    }
    continueObject->SetActive(true);
}

void RewardRevealScreen::ShowSlot(GameObject* slot, GameItem* item)
{
    slot->SetActive(true);
    KiteSprite* sprite = slot->GetComponent<KiteSprite>();
    sprite->SetEnabled(true);
    sprite->SetSpriteName(item->iconName);
    sprite->MakePixelPerfect();
    slot->GetComponentInChildren<UILabel>()->SetText(item->GetLocalizedName());
    TweenEngine::StartAmountTween(slot, TessalyEngine::Vector3(0.4f, 0.4f, 0.0f), kPulseSeconds);
    HoverTooltip* info = slot->GetComponent<HoverTooltip>();
    info->title = item->GetLocalizedName();
    info->description = item->BuildDescription();
}

void RewardRevealScreen::Update()
{
    animationTime += TessalyEngine::Time::GetDeltaTime() / kFillSeconds;
    const float target = TargetFill(PlayerProfile::GetResultScore(), PlayerProfile::GetResultScoreMax());
    fillBar->SetFillAmount(target * (animationTime < 1.0f ? animationTime : 1.0f));

    if (PointerPicker::ConfirmedWhileFocused(this) && continueObject->GetActiveSelf())
        Leave();
}

void RewardRevealScreen::OnContinueButton()
{
    if (PointerPicker::GetFocus() == this && continueObject->GetActiveSelf())
        Leave();
}

void RewardRevealScreen::Leave()
{
    // Left once: the focus goes with the panel, so a second press while it fades out shows nothing again.
    PointerPicker::RemoveFocus(this);
    GameAudio::Instance()->Play(ConfirmSound(), false, false, false, 0.7f, 1.0f, 0.0f);
    PanelRegistry::Instance()->Hide(OwnPanelName());
    PanelRegistry::Instance()->Show(NextPanelName());
}
} // namespace Game
