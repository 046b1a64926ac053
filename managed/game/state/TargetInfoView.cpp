#include "managed/game/state/TargetInfoView.h"

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Collider.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Time.h"
#include "managed/engine/Transform.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/ActorDefinition.h"
#include "managed/game/services/HoverTooltip.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/services/TextTableNames.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/MessageFeed.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/state/UnitEffectBase.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteBase.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

GAME_CLASS(TargetInfoView, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using pravix::String;
using TessalyEngine::GameObject;
using TessalyEngine::Mathf;
using TessalyEngine::Object;

namespace
{
String* Joined(int32_t a, String* separator, int32_t b)
{
    return String::Concat(String::Concat(pravix::Int32::ToString(a), separator), pravix::Int32::ToString(b));
}

String* ValueText(float value)
{
    auto* arguments = pravix::Array<pravix::Ref<pravix::Object>>::New(1);
    (*arguments)[0] = pravix::BoxValue(value);
    return String::Format(TargetInfoView::ValueFormat(), arguments);
}

bool HudUp()
{
    MessageFeed* feed = MessageFeed::Instance();
    return Object::IsAlive(feed) && feed->hudShown;
}

bool PartysPhase()
{
    GameStateHub* hub = GameStateHub::Instance();
    return !hub->inputLocked && !hub->introRunning;
}
} // namespace

bool TargetInfoView::ShowsUnit()
{
    return Object::IsAlive(inspectedUnit) && PartysPhase() && inspectedUnit->GetInfo()->health >= 1;
}

void TargetInfoView::Start()
{
    fadeWidget = GetGameObject()->GetComponent<KiteWidget>();
    fadeWidget->SetAlpha(0);
    iconsByKey = pravix::NewObject<pravix::Dictionary<pravix::Ref<String>, pravix::Ref<GameObject>>>();
    StartCoroutine(MakeIconRoutine());
}

void TargetInfoView::EaseFills(ActionResolver* info, int32_t damage)
{
    const auto maxHealth = static_cast<float>(info->maxHealth);
    previewFill->SetFillAmount(Mathf::ClampUnit(
        Mathf::Interpolate(previewFill->GetFillAmount(), static_cast<float>(info->health - damage) / maxHealth, 0.3f)));
    healthFill->SetFillAmount(Mathf::ClampUnit(
        Mathf::Interpolate(healthFill->GetFillAmount(), static_cast<float>(info->health) / maxHealth, 0.3f)));
    healthLabel->SetText(Joined(info->health, HealthSeparator(), info->maxHealth));
}

void TargetInfoView::ShowHealth(ActionResolver* info)
{
    fadeWidget->SetAlpha(1);
    timer = showTime;
    shown = info;
    EaseFills(info, Mathf::MaxOf(GameStateHub::Instance()->preparedAmount - info->defence, 0));
}

void TargetInfoView::Update()
{
    TessalyEngine::Collider* collider = GetGameObject()->GetComponent<TessalyEngine::Collider>();
    if (timer > colliderThreshold && !collider->GetEnabled())
        collider->SetEnabled(true);
    else if (timer < colliderThreshold && collider->GetEnabled())
        collider->SetEnabled(false);

    if (ShowsUnit() && HudUp())
    {
        ShowHealth(inspectedUnit->GetInfo());
        nameLabel->SetText(inspectedUnit->view->GetDisplayName());
        powerLabel->SetText(Joined(inspectedUnit->attackValue, RangeSeparator(), inspectedUnit->attackValueB));
        TeamMember* member = inspectedUnit->member;
        // A unit without a roster member has no member value to show.
        memberValueLabel->SetText(ValueText(Object::IsAlive(member) ? member->GetRateValue() : 0.0f));
        rateLabel->SetText(ValueText(inspectedUnit->rateA));
        SpriteView* view = inspectedUnit->view;
        portrait->SetEnabled(true);
        // The members share one unit prefab and its plain colour: each shows its actor's picture in its own
        // colour, as in the turn order, so that a person tells them apart.
        if (Object::IsAlive(member) && Object::IsAlive(member->GetPrefabInfo()))
        {
            ActorDefinition* actor = member->GetPrefabInfo();
            portrait->SetColor(member->GetDisplayColor());
            portrait->SetAtlas(actor->atlas);
            portrait->SetSpriteName(String::Concat({MemberPortraitPrefix(), actor->spriteName, PortraitSuffix()}));
        }
        else
        {
            portrait->SetColor(view->plainColour);
            portrait->SetAtlas(view->defaultAtlas);
            String* name = String::IsNullOrEmpty(view->baseName) ? inspectedUnit->GetGameObject()->GetName()
                                                                 : view->baseName.Get();
            portrait->SetSpriteName(String::Concat(String::Concat(PortraitPrefix(), name), PortraitSuffix()));
        }
        portrait->MarkChanged();
        return;
    }
    if (Object::IsAlive(inspectedObject) && PartysPhase() && inspectedObject->health > 0 && HudUp())
    {
        ShowHealth(inspectedObject);
        nameLabel->SetText(inspectedObject->GetGameObject()->GetName());
        powerLabel->SetText(ObjectPowerText());
        memberValueLabel->SetText(ValueFormat());
        rateLabel->SetText(ValueFormat());
        portrait->SetEnabled(false);
        return;
    }
    // No damage is pending on a target no longer shown.
    if (Object::IsAlive(shown))
        EaseFills(shown, 0);
    timer -= TessalyEngine::Time::GetDeltaTime();
    fadeWidget->SetAlpha(Mathf::Interpolate(0, 1, timer));
}

void TargetInfoView::OnHover(bool)
{
    if (timer >= colliderThreshold)
        timer = showTime;
}

pravix::Routine TargetInfoView::MakeIconRoutine()
{
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(0.5f);
    while (!(Object::IsAlive(inspectedUnit) && PartysPhase() && inspectedUnit->GetInfo()->health > 0))
        co_yield nullptr;
    RefreshIcons();
    StartCoroutine(MakeIconRoutine());
}

void TargetInfoView::RefreshIcons()
{
    auto* kept = pravix::NewObject<pravix::List<pravix::Ref<String>>>();
    auto* effects = inspectedUnit->GetGameObject()->CollectComponentsInChildren<UnitEffectBase>();
    for (int32_t i = 0; i < effects->Length(); i++)
    {
        UnitEffectBase* effect = (*effects)[i];
        if (String::IsNullOrEmpty(effect->effectId))
            continue;
        GameObject* icon = nullptr;
        if (!iconsByKey->ContainsKey(effect->effectId))
        {
            icon = pravix::Cast<GameObject>(Object::Instantiate(iconPrefab));
            icon->GetTransform()->SetParent(iconParent->GetTransform());
            icon->GetTransform()->SetLocalScale(TessalyEngine::Vector3(1, 1, 1));
            iconsByKey->Add(effect->effectId, icon);
            KiteSprite* sprite = icon->GetComponent<KiteSprite>();
            sprite->SetSpriteName(effect->GetIconName());
            sprite->SetWidth(6);
            sprite->SetHeight(6);
        }
        else
            icon = iconsByKey->Get(effect->effectId);
        HoverTooltip* hint = icon->GetComponent<HoverTooltip>();
        hint->title = effect->GetName();
        String* turns = pravix::Int32::ToString(effect->turnsLeft);
        hint->description = effect->countsDown
                                ? String::Concat(String::Concat(LanguageSettings::Instance()->GetTextReplaced(
                                                                    TurnsLeftKey(), TextTableNames::General(),
                                                                    TurnsPlaceholder(), turns),
                                                                LineEnd()),
                                                 effect->GetDescription())
                                : effect->GetDescription();
        icon->GetComponentInChildren<UILabel>()->SetText(effect->countsDown ? turns : String::Empty());
        kept->Add(effect->effectId);
    }
    auto* gone = pravix::NewObject<pravix::List<pravix::Ref<String>>>();
    iconsByKey->ForEach(
        [&](const pravix::Ref<String>& key, const pravix::Ref<GameObject>&)
        {
            if (!kept->Contains(key))
                gone->Add(key);
        });
    for (int32_t i = 0; i < gone->Count(); i++)
    {
        Object::Destroy(iconsByKey->Get((*gone)[i]));
        iconsByKey->Remove((*gone)[i]);
    }
    int32_t n = 0;
    iconsByKey->ForEach(
        [&](const pravix::Ref<String>&, const pravix::Ref<GameObject>& icon)
        {
            icon->GetTransform()->SetLocalPosition(
                TessalyEngine::Vector3(static_cast<float>(n % 5 * 8), static_cast<float>(n / 5 * 8), 0));
            n++;
        });
}
} // namespace Game
