#include "managed/game/screens/TeamGearRevealScreen.h"

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/Transform.h"
#include "managed/engine/Vector3.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/ItemCatalog.h"
#include "managed/game/services/MemberItem.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/tween/TweenText.h"
#include "managed/game/uitoolkit/tweens/KiteTweenAlpha.h"

GAME_CLASS(TeamGearRevealScreen, Game::TeamRevealScreen) {}

namespace Game
{
using TessalyEngine::Color;

namespace
{
constexpr float kGroupFadeSeconds = 2.0f;
constexpr float kIconDropSeconds = 1.0f;
const TessalyEngine::Vector3 kIconDropTo(0.0f, -6.5f, 0.0f);
} // namespace

pravix::String* TeamGearRevealScreen::BurstEffectOf(int32_t index)
{
    switch (index)
    {
    case 0:
    case 4:
        return OuterBurstEffect();
    case 1:
    case 3:
        return InnerBurstEffect();
    default:
        return BurstEffect();
    }
}

void TeamGearRevealScreen::SetUpMember(int32_t index, TeamMember* member, Color plateColour)
{
    MemberItem* item = GameItem::AsDerived(ItemCatalog::Instance()->GetItem(DefaultIconItem()));
    pravix::Ref<GameItem> worn;
    if (member->equipment.Get() != nullptr && member->equipment->TryGetValue(kIconSlot, worn))
        item = GameItem::AsDerived(worn.Get());
    KiteSprite* icon = (*itemIcons)[index];
    icon->SetSpriteName(pravix::Ref<MemberItem>(item)->iconName);
    icon->MakePixelPerfect();
    icon->SetColor(plateColour);
    icon->GetGameObject()->SetActive(false);
}

void TeamGearRevealScreen::HideExtras()
{
    extraObject->SetActive(false);
}

void TeamGearRevealScreen::SetIconsShown(bool shown)
{
    for (int32_t i = 0; i < kMemberCount; i++)
        (*itemIcons)[i]->GetGameObject()->SetActive(shown);
}

void TeamGearRevealScreen::PlaySound(pravix::String* name)
{
    GameAudio::Instance()->Play(name, false, false, false, 1.0f, 1.0f, 0.0f);
}

pravix::Routine TeamGearRevealScreen::MakeRevealRoutine()
{
    for (int32_t step = 0; step < kRiseSteps - 1; step++)
    {
        RiseStep(step);
        co_yield Wait(kRiseStepSeconds);
    }
    RiseStep(kRiseSteps - 1);
    co_yield Wait(1.5f);
    for (int32_t i = 0; i < kMemberCount; i++)
    {
        StartCardEffect(i, BurstEffectOf(i));
        KiteSprite* icon = (*itemIcons)[i];
        icon->GetGameObject()->SetActive(true);
        icon->SetAlpha(0.0f);
    }
    PlaySound(IconsSound());
    co_yield Wait(2.0f);

    auto* groupFade = (*memberCards)[0]->GetTransform()->GetParent()->GetGameObject()->AddComponent<KiteTweenAlpha>();
    groupFade->from = 1.0f;
    groupFade->to = 0.0f;
    groupFade->duration = kGroupFadeSeconds;
    for (int32_t i = 0; i < kMemberCount; i++)
    {
        TweenEngine::StartMove(
            (*itemIcons)[i]->GetGameObject(),
            TweenEngine::MakeArgs({TweenText::Position(), pravix::BoxValue(kIconDropTo), TweenText::Duration(),
                                   pravix::BoxValue(kIconDropSeconds), TweenText::IsLocal(), pravix::BoxValue(true)}));
    }
    co_yield Wait(0.5f);
    PlaySound(DropSound());
    extraObject->SetActive(true);
    SetIconsShown(false);
    co_yield Wait(2.0f);
    SetPlatesShown(true);
    PlaySound(PlatesSound());
    co_yield Wait(1.0f);
    TweenEngine::FadeScreenTo(1.0f, 1.0f);
    co_yield Wait(1.0f);
    SetCardsShown(false);
    SetPlatesShown(false);
    SetIconsShown(false);
    extraObject->SetActive(false);
    Destroy(sparkle->GetGameObject());
    TweenEngine::FadeScreenTo(0.0f, 0.1f);
    titleObject->SetActive(true);
    co_yield Wait(1.0f);
    ShowTitleLoop();
    PlaySound(TitleSound());
    co_yield Wait(1.0f);
    TweenEngine::FadeScreenTo(1.0f, 0.1f);
    Destroy(GetGameObject(), 0.1f);
}
} // namespace Game
