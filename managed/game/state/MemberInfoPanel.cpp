#include "managed/game/state/MemberInfoPanel.h"

#include <cmath>

#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Time.h"
#include "managed/game/content/FlowController.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/TextJoin.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/ActorDefinition.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/GeneralText.h"
#include "managed/game/services/HoverTooltip.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/PanelRegistry.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/ScreenInfo.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/services/TextTableNames.h"
#include "managed/game/services/TraitDefinition.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/uitoolkit/tweens/KiteTweenAlpha.h"
#include "managed/game/uitoolkit/tweens/KiteTweenBase.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

GAME_CLASS(MemberInfoPanel, TessalyEngine::PravixBehaviour)
{
    c.StaticField("shownMember", &Game::MemberInfoPanel::shownMember);
    c.StaticField("shownIndex", &Game::MemberInfoPanel::shownIndex);
    c.StaticField("selectedSlot", &Game::MemberInfoPanel::selectedSlot);
    c.StaticField("extraPageShown", &Game::MemberInfoPanel::extraPageShown);
    c.StaticField("instance", &Game::MemberInfoPanel::instance);
}

namespace Game
{
using pravix::String;
using TessalyEngine::Color;
using TessalyEngine::GameObject;
using TessalyEngine::Mathf;
using TessalyEngine::Object;
using TessalyEngine::Transform;
using TessalyEngine::Vector3;

namespace
{
String* MemberPercent(float rate)
{
    return String::Concat(pravix::Single::ToString(rate * 100.0f, nullptr), MemberInfoPanel::PercentSuffix());
}

int32_t MemberCurrentStage()
{
    return PlayerProfile::GetCurrentSlot();
}
} // namespace

MemberInfoPanel::MemberInfoPanel()
    : views(pravix::NewObject<ViewList>()), viewsB(pravix::NewObject<ViewList>()),
      tabs(pravix::NewObject<ObjectList>()), tierRows(pravix::NewObject<TransformList>()),
      icons(pravix::NewObject<ObjectList>()), selectedName(String::Empty()),
      tierMarkers(pravix::NewObject<ObjectList>())
{
}

void MemberInfoPanel::SetShown(GameObject* object, bool shown)
{
    if (object != nullptr)
        object->SetActive(shown);
}

void MemberInfoPanel::ShowStatsPage()
{
    SetShown(statsPage, true);
    SetShown(actionsPage, false);
    SetShown(extraPage, false);
}

void MemberInfoPanel::ShowExtraPage()
{
    SetShown(statsPage, false);
    SetShown(actionsPage, false);
    SetShown(extraPage, true);
}

void MemberInfoPanel::Start()
{
    instance = this;
    PanelRegistry* registry = PanelRegistry::Instance();
    pravix::Ref<GameObject> statsPanel;
    const bool statsShown = registry != nullptr && registry->panels.Get() != nullptr &&
                            registry->panels->TryGetValue(StatsPanelName(), statsPanel) &&
                            Object::IsAlive(statsPanel.Get()) && statsPanel->GetActiveSelf();
    if (statsShown)
        ShowStatsPage();
    else
        ShowExtraPage();
    extraPageShown = !statsShown;
    auto* roster = PlayerProfile::Instance()->roster.Get();
    for (int32_t i = 0; i < views->Count(); i++)
    {
        SpriteView* view = (*views)[i];
        view->Bind((*roster)[i]);
        view->altLook = false;
        view->StartCoroutine(view->MakeEffectRoutine(PlainLookEffect(), true, 10, true));
    }
    for (int32_t i = 0; i < viewsB->Count(); i++)
    {
        SpriteView* view = (*viewsB)[i];
        view->Bind((*roster)[i]);
        view->altLook = true;
        view->StartCoroutine(view->MakeEffectRoutine(AlternateLookEffect(), true, 10, true));
    }
    shownIndex = kNoMember;
    ShowMember(0);
    for (int32_t row = MemberCurrentStage(); row < kTierCount && row < tierRows->Count(); row++)
    {
        Transform* rowTransform = (*tierRows)[row];
        if (lockTemplate.Get() != nullptr)
        {
            auto* lock = static_cast<GameObject*>(Object::Instantiate(lockTemplate));
            lock->GetTransform()->SetParent(rowTransform->GetParent());
            lock->GetTransform()->SetPosition(rowTransform->GetPosition());
            lock->GetTransform()->SetLocalScale(Vector3(1, 1, 1));
        }
        if (row < tierMarkers->Count())
            Object::Destroy((*tierMarkers)[row]);
    }
}

void MemberInfoPanel::LayOutTabs(int32_t index)
{
    if (ScreenInfo::GetFormClass() == 0)
    {
        if (tabMarker.Get() == nullptr)
            return;
        Vector3 at = tabMarker->GetLocalPosition();
        at.y = -30.0f * static_cast<float>(index) + 10.0f;
        tabMarker->SetLocalPosition(at);
        return;
    }
    for (int32_t t = 0; t < tabs->Count(); t++)
    {
        GameObject* tab = (*tabs)[t];
        if (auto* tween = tab->GetComponent<KiteTweenBase>())
        {
            tween->SetEnabled(t == index);
            if (t == index)
                tween->ResetToBeginning();
        }
        if (t != index)
        {
            if (auto* sprite = tab->GetComponent<KiteSprite>())
                sprite->SetColor(Color(1, 1, 1, 0));
        }
    }
}

void MemberInfoPanel::ShowMember(int32_t index)
{
    const int32_t shown = FlowController::FinalStageSwitch ? 1 : index;
    if (shown == shownIndex)
        return;
    shownIndex = shown;
    LayOutTabs(shown);
    TeamMember* member = (*PlayerProfile::Instance()->roster)[shown];
    shownMember = member;
    ShowStats(member);
    RestartFigures();
    ShowActor(member);
    if (actionsPage.Get() != nullptr && actionsPage->GetActiveSelf())
        ShowActions(shown);
    if (extraPage.Get() != nullptr && extraPage->GetActiveSelf())
        extraPage->SendMessage(ExtraPageMessage(), nullptr, TessalyEngine::kDontRequireReceiver);
}

void MemberInfoPanel::ShowStats(TeamMember* member)
{
    String* name =
        JoinTexts({member->GetName(), NameSeparator(),
                   GeneralText(String::Concat(TraitTitlePrefix(), member->GetTraitName()->ToLowerInvariant()))});
    nameLabel->SetText(name);
    nameLabelB->SetText(name);
    traitLabel->SetText(String::Concat(TraitPrefix(), member->trait->GetFullDescription()));
    attackLabel->SetText(JoinTexts({pravix::Int32::ToString(member->GetAttackValue()), RangeSeparator(),
                                    pravix::Int32::ToString(member->GetAttackValueB())}));
    maxValueLabel->SetText(pravix::Int32::ToString(member->GetMaxValue()));
    chargeLabel->SetText(pravix::Int32::ToString(member->GetScaledStat()));
    moveLabel->SetText(pravix::Int32::ToString(member->GetMoveRange()));
    rateLabel->SetText(MemberPercent(member->GetRateValue()));
    rateALabel->SetText(MemberPercent(member->GetRateA()));
    rateBLabel->SetText(MemberPercent(member->GetRateB()));
}

void MemberInfoPanel::RestartFigures()
{
    TeamMember* member = shownMember;
    for (KiteSpriteAnimation* figure : {bodyAnimation.Get(), bodyAnimationB.Get()})
    {
        if (figure == nullptr)
            continue;
        if (member != nullptr)
            figure->SetNamePrefix(String::Concat(FigurePrefix(), member->GetTraitName()->ToLowerInvariant()));
        figure->SetEnabled(true);
        figure->Restart(false);
    }
    animationTimer = kAnimationSeconds;
}

void MemberInfoPanel::ShowActor(TeamMember* member)
{
    ActorDefinition* actor = member->GetPrefabInfo();
    actorTitleLabel->SetText(actor->GetTitle());
    actorDescriptionLabel->SetText(actor->GetDescription());
    String* level = LanguageSettings::Instance()->GetTextReplaced(
        ActorLevelKey(), TextTableNames::General(), LevelPlaceholder(), pravix::Int32::ToString(actor->level));
    actorInfoLabel->SetText(JoinTexts({level, ActorInfoSeparator(), actor->stats->Describe()}));
    if (portrait.Get() != nullptr)
    {
        portrait->SetAtlas(actor->atlas);
        portrait->SetSpriteName(JoinTexts({PortraitPrefix(), actor->spriteName, PortraitSuffix()}));
        portrait->MakePixelPerfect();
    }
}

bool MemberInfoPanel::IsShownAction(ActionScriptBase* action)
{
    return !action->GetGameObject()->GetName()->StartsWith(TeamMember::ActionKeyJoiner()) && action->unlockLevel > 0 &&
           action->unlockLevel <= kTierCount;
}

int32_t MemberInfoPanel::RoundsFor(int32_t scaledValue, int32_t chargePerRound)
{
    if (chargePerRound == 0)
        return 0;
    return static_cast<int32_t>(std::ceil(static_cast<double>(scaledValue) / chargePerRound));
}

void MemberInfoPanel::ShowActions(int32_t index)
{
    for (int32_t i = 0; i < icons->Count(); i++)
    {
        GameObject* icon = (*icons)[i];
        if (selectionFrame.Get() != nullptr)
            icon->GetTransform()->SetParent(selectionFrame->GetParent());
        Object::Destroy(icon);
    }
    icons->Clear();
    TeamMember* member = (*PlayerProfile::Instance()->roster)[index];
    const int32_t stage = MemberCurrentStage();
    String* firstTierOne = nullptr;
    for (int32_t a = 0; a < member->actions->Count(); a++)
    {
        ActionScriptBase* action = (*member->actions)[a];
        if (!IsShownAction(action))
            continue;
        String* name = action->GetGameObject()->GetName();
        auto* icon = static_cast<GameObject*>(Object::Instantiate(iconTemplate));
        icon->SetName(name);
        if (auto* tip = icon->GetComponent<HoverTooltip>())
            tip->title = action->GetLocalizedName();
        const int32_t row = Mathf::ClampRange(action->unlockLevel - 1, 0, tierRows->Count() - 1);
        icon->GetTransform()->SetParent((*tierRows)[row]);
        if (auto* sprite = icon->GetComponentInChildren<KiteSprite>(true))
        {
            sprite->SetSpriteName(action->iconName);
            sprite->MakePixelPerfect();
            sprite->SetColor(stage < action->unlockLevel ? Color(0.5f, 0.5f, 0.5f, 1) : Color(1, 1, 1, 1));
        }
        icon->GetTransform()->SetLocalScale(Vector3(1, 1, 1));
        icon->GetTransform()->SetLocalPosition(Vector3(0, 0, 0));
        icons->Add(icon);
        if (firstTierOne == nullptr && action->unlockLevel == 1)
            firstTierOne = name;
    }
    LayOutRows();
    PlaceTierMarkers(member);
    if (firstTierOne != nullptr)
        SelectAction(firstTierOne, true);
}

void MemberInfoPanel::LayOutRows()
{
    for (int32_t k = 0; k < tierRows->Count(); k++)
    {
        Transform* row = (*tierRows)[k];
        int32_t shown = 0;
        for (int32_t i = 0; i < icons->Count(); i++)
            shown += (*icons)[i]->GetTransform()->GetParent() == row ? 1 : 0;
        if (shown == 2 && row->GetChildCount() >= 2)
        {
            row->GetChild(0)->SetLocalPosition(Vector3(0, 9, 0));
            row->GetChild(1)->SetLocalPosition(Vector3(0, -9, 0));
        }
        else if (shown == 3 && row->GetChildCount() >= 3)
        {
            row->GetChild(0)->SetLocalPosition(Vector3(0, 17, 0));
            row->GetChild(2)->SetLocalPosition(Vector3(0, -17, 0));
        }
    }
}

ActionScriptBase* MemberInfoPanel::EnabledShownAction(int32_t tier)
{
    TeamMember* member = shownMember;
    for (int32_t a = 0; member != nullptr && a < member->actions->Count(); a++)
    {
        ActionScriptBase* action = (*member->actions)[a];
        if (action->unlockLevel == tier && action->equipped && IsShownAction(action))
            return action;
    }
    return nullptr;
}

void MemberInfoPanel::PlaceTierMarkers(TeamMember* member)
{
    const int32_t stage = Mathf::MinOf(MemberCurrentStage(), kTierCount);
    for (int32_t t = 1; t <= stage && t - 1 < tierMarkers->Count(); t++)
    {
        GameObject* marker = (*tierMarkers)[t - 1];
        if (!Object::IsAlive(marker))
            continue;
        ActionScriptBase* chosen = nullptr;
        for (int32_t a = 0; a < member->actions->Count() && chosen == nullptr; a++)
        {
            ActionScriptBase* action = (*member->actions)[a];
            if (action->unlockLevel == t && action->equipped && IsShownAction(action))
                chosen = action;
        }
        GameObject* icon = chosen != nullptr ? FindIcon(chosen->GetGameObject()->GetName()) : nullptr;
        if (icon != nullptr)
            marker->GetTransform()->SetPosition(icon->GetTransform()->GetPosition());
        marker->SetActive(icon != nullptr);
    }
}

GameObject* MemberInfoPanel::FindIcon(String* name)
{
    for (int32_t i = 0; i < icons->Count(); i++)
    {
        if (*(*icons)[i]->GetName() == *name)
            return (*icons)[i];
    }
    return nullptr;
}

ActionScriptBase* MemberInfoPanel::FindAction(String* name)
{
    TeamMember* member = shownMember;
    for (int32_t a = 0; member != nullptr && a < member->actions->Count(); a++)
    {
        if (*(*member->actions)[a]->GetGameObject()->GetName() == *name)
            return (*member->actions)[a];
    }
    return nullptr;
}

void MemberInfoPanel::MoveFrameTo(GameObject* icon)
{
    if (selectionFrame.Get() == nullptr)
        return;
    Transform* old = selectionFrame;
    auto* copy = static_cast<GameObject*>(Object::Instantiate(old->GetGameObject()));
    copy->GetTransform()->SetParent(old->GetParent());
    copy->GetTransform()->SetLocalScale(Vector3(1, 1, 1));
    copy->GetTransform()->SetPosition(old->GetPosition());
    if (auto* widget = old->GetComponentInChildren<KiteWidget>(true))
    {
        KiteTweenAlpha* fade = KiteTweenAlpha::StartOn(widget->GetGameObject(), 0.25f, 0.0f);
        fade->from = 1.0f;
    }
    Object::Destroy(old->GetGameObject(), 0.3f);
    selectionFrame = copy->GetTransform();
    if (icon != nullptr)
        selectionFrame->SetPosition(icon->GetTransform()->GetPosition());
}

void MemberInfoPanel::SelectAction(String* name, bool force)
{
    if (name == nullptr || (!force && *name == *selectedName))
        return;
    ActionScriptBase* action = FindAction(name);
    if (action == nullptr)
        return;
    GameObject* icon = FindIcon(name);
    MoveFrameTo(icon);
    actionNameLabel->SetText(action->GetLocalizedName());
    actionDescriptionLabel->SetText(action->GetLocalizedDescription());
    if (actionIcon.Get() != nullptr)
    {
        actionIcon->SetSpriteName(action->iconName);
        actionIcon->MakePixelPerfect();
    }
    LanguageSettings* language = LanguageSettings::Instance();
    if (action->actionKind == 1)
        actionValueLabel->SetText(GeneralText(PassiveKey()));
    else
    {
        const int32_t value = action->GetScaledValue();
        const int32_t rounds = RoundsFor(value, shownMember->GetScaledStat());
        actionValueLabel->SetText(
            rounds <= 0 ? GeneralText(NoRoundsKey())
                        : language->GetPluralText(RoundsKey(), TextTableNames::General(), RoundsPlaceholder(), rounds)
                              ->Replace(ValuePlaceholder(), pravix::Int32::ToString(value)));
    }
    selectedName = name;
    const bool unlocked = MemberCurrentStage() >= action->unlockLevel;
    if (unlocked && action->equipped)
    {
        statusLabel->GetGameObject()->SetActive(true);
        statusLabel->SetText(GeneralText(ChosenKey()));
        SetShown(equipButton, false);
    }
    else if (unlocked)
    {
        statusLabel->GetGameObject()->SetActive(false);
        SetShown(equipButton, true);
    }
    else
    {
        statusLabel->GetGameObject()->SetActive(true);
        statusLabel->SetText(language->GetTextReplaced(LockedKey(), TextTableNames::General(), TierPlaceholder(),
                                                       pravix::Int32::ToString(action->unlockLevel)));
        SetShown(equipButton, false);
    }
    const int32_t row = action->unlockLevel - 1;
    if (selectionMarker.Get() != nullptr && row >= 0 && row < tierRows->Count())
        selectionMarker->SetPosition((*tierRows)[row]->GetPosition());
    selectedIcon = icon;
}

void MemberInfoPanel::OnTierClicked(int32_t tier)
{
    if (ActionScriptBase* action = EnabledShownAction(tier))
        SelectAction(action->GetGameObject()->GetName(), false);
}

void MemberInfoPanel::OnEquipClicked()
{
    ActionScriptBase* action = FindAction(selectedName);
    if (action == nullptr || action->equipped || MemberCurrentStage() < action->unlockLevel)
        return;
    GameObject* icon = FindIcon(selectedName);
    GameAudio::Instance()->Play(ChooseSound(), false, false, false, 0.7f, 1.0f, 0.0f);
    shownMember->SelectAction(selectedName);
    const int32_t row = action->unlockLevel - 1;
    if (row >= 0 && row < tierMarkers->Count() && Object::IsAlive((*tierMarkers)[row].Get()))
    {
        GameObject* marker = (*tierMarkers)[row];
        marker->SetActive(true);
        if (icon != nullptr)
            marker->GetTransform()->SetPosition(icon->GetTransform()->GetPosition());
        if (auto* sprite = marker->GetComponentInChildren<KiteSprite>(true))
        {
            sprite->SetSpriteName(TierMarkerSprite());
            sprite->MakePixelPerfect();
        }
        if (auto* animation = marker->GetComponentInChildren<KiteSpriteAnimation>(true))
            animation->Restart(false);
    }
    statusLabel->GetGameObject()->SetActive(true);
    statusLabel->SetText(GeneralText(ChosenKey()));
    TweenEngine::StartAmountTween(statusLabel->GetGameObject(), Vector3(1.1f, 1.1f, 1.1f), 0.5f);
    SetShown(equipButton, false);
}

void MemberInfoPanel::OnActionsPageClicked()
{
    SetShown(statsPage, false);
    SetShown(actionsPage, true);
    SetShown(extraPage, false);
    ShowActions(shownIndex);
}

void MemberInfoPanel::OnCloseClicked()
{
    PanelRegistry* registry = PanelRegistry::Instance();
    if (registry == nullptr)
        return;
    registry->Hide(StatsPanelName());
    registry->Show(BackPanelName());
}

void MemberInfoPanel::Update()
{
    animationTimer -= TessalyEngine::Time::GetDeltaTime();
    if (animationTimer < 0)
        RestartFigures();
}
} // namespace Game
