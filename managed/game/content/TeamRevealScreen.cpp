#include "managed/game/content/TeamRevealScreen.h"

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Resources.h"
#include "managed/engine/Texture2D.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/TextJoin.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/tween/TweenText.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"

GAME_CLASS(TeamRevealScreen, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using TessalyEngine::Color;
using TessalyEngine::GameObject;
using TessalyEngine::WaitForSeconds;

namespace
{
constexpr int32_t kEffectFramesPerSecond = 10;
constexpr int32_t kRiseEaseCode = 21;
constexpr float kRiseFromY = -1.0f;
constexpr float kRiseSeconds = 1.0f;
constexpr int32_t kFaderDepth = 1;
} // namespace

pravix::Ref<WaitForSeconds> TeamRevealScreen::Wait(float seconds)
{
    return pravix::NewObject<WaitForSeconds>(seconds);
}

pravix::String* TeamRevealScreen::ShownKey(int32_t slot, int32_t entry)
{
    return JoinTexts(
        {ShownKeyPrefix(), pravix::Int32::ToString(slot), ShownKeySeparator(), pravix::Int32::ToString(entry)});
}

bool TeamRevealScreen::WasShown()
{
    return GameDataStore::Instance()->GetBool(CurrentShownKey());
}

pravix::String* TeamRevealScreen::CurrentShownKey()
{
    return ShownKey(PlayerProfile::GetCurrentSlot(), PlayerProfile::GetEntryCountStatic());
}

void TeamRevealScreen::Start()
{
    GameDataStore::Instance()->SetBool(CurrentShownKey(), true);
    GameAudio::Instance()->Play(ArrivalSound(), false, true, false, 0.7f, 1.0f, 0.0f);
    auto* roster = PlayerProfile::Instance()->roster.Get();
    for (int32_t i = 0; i < kMemberCount; i++)
    {
        SpriteView* card = (*memberCards)[i];
        StartCoroutine(card->MakeEffectRoutine(CardEffect(), true, kEffectFramesPerSecond, false));
        card->GetGameObject()->SetActive(false);
        const Color plateColour = Color::MulScalar((*roster)[i]->GetDisplayColor(), kPlateBrightening);
        KiteWidget* plate = (*namePlates)[i];
        plate->SetColor(plateColour);
        plate->GetGameObject()->SetActive(false);
        (*plateGlows)[i]->SetColor(Color::MulScalar(plateColour, kPlateBrightening));
        SetUpMember(i, (*roster)[i], plateColour);
    }
    SetUpTitle();
    CreateWhiteFader();
    StartCoroutine(MakeRevealRoutine());
}

void TeamRevealScreen::SetUpMember(int32_t, TeamMember*, Color) {}

void TeamRevealScreen::SetUpTitle()
{
    KiteSprite* title = titleObject->GetComponent<KiteSprite>();
    TessalyEngine::Object* loaded = TessalyEngine::Resources::Load(pravix::String::Concat(TitleFolder(), titleName));
    if (loaded != nullptr)
    {
        // The title's resource carries the atlas and colour its sprites are drawn in.
        KiteSprite* style = pravix::Cast<GameObject>(loaded)->GetComponent<KiteSprite>();
        title->SetAtlas(style->atlas);
        title->SetColor(style->GetColor());
    }
    title->SetSpriteName(JoinTexts({TitleSpritePrefix(), titleName, TitleStillSuffix()}));
    title->MakePixelPerfect();
    titleObject->GetComponent<KiteSpriteAnimation>()->SetNamePrefix(
        JoinTexts({TitleSpritePrefix(), titleName, TitleIntroSuffix()}));
    titleObject->SetActive(false);
    finalObject->SetActive(false);
    HideExtras();
}

void TeamRevealScreen::CreateWhiteFader()
{
    auto* white = pravix::NewObject<TessalyEngine::Texture2D>(1, 1);
    white->SetPixel(0, 0, Color(1.0f, 1.0f, 1.0f, 1.0f));
    white->Apply();
    TweenEngine::CreateScreenFader(white, kFaderDepth);
    TweenEngine::FadeScreenTo(0.0f, 0.0f);
}

void TeamRevealScreen::Rise(int32_t index)
{
    GameObject* card = (*memberCards)[index]->GetGameObject();
    card->SetActive(true);
    TweenEngine::StartMoveFrom(card, TweenEngine::MakeArgs({TweenText::AxisY(), pravix::BoxValue(kRiseFromY),
                                                            TweenText::Duration(), pravix::BoxValue(kRiseSeconds),
                                                            TweenText::EaseCode(), pravix::BoxValue(kRiseEaseCode)}));
}

void TeamRevealScreen::StartCardEffect(int32_t index, pravix::String* effect)
{
    StartCoroutine((*memberCards)[index]->MakeEffectRoutine(effect, true, kEffectFramesPerSecond, false));
}

void TeamRevealScreen::ShowTitleLoop()
{
    titleObject->GetComponent<KiteSpriteAnimation>()->SetNamePrefix(
        JoinTexts({TitleSpritePrefix(), titleName, TitleLoopSuffix()}));
    finalObject->SetActive(true);
}

void TeamRevealScreen::SetCardsShown(bool shown)
{
    for (int32_t i = 0; i < kMemberCount; i++)
        (*memberCards)[i]->GetGameObject()->SetActive(shown);
}

void TeamRevealScreen::SetPlatesShown(bool shown)
{
    for (int32_t i = 0; i < kMemberCount; i++)
        (*namePlates)[i]->GetGameObject()->SetActive(shown);
}

void TeamRevealScreen::RiseStep(int32_t step)
{
    switch (step)
    {
    case 0:
        Rise(0);
        Rise(4);
        break;
    case 1:
        Rise(1);
        Rise(3);
        break;
    default:
        Rise(2);
        sparkle->SetGravityModifier(0.0f);
        break;
    }
}

pravix::Routine TeamRevealScreen::MakeRevealRoutine()
{
    for (int32_t step = 0; step < kRiseSteps - 1; step++)
    {
        RiseStep(step);
        co_yield Wait(kRiseStepSeconds);
    }
    RiseStep(kRiseSteps - 1);
    co_yield Wait(2.5f);
    for (int32_t i = 0; i < kMemberCount; i++)
        StartCardEffect(i, BurstEffect());
    co_yield Wait(1.0f);
    (*namePlates)[2]->GetGameObject()->SetActive(true);
    co_yield Wait(0.1f);
    (*namePlates)[1]->GetGameObject()->SetActive(true);
    (*namePlates)[3]->GetGameObject()->SetActive(true);
    co_yield Wait(0.1f);
    (*namePlates)[0]->GetGameObject()->SetActive(true);
    (*namePlates)[4]->GetGameObject()->SetActive(true);
    TweenEngine::FadeScreenTo(1.0f, 2.0f);
    co_yield Wait(1.5f);
    SetCardsShown(false);
    SetPlatesShown(false);
    Destroy(sparkle->GetGameObject());
    TweenEngine::FadeScreenTo(0.0f, 0.1f);
    titleObject->SetActive(true);
    co_yield Wait(1.0f);
    ShowTitleLoop();
    co_yield Wait(0.15f);
    for (int32_t beat = 0; beat < 3; beat++)
        co_yield Wait(0.15f);
    co_yield Wait(0.4f);
    TweenEngine::FadeScreenTo(1.0f, 0.1f);
    Destroy(GetGameObject(), 0.1f);
}
} // namespace Game
