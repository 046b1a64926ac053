#include "Platform/Pravix/Heap.h"
#include "managed/engine/Random.h"
#include "managed/engine/Texture2D.h"
#include "managed/game/content/AnalyticsEvents.h"
#include "managed/game/screens/duel/DuelScreen.h"
#include "managed/game/screens/duel/DuelSupport.h"
#include "managed/game/services/AchievementReporter.h"
#include "managed/game/services/Fighter.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/LanguageManager.h"
#include "managed/game/state/MessageFeed.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/tween/TweenText.h"

namespace Game
{
namespace duelendingsdetail
{
using TessalyEngine::Color;

TessalyEngine::Texture2D* PlainTexture(Color colour)
{
    auto* texture = pravix::NewObject<TessalyEngine::Texture2D>(1, 1);
    texture->SetPixel(0, 0, colour);
    texture->Apply();
    return texture;
}

// The power-up's combo tables: sure hits and a steep damage climb.
pravix::Array<float>* PowerUpHitChances()
{
    static constexpr float kValues[] = {0.9f, 0.95f, 1.0f, 1.0f};
    auto* table = pravix::Array<float>::New(4);
    for (int32_t i = 0; i < 4; i++)
        (*table)[i] = kValues[i];
    return table;
}

pravix::Array<float>* PowerUpDamageFactors()
{
    static constexpr float kValues[] = {1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 4.0f};
    auto* table = pravix::Array<float>::New(6);
    for (int32_t i = 0; i < 6; i++)
        (*table)[i] = kValues[i];
    return table;
}

void ValueTween(TessalyEngine::GameObject* target, float from, float to, float seconds, pravix::String* onUpdate)
{
    auto* args = pravix::NewObject<pravix::Hashtable>();
    args->SetItem(TweenText::From(), pravix::BoxValue(from));
    args->SetItem(TweenText::To(), pravix::BoxValue(to));
    args->SetItem(TweenText::Duration(), pravix::BoxValue(seconds));
    args->SetItem(TweenText::OnUpdate(), onUpdate);
    TweenEngine::TweenValue(target, args);
}
} // namespace duelendingsdetail
using namespace duelsupport;
using pravix::String;
using TessalyEngine::Object;
using TessalyEngine::Vector3;

void DuelScreen::ReportResult(bool won)
{
    AnalyticsEvents::Instance()->SendBattleResult(
        opponentName, won, secondWindUsed, static_cast<float>(opponentHp) / static_cast<float>(GetOpponentMaxHp()),
        static_cast<float>(GetFighterHp()) / static_cast<float>(GetFighterMaxHp()));
}

pravix::Routine DuelScreen::Victory()
{
    RoutineGuard guard(this);
    GameAudio* audio = GameAudio::Instance();
    if (!scriptedDuel)
        audio->PlayMusicTrack(DuelText::TriumphMusic());
    StartCoroutine(audio->FadeOut(comboMusic, 2.0f).Get());
    partPanel->SetActive(false);
    ShowPartButtons(false);
    FlashMarker(true, true);
    PlayOpponentAnimation(DuelText::HurtAnimation(), true);
    TweenEngine::SwapScreenFaderTexture(duelendingsdetail::PlainTexture(TessalyEngine::Color(1, 1, 1, 1)));
    int32_t count = 30;
    co_yield DuelWait(0.25f);
    while (true)
    {
        Explode(opponentSprite->GetGameObject(),
                Vector3(TessalyEngine::Random::Range(-0.2f, 0.2f), TessalyEngine::Random::Range(0.0f, 0.2f), 0));
        audio->Play(DuelText::ExplosionSound(), false, false, false, 0.18f + 0.01f * static_cast<float>(count), 1.0f,
                    0.0f);
        if (count-- == 21)
            TweenEngine::FadeScreenTo(0.5f, 5);
        if (count <= 0)
            break;
        co_yield DuelWait(0.25f);
    }
    if (secondWindUsed)
        AchievementReporter::Instance()->ReportAchievement23();
    opponentSprite->GetGameObject()->SetActive(false);
    TweenEngine::FadeScreenTo(0, 0.5f);
    combo = 0;
    co_yield StartCoroutine(WaitFighterAnimation().Get());
    (*fighterSprites)[5]->GetGameObject()->SetActive(false);
    PlayFighterAnimation(String::Empty(), true);
    co_yield DuelWait(3.0f);
    ReportResult(true);
    Object::Destroy(GetGameObject());
}

pravix::Routine DuelScreen::Defeat()
{
    RoutineGuard guard(this);
    if (!secondWindUsed)
    {
        StartCoroutine(SecondWind().Get());
        co_return;
    }
    GameAudio* audio = GameAudio::Instance();
    StartCoroutine(audio->FadeOut(comboMusic, 2.0f).Get());
    audio->PlayMusic(DuelText::DefeatMusic(), 0.8f);
    combo = 1;
    fighterDown = true;
    partPanel->SetActive(false);
    ShowPartButtons(false);
    FlashMarker(false, true);
    PlayOpponentAnimation(DuelText::IdleAnimation(), true);
    PlayFighterAnimation(DuelText::HurtAnimation(), true);
    auto* drift = pravix::NewObject<pravix::Hashtable>();
    drift->SetItem(TweenText::AxisX(), pravix::BoxValue(-0.2f));
    drift->SetItem(TweenText::Duration(), pravix::BoxValue(10.0f));
    drift->SetItem(TweenText::EaseCode(), pravix::BoxValue(21));
    TweenEngine::StartMoveVariant(fighterRoot, drift);
    TweenEngine::SwapScreenFaderTexture(duelendingsdetail::PlainTexture(TessalyEngine::Color(1, 1, 1, 1)));
    int32_t count = 30;
    co_yield DuelWait(0.25f);
    while (true)
    {
        Explode(fighterRoot,
                Vector3(TessalyEngine::Random::Range(-0.3f, -0.1f), TessalyEngine::Random::Range(-0.2f, 0.0f), 0));
        audio->Play(DuelText::ExplosionSound(), false, false, false, 0.3f, 1.0f, 0.0f);
        if (count-- == 21)
            TweenEngine::FadeScreenTo(0.5f, 5);
        if (count < 1)
            break;
        co_yield DuelWait(0.25f);
    }
    fighterRoot->SetActive(false);
    co_yield DuelWait(1.0f);
    ReportResult(false);
    if (MessageFeed* feed = MessageFeed::Instance())
        feed->PulsePanel(true);
    Object::Destroy(GetGameObject());
}

pravix::Routine DuelScreen::SecondWind()
{
    RoutineGuard guard(this);
    GameAudio* audio = GameAudio::Instance();
    StartCoroutine(audio->FadeOut(comboMusic, 2.0f).Get());
    audio->PlayMusic(DuelText::ComboMusic(), 0.8f);
    combo = 1;
    ShowPartButtons(false);
    FlashMarker(false, true);
    PlayOpponentAnimation(DuelText::IdleAnimation(), true);
    PlayFighterAnimation(DuelText::HurtAnimation(), true);
    co_yield DuelWait(2.5f);
    messagePanel->SetActive(true);
    messagePanel->GetComponentInChildren<UILabel>()->SetText(
        LanguageManager::Get(DuelText::SecondWindKey(), DuelText::TextTable()));
    TweenEngine::StartScaleFrom(messagePanel, Vector3::MulScalar(messagePanel->GetTransform()->GetLocalScale(), 0.9f),
                                1.0f);
    secondWindBanner->SetActive(true);
    auto* slide = pravix::NewObject<pravix::Hashtable>();
    slide->SetItem(TweenText::AxisX(), pravix::BoxValue(-6.5f));
    slide->SetItem(TweenText::Duration(), pravix::BoxValue(4.0f));
    TweenEngine::StartMoveFrom(secondWindBanner, slide);
    if (scriptedDuel)
    {
        audio->PlayMusicTrack(DuelText::TriumphMusic());
        co_yield StartCoroutine(PowerUp().Get());
    }
    else
    {
        fighterBarSpeed = 0.01f;
        SetFighterHpClamped(GetFighterMaxHp());
        fighterHpBar->SetColor(TessalyEngine::Color(237.0f / 255, 209.0f / 255, 33.0f / 255, 1));
        audio->PlayMusicTrack(DuelText::DuelMusic());
        co_yield DuelWait(4.0f);
    }
    combo = 0;
    PlayFighterAnimation(String::Empty(), true);
    co_yield DuelWait(1.0f);
    messagePanel->SetActive(false);
    ShowPartButtons(true);
    fighterBarSpeed = 0.2f;
    secondWindUsed = true;
    StartCoroutine(FighterTurn().Get());
}

pravix::Routine DuelScreen::PowerUp()
{
    RoutineGuard guard(this);
    duelendingsdetail::ValueTween(GetGameObject(), 0, static_cast<float>(GetFighterMaxHp()), 12.0f,
                                  pravix::Literal<"SetFighterHpValue">());
    hitChanceTable = duelendingsdetail::PowerUpHitChances();
    damageFactorTable = duelendingsdetail::PowerUpDamageFactors();
    const pravix::Ref<UILabel> text = messagePanel->GetComponentInChildren<UILabel>();
    text->SetText(DuelLocalized(DuelText::PowerUpKey1()));
    TweenEngine::StartScaleFrom(messagePanel, Vector3::MulScalar(messagePanel->GetTransform()->GetLocalScale(), 0.9f),
                                1.0f);
    co_yield DuelWait(4.0f);
    for (String* key : {DuelText::PowerUpKey2(), DuelText::PowerUpKey3()})
    {
        text->SetText(DuelLocalized(key));
        TweenEngine::StartAmountTween(messagePanel, Vector3(0.3f, 0.3f, 0.3f), 0.5f);
        co_yield DuelWait(3.5f);
    }
    text->SetText(DuelLocalized(DuelText::PowerUpKey4()));
    TweenEngine::StartAmountTween(messagePanel, Vector3(0.3f, 0.3f, 0.3f), 0.5f);
    duelendingsdetail::ValueTween(GetGameObject(), static_cast<float>(GetFighterMaxHp()), 20150430.0f, 10000.0f,
                                  pravix::Literal<"SetFighterBaseHpValue">());
    Invoke(pravix::Literal<"HideMessagePanel">(), 3.0f);
    StartCoroutine(ResetPartCooldowns().Get());
}

pravix::Routine DuelScreen::ResetPartCooldowns()
{
    co_yield nullptr;
    for (int32_t i = 0; i < Fighter::kPartCount; i++)
    {
        if (FighterPart* part = PartAt(i))
        {
            part->cooldownLeft = 0;
            part->finisher = false;
        }
    }
}
} // namespace Game
