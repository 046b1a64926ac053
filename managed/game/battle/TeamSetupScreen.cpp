#include "managed/game/battle/TeamSetupScreen.h"

#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Resources.h"
#include "managed/engine/Time.h"
#include "managed/engine/Transform.h"
#include "managed/game/battle/PlayerNameEntryScreen.h"
#include "managed/game/content/AnalyticsEvents.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/TextArray.h"
#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/HelmDeviceControl.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/services/ActorDefinition.h"
#include "managed/game/services/ColourTables.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/GeneralText.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/PanelRegistry.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/PointerPicker.h"
#include "managed/game/services/PopupDialog.h"
#include "managed/game/services/ProfileKeys.h"
#include "managed/game/services/StageProgress.h"
#include "managed/game/services/StatBlock.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/services/TextTableNames.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/uitoolkit/tweens/KiteTweenBase.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"
#include "managed/game/uitoolkit/widgets/UIInput.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"
#include "managed/game/world/ScreenOverlay.h"

GAME_CLASS(TeamSetupScreen, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using pravix::String;
using TessalyEngine::GameObject;
using TessalyEngine::Object;

namespace
{
// The members stand in the order 4, 2, 0, 1, 3 from one side to the other: the next member to each side.
constexpr int32_t kTowardFirstSide[TeamSetupScreen::kRosterSize] = {1, 3, 0, 3, 2};
constexpr int32_t kTowardSecondSide[TeamSetupScreen::kRosterSize] = {2, 0, 4, 1, 4};
constexpr int32_t kFirstSideControl = 22;
constexpr int32_t kSecondSideControl = 21;

TeamMember* RosterMember(int32_t index)
{
    return (*PlayerProfile::Instance()->roster)[index];
}

String* ClassKey(TeamMember* member)
{
    return member->GetActorName()->ToLower();
}

bool PressedThisTick(HelmDevice* device, int32_t control)
{
    HelmDeviceControl* found = device->ControlByType(control);
    return found != nullptr && found->WasPressedThisTick();
}
} // namespace

pravix::List<TessalyEngine::Color>* TeamSetupScreen::GetPalette()
{
    static pravix::Ref<pravix::List<TessalyEngine::Color>> palette;
    if (palette.Get() == nullptr)
    {
        palette = pravix::NewObject<pravix::List<TessalyEngine::Color>>();
        for (int32_t i = 0; i < ColourTables::kMemberColourCount; i++)
            palette->Add(ColourTables::MemberColour(i));
    }
    return palette;
}

void TeamSetupScreen::SetupMember(int32_t index, String* prefab, String* suffix)
{
    PlayerProfile* profile = PlayerProfile::Instance();
    pravix::Ref<TeamMember> member = RosterMember(index);
    member->SetActor(prefab);
    member->SetName(member->GetPrefabInfo()->GetDefaultName());
    for (const char* prefix : ProfileKeys::kStartingItems)
    {
        GameItem* item = profile->AddItems(String::Concat(pravix::Str(prefix), suffix), 1);
        if (GameItem* replaced = member->Equip(item))
            profile->RemoveItem(replaced);
    }
    String* classKey = member->GetActorName();
    const char* extra = classKey->Equals(pravix::Str(kFirstSpecialClass))    ? kFirstSpecialItem
                        : classKey->Equals(pravix::Str(kSecondSpecialClass)) ? kSecondSpecialItem
                                                                             : nullptr;
    if (extra != nullptr)
        member->Equip(profile->AddItems(pravix::Str(extra), 1));
}

void TeamSetupScreen::Start()
{
    Begin();
}

void TeamSetupScreen::Begin()
{
    const bool special = StageProgress::GetName(0)->Equals(SpecialSlotName());
    SetupMember(0, pravix::Str(ProfileKeys::kStartingActors[0]), special ? SpecialItemSuffix() : NormalItemSuffix());
    for (int32_t i = 1; i < kRosterSize; i++)
        SetupMember(i, pravix::Str(ProfileKeys::kStartingActors[i]), NormalItemSuffix());
    PointerPicker::PushFocus(this);

    classes = pravix::NewObject<pravix::List<pravix::Ref<ActorDefinition>>>();
    TessalyEngine::Resources::ObjectArray* loaded = TessalyEngine::Resources::LoadAll(ClassFolder());
    for (int32_t i = 0; i < loaded->Length(); i++)
    {
        auto* prefab = pravix::Cast<GameObject>((*loaded)[i].Get());
        ActorDefinition* definition = prefab->GetComponent<ActorDefinition>();
        if (definition != nullptr && !definition->hidden)
            classes->Add(definition);
    }

    pravix::List<pravix::Ref<TeamMember>>* roster = PlayerProfile::Instance()->roster;
    for (int32_t i = 0; i < roster->Count(); i++)
    {
        SpriteView* view = (*memberViews)[i];
        view->Bind((*roster)[i]);
        StartCoroutine(view->MakeEffectRoutine(AppearEffect(), true, kEffectFramesPerSecond, true).Get());
    }
    selectedMember = -1;
    SelectMember(0);
    RefreshPalette();
}

TeamMember* TeamSetupScreen::SelectedMember()
{
    return RosterMember(selectedMember);
}

void TeamSetupScreen::SelectMember(int32_t index)
{
    if (index == selectedMember)
        return;
    for (int32_t i = 0; i < kRosterSize; i++)
    {
        GameObject* button = (*memberButtons)[i];
        KiteTweenBase* tween = button->GetComponent<KiteTweenBase>();
        tween->SetEnabled(i == index);
        if (i == index)
            tween->ResetToBeginning();
        else
            button->GetComponent<KiteWidget>()->SetColor(TessalyEngine::Color(1, 1, 1, 0));
    }
    selectedMember = index;
    RefreshPalette();
    pravix::Ref<TeamMember> member = SelectedMember();

    memberAnimation->SetNamePrefix(String::Concat(AnimationPrefix(), ClassKey(member)));
    memberAnimation->SetEnabled(true);
    memberAnimation->Restart(false);
    animationTimer = kAnimationSeconds;

    classLabel->SetText(LanguageSettings::Instance()
                            ->GetTextOr(String::Concat(ClassNameKeyPrefix(), ClassKey(member)),
                                        TextTableNames::General(), String::Empty())
                            ->ToUpper());
    classDescription->SetText(String::Concat(DescriptionPrefix(), member->GetPrefabInfo()->GetDescription()));

    String* prefabName = member->GetPrefabInfo()->GetGameObject()->GetName();
    classIndex = -1;
    for (int32_t i = 0; i < classes->Count() && classIndex < 0; i++)
    {
        if ((*classes)[i]->GetGameObject()->GetName()->Equals(prefabName))
            classIndex = i;
    }
    if (String::IsNullOrEmpty(member->GetName()))
        member->SetName((*classes)[classIndex]->GetDefaultName());

    nameLabel->SetText(member->GetName());
    nameInput->SetValue(member->GetName());
    ShowClassInfo();
}

void TeamSetupScreen::RefreshPalette()
{
    pravix::List<TessalyEngine::Color>* palette = GetPalette();
    const TessalyEngine::Color current = SelectedMember()->colour;
    for (int32_t i = 0; i < palette->Count(); i++)
    {
        KiteSprite* swatch = (*swatches)[i];
        const TessalyEngine::Color colour = (*palette)[i];
        swatch->SetColor(colour);
        swatch->SetSpriteName(TessalyEngine::Color::Equal(colour, current) ? SelectedSwatchSprite() : SwatchSprite());
        swatch->GetTransform()->SetLocalScale(TessalyEngine::Vector3(1, 1, 1));
        swatch->SetWidth(kSwatchSize);
        swatch->SetHeight(kSwatchSize);
    }
}

void TeamSetupScreen::ChooseColour(int32_t index)
{
    const TessalyEngine::Color colour = (*GetPalette())[index];
    TeamMember* member = SelectedMember();
    member->SetColor(colour.r, colour.g, colour.b, colour.a);
    (*memberPortraits)[selectedMember]->SetColor(member->GetDisplayColor());
    (*memberViews)[selectedMember]->SetColor(member->GetDisplayColor());
    RefreshPalette();
}

void TeamSetupScreen::ShowClassInfo()
{
    TweenEngine::StopTweens(infoPanel);
    infoPanel->GetTransform()->SetLocalScale(TessalyEngine::Vector3(1, 1, 1));
    TweenEngine::StartAmountTween(infoPanel, TessalyEngine::Vector3(0.02f, 0.02f, 0), 0.4f);
    ActorDefinition* shown = (*classes)[classIndex];
    infoTitle->SetText(shown->GetTitle());
    String* level = LanguageSettings::Instance()->GetTextReplaced(
        LevelLineKey(), TextTableNames::General(), LevelPlaceholder(), pravix::Int32::ToString(shown->level));
    infoStats->SetText(String::Concat(String::Concat(level, LineSeparator()), shown->stats->Describe()));
    infoDescription->SetText(shown->GetDescription());
    infoIcon->SetAtlas(shown->atlas);
    infoIcon->SetSpriteName(String::Concat(String::Concat(IconPrefix(), shown->spriteName), IconSuffix()));
    infoIcon->MakePixelPerfect();
}

bool TeamSetupScreen::IsClassTaken(int32_t index)
{
    String* name = (*classes)[index]->GetGameObject()->GetName();
    pravix::List<pravix::Ref<TeamMember>>* roster = PlayerProfile::Instance()->roster;
    for (int32_t i = 0; i < roster->Count(); i++)
    {
        if (name->Equals((*roster)[i]->GetActorName()))
            return true;
    }
    return false;
}

void TeamSetupScreen::NextClass()
{
    StepClass(1);
}

void TeamSetupScreen::PreviousClass()
{
    StepClass(-1);
}

void TeamSetupScreen::StepClass(int32_t step)
{
    pravix::Ref<ActorDefinition> old = (*classes)[classIndex];
    const int32_t count = classes->Count();
    int32_t next = classIndex;
    // The selected member's own class is taken, so a full turn comes back to it: every class is taken.
    do
        next = ((next + step) % count + count) % count;
    while (next != classIndex && IsClassTaken(next));
    if (next == classIndex)
        return;
    classIndex = next;

    ActorDefinition* chosen = (*classes)[classIndex];
    TeamMember* member = SelectedMember();
    if (member->GetName()->Equals(old->GetDefaultName()) || String::IsNullOrEmpty(nameInput->GetValue()))
    {
        nameLabel->SetText(chosen->GetDefaultName());
        nameInput->SetValue(chosen->GetDefaultName());
    }
    member->SetActor(chosen->GetGameObject()->GetName());
    StartCoroutine((*memberPortraits)[selectedMember]
                       ->MakeEffectRoutine(ChangeEffect(), true, kEffectFramesPerSecond, true)
                       .Get());
    ShowClassInfo();
}

void TeamSetupScreen::Update()
{
    TeamMember* member = SelectedMember();
    member->SetName(nameInput->GetValue());
    nameLabel->SetText(member->GetName());

    animationTimer -= TessalyEngine::Time::GetDeltaTime();
    if (animationTimer < 0)
    {
        memberAnimation->SetEnabled(true);
        memberAnimation->Restart(false);
        animationTimer = kAnimationSeconds;
    }

    if (PointerPicker::GetFocus() != this)
        return;
    PointerPicker::FocusClaimed = false;
    PointerPicker::MenuSelectionActive = false;
    HelmDevice* device = HelmInputManager::CurrentDevice();
    if (device == nullptr)
        return;
    if (PressedThisTick(device, kFirstSideControl))
        SelectMember(kTowardFirstSide[selectedMember]);
    else if (PressedThisTick(device, kSecondSideControl))
        SelectMember(kTowardSecondSide[selectedMember]);
}

void TeamSetupScreen::Confirm()
{
    pravix::List<pravix::Ref<TeamMember>>* roster = PlayerProfile::Instance()->roster;
    for (int32_t i = 0; i < kRosterSize; i++)
    {
        if (!String::IsNullOrEmpty((*roster)[i]->GetName()))
            continue;
        auto* options = TextArray({GeneralText(OkKey())});
        PopupDialog::Show(GetGameObject(), GeneralText(MissingNameTitleKey()),
                          String::Concat(DialogTextPrefix(), GeneralText(MissingNameTextKey())), options,
                          String::Empty());
        return;
    }
    auto* options = TextArray({GeneralText(YesKey()), GeneralText(NoKey())});
    PopupDialog::Show(GetGameObject(), GeneralText(ConfirmTitleKey()),
                      String::Concat(DialogTextPrefix(), GeneralText(ConfirmTextKey())), options,
                      pravix::Literal<"OnConfirmAnswer">());
}

void TeamSetupScreen::OnConfirmAnswer(int32_t option)
{
    if (option != 0)
        return;
    GameDataStore::Instance()->SetBool(PlayerNameEntryScreen::PendingKey(), false);
    AnalyticsEvents::SendRoster();
    StartCoroutine(FinishRoutine().Get());
}

pravix::Routine TeamSetupScreen::FinishRoutine()
{
    co_yield nullptr;
    auto* prefab = pravix::Cast<GameObject>(TessalyEngine::Resources::Load(OverlayPath()));
    pravix::Ref<GameObject> overlay = ScreenOverlay::Spawn(prefab);
    while (Object::IsAlive(overlay))
        co_yield nullptr;
    if (PanelRegistry* registry = PanelRegistry::Instance())
    {
        registry->HideObject(GetGameObject());
        registry->Show(NextPanel());
    }
}

void TeamSetupScreen::ReleaseFocus()
{
    PointerPicker::RemoveFocus(this);
}
} // namespace Game
