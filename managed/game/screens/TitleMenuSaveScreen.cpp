
#include "Platform/Pravix/Collections.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Collider.h"
#include "managed/engine/Debug.h"
#include "managed/engine/Input.h"
#include "managed/engine/Mathf.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/core/TextArray.h"
#include "managed/game/core/TextJoin.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/screens/EmblemDecoration.h"
#include "managed/game/screens/TitleMenu.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/GameModeSettings.h"
#include "managed/game/services/GameText.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/PointerPicker.h"
#include "managed/game/services/PopupDialog.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/state/PickTarget.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/tween/TweenText.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

// The save-file screen: the title menu's second state.
namespace Game
{
using pravix::String;
using TessalyEngine::Vector3;

namespace
{
constexpr int32_t kPlayButtonCode = 15;
constexpr int32_t kBackButtonCode = 16;
constexpr int32_t kDeleteButtonCode = 17;
constexpr int32_t kPreviousFileCode = 21;
constexpr int32_t kNextFileCode = 22;
constexpr int32_t kShownMembers = 5;
constexpr int32_t kRowFramesPerSecond = 10;

// "<caption><separator><date>"; a date that does not read as the store writes it shows the caption alone.
String* SaveDateText(String* stored)
{
    String* caption = TitleMenu::MenuText(TitleMenuText::DateCaptionKey());
    pravix::DateTime when;
    if (stored == nullptr || !pravix::DateTime::TryParseExact(stored, GameDataStore::DateFormat(), when))
        return caption;
    return JoinTexts({caption, TitleMenuText::LabelSeparator(), when.ToString(TitleMenuText::SaveDateFormat())});
}

String* PlayTimeText(String* shown, int32_t minutes)
{
    if (minutes < 60)
        return String::Concat(shown, TitleMenu::MenuText(TitleMenuText::UnderAnHourKey()));
    if (minutes < 120)
        return JoinTexts({shown, TitleMenuText::OneHourPrefix(), TitleMenu::MenuText(TitleMenuText::OneHourKey())});
    return JoinTexts({shown, pravix::Int32::ToString(minutes / 60), GameText::ValueSeparator(),
                      TitleMenu::MenuText(TitleMenuText::HoursKey())});
}
} // namespace

void TitleMenu::OpenSaveScreen()
{
    mainPanel->SetActive(false);
    ShowSaveScreen();
}

void TitleMenu::ShowPageArrows()
{
    const bool paging = GameDataStore::Instance()->saveFiles->Count() > 1;
    for (int32_t i = 0; i < pageArrows->Length(); i++)
        (*pageArrows)[i]->SetActive(paging);
}

void TitleMenu::ShowSaveScreen()
{
    savePanel->SetActive(true);
    TweenEngine::StartScale(emblem, Vector3(2, 2, 2), 3.0f);
    EmblemDecorationObject()->SetActive(false);
    TweenEngine::StartRotate(spinnerA, TweenEngine::MakeArgs({TweenText::AxisZ(), pravix::BoxValue(0),
                                                              TweenText::Duration(), pravix::BoxValue(1.0f)}));
    SetSaveButtonsVisible(true);
    ShowPageArrows();
    ShowSaveFile(0.0f);
}

void TitleMenu::SelectSaveFile(float index)
{
    ShowSaveFile(index);
}

void TitleMenu::StepSaveFile(int32_t step)
{
    // Without files there is nothing to page to, and the wrap would divide by zero.
    const int32_t count = GameDataStore::Instance()->saveFiles->Count();
    if (count == 0)
        return;
    ShowSaveFile(static_cast<float>(TessalyEngine::Mathf::RoundToInteger(
        TessalyEngine::Mathf::Wrap(static_cast<float>(selectedSave + step), static_cast<float>(count)))));
}

void TitleMenu::MarkSaveButton(PickTarget* button, bool marked)
{
    KiteSprite* sprite = button->GetComponent<KiteSprite>();
    sprite->SetSpriteName(marked ? TitleMenuText::SelectedSaveButtonSprite() : TitleMenuText::SaveButtonSprite());
    sprite->MakePixelPerfect();
    button->GetComponent<KiteSpriteAnimation>()->SetEnabled(marked);
    button->GetComponent<TessalyEngine::Collider>()->SetEnabled(!marked);
}

bool TitleMenu::ShowSaveFile(float index)
{
    // More files than buttons: the files past the last button are shown without marking one.
    if (selectedSave >= 0 && selectedSave < saveButtons->Count())
        MarkSaveButton((*saveButtons)[selectedSave], false);
    const int32_t i = static_cast<int32_t>(index);
    selectedSave = i;
    GameDataStore* store = GameDataStore::Instance();
    if (!store->LoadByIndex(i))
        return false;
    PlayerProfile* profile = PlayerProfile::Instance();
    profile->Load();
    // The progress counts the loaded file's won entries, not those of the game last played.
    ContentDatabase::LoadCompletedEntries();

    saveNameLabel->SetText(PlayerProfile::GetOwnName());
    saveModeLabel->SetText(MenuText(String::Concat(TitleMenuText::ModeKeyPrefix(),
                                                   store->GetStringOr(GameModeSettings::ModeKey(), String::Empty()))));
    saveProgressLabel->SetText(
        JoinTexts({MenuText(TitleMenuText::SlotCaptionKey()), GameText::ValueSeparator(),
                   pravix::Int32::ToString(store->GetInt(GameDataStore::StageIndexKey())), GameText::PairSeparator(),
                   MenuText(TitleMenuText::ProgressCaptionKey()), GameText::ValueSeparator(),
                   pravix::Int32::ToString(PlayerProfile::GetEntryCountStatic() + 1)}));
    saveDateLabel->SetText(SaveDateText(store->GetStringOr(GameDataStore::LastSaveKey(), nullptr)));
    playTimeLabel->SetText(
        String::Concat(MenuText(TitleMenuText::PlayTimeCaptionKey()), TitleMenuText::LabelSeparator()));
    playTimeLabel->SetText(PlayTimeText(playTimeLabel->GetText(), store->GetIntOr(GameDataStore::PlayTimeKey(), 0)));

    // A roster shorter than the rows leaves the views past its end bound to nobody, hidden.
    const int32_t members = profile->roster->Count() < kShownMembers ? profile->roster->Count() : kShownMembers;
    for (int32_t k = members; k < kShownMembers; k++)
    {
        (*frontRowViews)[k]->Bind(nullptr);
        (*backRowViews)[k]->Bind(nullptr);
    }
    for (int32_t k = 0; k < members; k++)
    {
        TeamMember* member = (*profile->roster)[k].Get();
        SpriteView* front = (*frontRowViews)[k].Get();
        front->Bind(member);
        front->StartCoroutine(
            front->MakeEffectRoutine(TitleMenuText::FrontRowAnimation(), true, kRowFramesPerSecond, true).Get());
        SpriteView* back = (*backRowViews)[k].Get();
        back->Bind(member);
        back->StartCoroutine(
            back->MakeEffectRoutine(TitleMenuText::BackRowAnimation(), false, kRowFramesPerSecond, true).Get());
    }

    if (i >= 0 && i < saveButtons->Count())
        MarkSaveButton((*saveButtons)[i], true);
    // Showing a file only reads it: the defaults the profile's getters store on the way are no change of the
    // player's, and a quit from the title must not write the file again.
    store->isSaved = true;
    LogShownSave();
    return true;
}

// The texts as the labels hold them, so that a run's log shows what the screen drew.
void TitleMenu::LogShownSave()
{
    String* separator = pravix::Literal<" | ">();
    TessalyEngine::Debug::WriteInfo(
        JoinTexts({pravix::Literal<"TitleMenu: the save screen shows ">(), saveNameLabel->GetText(), separator,
                   saveModeLabel->GetText(), separator, saveProgressLabel->GetText(), separator,
                   saveDateLabel->GetText(), separator, playTimeLabel->GetText()}));
}

void TitleMenu::AskDeleteSave()
{
    auto* options = TextArray(
        {MenuText(TitleMenuText::DeleteOptionKey())->ToUpper(), MenuText(TitleMenuText::CancelOptionKey())->ToUpper()});
    PopupDialog::Show(GetGameObject(), MenuText(TitleMenuText::DeleteTitleKey()),
                      String::Concat(TitleMenuText::DeleteBodyPrefix(), MenuText(TitleMenuText::DeleteBodyKey())),
                      options, pravix::Literal<"OnDeleteAnswered">());
}

void TitleMenu::OnDeleteAnswered(int32_t option)
{
    if (option != 0)
        return;
    GameDataStore* store = GameDataStore::Instance();
    store->DeleteCurrentFile();
    SetSaveButtonsVisible(true);
    ShowPageArrows();
    if (store->saveFiles->Count() == 0)
        Start();
    else
        StepSaveFile(1);
}

void TitleMenu::UpdateSaveScreen()
{
    PointerPicker::FocusClaimed = true;
    PointerPicker::MenuSelectionActive = false;
    HelmDevice* device = HelmInputManager::CurrentDevice();
    if (device->ControlByType(kBackButtonCode)->WasPressedThisTick() || TessalyEngine::Input::GetKeyUp(kBackKey))
        Start();
    else if (device->ControlByType(kPlayButtonCode)->WasPressedThisTick())
        StartPlaying();
    else if (device->ControlByType(kDeleteButtonCode)->WasPressedThisTick())
        AskDeleteSave();

    if (device->ControlByType(kNextFileCode)->WasPressedThisTick())
    {
        if (!stickLatched)
        {
            stickLatched = true;
            StepSaveFile(1);
        }
    }
    else if (device->ControlByType(kPreviousFileCode)->WasPressedThisTick())
    {
        if (!stickLatched)
        {
            stickLatched = true;
            StepSaveFile(-1);
        }
    }
    else
        stickLatched = false;

    // Started only when the back row is not already on its animation, so the routines do not pile up, and
    // only on views showing a member.
    for (int32_t k = 0; k < kShownMembers && k < backRowViews->Count(); k++)
    {
        SpriteView* back = (*backRowViews)[k].Get();
        if (!TessalyEngine::Object::IsAlive(back) || !TessalyEngine::Object::IsAlive(back->member.Get()))
            continue;
        const bool playing = back->requestedAnimation.Get() != nullptr &&
                             back->requestedAnimation->Equals(TitleMenuText::BackRowAnimation()) &&
                             TessalyEngine::Object::IsAlive(back->animation.Get()) && back->animation->Running();
        if (!playing)
            back->StartCoroutine(
                back->MakeEffectRoutine(TitleMenuText::BackRowAnimation(), false, kRowFramesPerSecond, true).Get());
    }
}
} // namespace Game
