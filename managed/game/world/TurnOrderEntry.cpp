#include "managed/game/world/TurnOrderEntry.h"

#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Color.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/ActorDefinition.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/services/TextTemplate.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

GAME_CLASS(TurnOrderEntry, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using pravix::String;
using TessalyEngine::Color;
using TessalyEngine::Object;
using TessalyEngine::Vector3;

namespace
{
String* Joined(String* a, String* b, String* c)
{
    return String::Concat(String::Concat(a, b), c);
}

void PlaySound(String* name)
{
    GameAudio::Instance()->Play(name, false, false, false, TurnOrderEntry::kSoundVolume, 1.0f, 0.0f);
}

constexpr Vector3 kActiveIconRow{27, 0.5f, 0};
constexpr Vector3 kIconRowPosition{25, 0.5f, 0};
constexpr float kBadgeScale = 0.75f;
constexpr float kIndicatorShade = 0.8f;
} // namespace

TurnOrderEntry::TurnOrderEntry()
    : icons(pravix::NewObject<pravix::Dictionary<pravix::Ref<String>, pravix::Ref<TessalyEngine::GameObject>>>())
{
}

String* TurnOrderEntry::HealthText(int32_t health, int32_t maxHealth)
{
    const int32_t percent = maxHealth == 0 ? 0 : health * 100 / maxHealth;
    return Joined(pravix::Int32::ToString(percent), HealthLabelSeparator(), pravix::Int32::ToString(health));
}

void TurnOrderEntry::Bind(GridUnit* shown)
{
    unit = shown;
    member = shown->member;
    SpriteView* view = shown->view;
    if (!Object::IsAlive(member))
    {
        String* key = String::Concat(UnitNamePrefix(), pravix::Int32::ToString(shown->contentIndex));
        nameLabel->SetText(
            TextTemplate::ExpandNames(LanguageSettings::Instance()->GetTextOr(key, UnitNameTable(), String::Empty())));
        nameLabel->SetColor(view->plainColour);
        portrait->SetColor(view->plainColour);
        portrait->SetAtlas(view->defaultAtlas);
        String* name = String::IsNullOrEmpty(view->baseName) ? shown->GetGameObject()->GetName() : view->baseName.Get();
        portrait->SetSpriteName(Joined(PortraitPrefix(), name, PortraitSuffix()));
        portrait->MakePixelPerfect();
        kindBadge->GetGameObject()->SetActive(false);
    }
    else
    {
        nameLabel->SetText(TextTemplate::ExpandNames(member->GetName()));
        const Color display = member->GetDisplayColor();
        nameLabel->SetColor(Color(display.r + 0.5f, display.g + 0.5f, display.b + 0.5f, display.a + 0.5f));
        portrait->SetColor(display);
        // Every member shares the unit prefab, so its picture is its actor's, which tells the members apart.
        pravix::Ref<ActorDefinition> actor = member->GetPrefabInfo();
        portrait->SetAtlas(actor->atlas);
        portrait->SetSpriteName(Joined(MemberPortraitPrefix(), actor->spriteName, PortraitSuffix()));
        portrait->MakePixelPerfect();
        kindBadge->GetGameObject()->SetActive(true);
        kindBadge->SetSpriteName(Joined(BadgePrefix(), member->GetActorName()->ToLowerInvariant(), BadgeSuffix()));
        kindBadge->MakePixelPerfect();
        kindBadge->GetTransform()->SetLocalScale(Vector3(kBadgeScale, kBadgeScale, kBadgeScale));
    }
    const Color shade(kIndicatorShade, kIndicatorShade, kIndicatorShade, kIndicatorShade);
    for (TessalyEngine::GameObject* indicator : {roundIndicator1.Get(), roundIndicator2.Get()})
        if (KiteSprite* sprite = indicator->GetComponent<KiteSprite>())
            sprite->SetColor(shade);
    healthBar->SetFillAmount(1);
    healthLabel->SetText(String::Empty());
    // One refresh routine an entry, however often it is bound.
    if (refresh != nullptr)
        StopCoroutine(refresh.Get());
    refresh = StartCoroutine(MakeRefreshRoutine().Get());
}

bool TurnOrderEntry::IsSelectable()
{
    if (!Object::IsAlive(unit))
        return false;
    if ((unit->acted && unit->moved) || unit->done)
        return false;
    if (!unit->GetGameObject()->GetActiveInHierarchy())
        return false;
    return unit->GetInfo()->health > 0;
}

void TurnOrderEntry::Update()
{
    GameStateHub* hub = GameStateHub::Instance();
    TessalyEngine::GameObject* marker = turnMarker->GetGameObject();
    marker->SetActive(!hub->inputLocked);
    if (!Object::IsAlive(unit))
        return;
    if (hub->activeIndex >= 0 && hub->activeIndex < hub->partySize)
    {
        if ((*hub->units)[hub->activeIndex] == unit.Get())
        {
            marker->SetActive(true);
            marker->GetTransform()->SetPosition(GetTransform()->GetPosition());
            iconRow->GetTransform()->SetLocalPosition(kActiveIconRow);
        }
        else
            iconRow->GetTransform()->SetLocalPosition(kIconRowPosition);
    }
    else
        marker->SetActive(false);
    ActionResolver* info = unit->GetInfo();
    // A maximum of 0 has no fraction to ease toward.
    const float target =
        info->maxHealth == 0 ? 0.0f : static_cast<float>(info->health) / static_cast<float>(info->maxHealth);
    const float fill = healthBar->GetFillAmount();
    healthBar->SetFillAmount(fill + (target - fill) * kHealthEase);
    if (m_HealthText && healthLabel->GetText() == m_HealthText.Get() && info->health == m_ShownHealth &&
        info->maxHealth == m_ShownMaxHealth)
        return;
    healthLabel->SetText(HealthText(info->health, info->maxHealth));
    m_HealthText = healthLabel->GetText();
    m_ShownHealth = info->health;
    m_ShownMaxHealth = info->maxHealth;
}

void TurnOrderEntry::OnPress(bool pressed)
{
    if (!pressed)
        return;
    GameStateHub* hub = GameStateHub::Instance();
    GridUnit* active = hub->GetActiveUnit();
    if (IsSelectable() && Object::AreDifferent(active, unit) && !hub->introRunning)
    {
        PlaySound(AcceptSound());
        hub->StartCoroutine(hub->MakeSwitchUnitRoutine(unit).Get());
        return;
    }
    PlaySound(RefusalSound());
}
} // namespace Game
