#include "managed/game/screens/EpisodeSelectScreen.h"

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/AudioClip.h"
#include "managed/engine/AudioSource.h"
#include "managed/engine/Debug.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Resources.h"
#include "managed/engine/Transform.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/ContentEntry.h"
#include "managed/game/content/FlowController.h"
#include "managed/game/content/MailRecord.h"
#include "managed/game/content/MailStore.h"
#include "managed/game/content/SceneLoader.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/TextArray.h"
#include "managed/game/core/TextJoin.h"
#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/HelmDeviceControl.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/GeneralText.h"
#include "managed/game/services/HoverTooltip.h"
#include "managed/game/services/PanelRegistry.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/PointerPicker.h"
#include "managed/game/services/PopupDialog.h"
#include "managed/game/services/StageProgress.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/services/TextTemplate.h"
#include "managed/game/state/ConditionRule.h"
#include "managed/game/state/ConditionRuleFactory.h"
#include "managed/game/uitoolkit/atlas/KiteAtlas.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

GAME_CLASS(EpisodeSelectScreen, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using pravix::String;
using TessalyEngine::Color;
using TessalyEngine::GameObject;
using TessalyEngine::Mathf;
using TessalyEngine::Object;

namespace
{
void EpisodeSetShown(GameObject* object, bool shown)
{
    if (object != nullptr)
        object->SetActive(shown);
}

int32_t EpisodeWrap(int32_t value, int32_t count)
{
    return count > 0 ? ((value % count) + count) % count : 0;
}
} // namespace

EpisodeSelectScreen::EpisodeSelectScreen() : memberMarkers(pravix::NewObject<pravix::List<pravix::Ref<KiteWidget>>>())
{
}

EpisodeSelectScreen::EntryList* EpisodeSelectScreen::GetEpisodes()
{
    FlowController* flow = FlowController::Current();
    return flow != nullptr ? flow->offers.Get() : nullptr;
}

void EpisodeSelectScreen::SetEpisodes(EntryList* episodes)
{
    if (FlowController* flow = FlowController::Current())
        flow->offers = episodes;
}

bool EpisodeSelectScreen::HasUnread()
{
    // The store is a scene's: found or read afresh here, as the mail room of another scene left none.
    MailStore* store = MailStore::Instance();
    if (store->inbox.Get() == nullptr)
        return false;
    for (int32_t i = 0; i < store->inbox->Count(); i++)
    {
        if (!(*store->inbox)[i]->IsOpened())
            return true;
    }
    return false;
}

void EpisodeSelectScreen::OnEnable()
{
    PointerPicker::PushFocus(this);
    EpisodeSetShown(unreadBadge, HasUnread());
    EntryList* episodes = GetEpisodes();
    if (episodes != nullptr && episodes->Count() > 0)
    {
        ShowEpisode(0);
        return;
    }
    const int32_t stage = StageProgress::GetCurrentIndex();
    TessalyEngine::Debug::WriteError(JoinTexts(
        {NoOfferText(), StageProgress::GetCurrentName(), NoOfferNextText(), StageProgress::GetName(stage + 1)}));
    EpisodeSetShown(previousArrow, false);
    EpisodeSetShown(nextArrow, false);
    Back();
}

void EpisodeSelectScreen::OnDisable()
{
    PointerPicker::RemoveFocus(this);
}

void EpisodeSelectScreen::Step(int32_t delta)
{
    EntryList* episodes = GetEpisodes();
    if (episodes == nullptr || episodes->Count() == 0)
        return;
    ShowEpisode(EpisodeWrap(selectedIndex + delta, episodes->Count()));
}

void EpisodeSelectScreen::ShowEpisode(int32_t index)
{
    EntryList* episodes = GetEpisodes();
    selectedIndex = index;
    ContentEntry* episode = (*episodes)[index];
    const int32_t count = episodes->Count();
    counterLabel->SetText(
        JoinTexts({pravix::Int32::ToString(index + 1), CounterSeparator(), pravix::Int32::ToString(count)}));
    titleLabel->SetText(TextTemplate::ExpandNames(episode->title));
    // The description keeps the rectangle its scene gives it: a fixed 75 x 24 cut every episode's text short.
    descriptionLabel->SetText(TextTemplate::ExpandNames(episode->description));
    // An episode without notes shows no notes caption: a caption with nothing after it tells the player nothing.
    String* reward =
        JoinTexts({GeneralText(RewardCaptionKey()), CaptionSeparator(), pravix::Int32::ToString(episode->rewardValue)});
    String* notes = TextTemplate::ExpandNames(episode->infoText);
    rewardLabel->SetText(
        notes == nullptr || notes->Length() == 0
            ? reward
            : JoinTexts({reward, LineBreak(), GeneralText(InfoCaptionKey()), CaptionSeparator(), notes}));
    ShowMarkers(episode);
    ShowPortrait(episode);
    EpisodeSetShown(specialMarker, episode->special);
    goalGroupIndex = -1;
    ShowNextGoalGroup();
    ShowOpponent(episode);
    EpisodeSetShown(previousArrow, index > 0);
    EpisodeSetShown(nextArrow, index < count - 1);
}

void EpisodeSelectScreen::ShowMarkers(ContentEntry* episode)
{
    if (memberMarkers->Count() == 0)
        return;
    TessalyEngine::Vector3 at = (*memberMarkers)[0]->GetTransform()->GetLocalPosition();
    auto place = [&](KiteWidget* marker)
    {
        marker->GetGameObject()->SetActive(true);
        marker->GetTransform()->SetLocalPosition(at);
        at.x += kMarkerStep;
    };
    auto* roster = PlayerProfile::Instance()->roster.Get();
    for (int32_t position = 0; position < kRosterMarkers && position < memberMarkers->Count(); position++)
    {
        KiteWidget* marker = (*memberMarkers)[position];
        if (episode->excludedMembers->Contains(position) || position >= roster->Count())
        {
            marker->GetGameObject()->SetActive(false);
            continue;
        }
        TeamMember* member = (*roster)[position];
        place(marker);
        marker->SetColor(member->GetDisplayColor());
        if (auto* tip = marker->GetComponent<HoverTooltip>())
            tip->title = JoinTexts({member->GetName(), TooltipSeparator(), member->GetTraitName()});
    }
    const bool extras[] = {episode->pairFlag1, episode->pairFlag2};
    for (int32_t k = 0; k < 2 && kRosterMarkers + k < memberMarkers->Count(); k++)
    {
        KiteWidget* marker = (*memberMarkers)[kRosterMarkers + k];
        if (extras[k])
            place(marker);
        else
            marker->GetGameObject()->SetActive(false);
    }
}

void EpisodeSelectScreen::ShowPortrait(ContentEntry* episode)
{
    if (portraitSprite.Get() == nullptr)
        return;
    String* name = episode->portraitName->Replace(PortraitPart(), PortraitReplacement());
    KiteAtlas* atlas = portraitSprite->GetAtlas();
    if (atlas == nullptr || atlas->FindSprite(name) == nullptr)
        name = FallbackPortrait();
    portraitSprite->SetSpriteName(name);
    portraitSprite->MakePixelPerfect();
}

void EpisodeSelectScreen::ShowOpponent(ContentEntry* episode)
{
    if (opponentSprite.Get() == nullptr)
        return;
    auto* prefab = dynamic_cast<GameObject*>(
        TessalyEngine::Resources::Load(String::Concat(OpponentPrefix(), episode->opponentName)));
    KiteSprite* shown = prefab != nullptr ? prefab->GetComponentInChildren<KiteSprite>(true) : nullptr;
    if (shown == nullptr)
    {
        opponentSprite->GetGameObject()->SetActive(false);
        EpisodeSetShown(silhouetteBadge, false);
        return;
    }
    String* lower = episode->opponentName->ToLowerInvariant();
    opponentSprite->SetAtlas(shown->GetAtlas());
    opponentSprite->SetSpriteName(String::Concat(lower, OpponentSpriteSuffix()));
    opponentSprite->MakePixelPerfect();
    opponentSprite->SetColor(shown->GetColor());
    opponentSprite->GetGameObject()->SetActive(true);
    if (auto* animation = opponentSprite->GetComponent<KiteSpriteAnimation>())
        animation->SetNamePrefix(String::Concat(lower, OpponentAnimationSuffix()));
    EpisodeSetShown(silhouetteBadge, episode->opponentHidden);
    if (episode->opponentHidden)
        opponentSprite->SetColor(Color(0, 0, 0, 1));
}

String* EpisodeSelectScreen::GroupLines(ContentEntry* episode, int32_t group)
{
    auto* lines = pravix::NewObject<pravix::StringBuilder>();
    if (group < 0 || group >= episode->goalLists->Count() || (*episode->goalLists)[group].Get() == nullptr)
        return String::Empty();
    auto* goals = (*episode->goalLists)[group].Get();
    for (int32_t i = 0; i < goals->Count(); i++)
    {
        String* text = (*goals)[i]->GetDescription();
        if (text != nullptr && text->Length() > 0)
            lines->Append(JoinTexts({GoalLinePrefix(), text, LineBreak()}));
    }
    return lines->ToString();
}

void EpisodeSelectScreen::ShowNextGoalGroup()
{
    EntryList* episodes = GetEpisodes();
    ContentEntry* episode = (*episodes)[selectedIndex];
    // The goal count the entry names may be more or fewer than its lists: walk only the lists there are.
    const int32_t groups = Mathf::MinOf(episode->subEntryCount, episode->goalLists->Count());
    int32_t described = 0;
    for (int32_t g = 0; g < groups; g++)
        described += GroupLines(episode, g)->Length() > 0 ? 1 : 0;
    if (described == 0)
    {
        goalLabel->SetText(GeneralText(NoGoalsKey()));
        return;
    }
    for (int32_t tried = 0; tried < groups; tried++)
    {
        goalGroupIndex = EpisodeWrap(goalGroupIndex + 1, groups);
        String* lines = GroupLines(episode, goalGroupIndex);
        if (lines->Length() == 0)
            continue;
        goalLabel->SetText(
            JoinTexts({GoalColour(), GeneralText(GoalCaptionKey()), GoalCaptionGap(), GeneralText(GroupCaptionKey()),
                       GroupOpening(), pravix::Int32::ToString(Mathf::MinOf(goalGroupIndex + 1, described)),
                       GroupSeparator(), pravix::Int32::ToString(described), GroupClosing(), lines}));
        return;
    }
}

void EpisodeSelectScreen::StartEpisode()
{
    if (HasUnread())
    {
        auto* options = TextArray({GeneralText(UnreadOptionKey())});
        PopupDialog::Show(GetGameObject(), GeneralText(UnreadTitleKey()),
                          String::Concat(UnreadColour(), GeneralText(UnreadTextKey())), options, UnreadAnswer());
        return;
    }
    EntryList* episodes = GetEpisodes();
    if (episodes == nullptr || selectedIndex < 0 || selectedIndex >= episodes->Count())
        return;
    GameAudio* audio = GameAudio::Instance();
    audio->StopMusic(4.0f);
    if (TessalyEngine::AudioSource* sound = audio->Play(StartSound(), false, false, false, 0.9f, 1.0f, 0.0f))
    {
        Object::DontDestroyOnLoad(sound->GetGameObject());
        TessalyEngine::AudioClip* clip = sound->GetClip();
        Object::Destroy(sound->GetGameObject(), clip != nullptr ? 1.5f * clip->GetLength() : 0.0f);
    }
    GameDataStore::Instance()->Save(false);
    auto* chosen = pravix::NewObject<ConditionRuleFactory::EntryMap>();
    chosen->Add(0, (*episodes)[selectedIndex].Get());
    ContentDatabase::SetCurrentEntry(ConditionRuleFactory::PrepareEntries(chosen)->Get(0));
    SceneLoader::LoadScene(ContentDatabase::GameScene());
}

void EpisodeSelectScreen::Back()
{
    PanelRegistry* registry = PanelRegistry::Instance();
    if (registry == nullptr)
        return;
    // The stage panel the flow controller opens its management scene with.
    registry->Show(FlowController::StagePanelName());
    registry->HideObject(GetGameObject());
}

void EpisodeSelectScreen::OpenOther()
{
    PanelRegistry* registry = PanelRegistry::Instance();
    if (registry == nullptr)
        return;
    registry->HideOthers();
    registry->Show(OtherPanelName());
}

void EpisodeSelectScreen::Update()
{
    if (PointerPicker::GetFocus() != this)
        return;
    PointerPicker::FocusClaimed = true;
    HelmDevice* device = HelmInputManager::CurrentDevice();
    if (device == nullptr)
        return;
    auto pressed = [device](int32_t type)
    {
        HelmDeviceControl* control = device->ControlByType(type);
        return control != nullptr && control->WasPressedThisTick();
    };
    if (pressed(15))
        StartEpisode();
    else if (pressed(16))
        Back();
    else if (pressed(22))
        Next();
    else if (pressed(21))
        Previous();
}
} // namespace Game
