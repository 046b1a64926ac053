#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Debug.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Random.h"
#include "managed/engine/Resources.h"
#include "managed/engine/Time.h"
#include "managed/game/screens/duel/DuelScreen.h"
#include "managed/game/screens/duel/DuelSupport.h"
#include "managed/game/services/AchievementReporter.h"
#include "managed/game/services/Fighter.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/PanelRegistry.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/ScenePlayer.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/tween/TweenText.h"

namespace Game
{
namespace duelfighterdetail
{
using pravix::String;

bool IsPunch(FighterPart* part)
{
    return part->animationSuffix->Equals(TweenText::Punch());
}

bool IsKick(FighterPart* part)
{
    return part->animationSuffix->Equals(DuelText::KickAnimation());
}

bool IsBlock(FighterPart* part)
{
    return part->animationSuffix->Equals(DuelText::BlockAnimation());
}

bool IsHealing(FighterPart* part)
{
    return part->GetGameObject()->GetName()->Contains(DuelText::HealPartMarker());
}

// The frame number as the number format writes it: zeros in front up to the format's length.
String* FrameNumber(int32_t frame)
{
    String* text = pravix::Int32::ToString(frame);
    while (text->Length() < DuelText::NumberFormat()->Length())
        text = String::Concat(pravix::Literal<"0">(), text);
    return text;
}

int32_t Nearest(float value)
{
    return TessalyEngine::Mathf::RoundToInteger(value);
}
} // namespace duelfighterdetail
using namespace duelsupport;
using pravix::String;
using TessalyEngine::GameObject;
using TessalyEngine::Object;
using TessalyEngine::Vector3;

FighterPart* DuelScreen::PartAt(int32_t index)
{
    pravix::List<pravix::Ref<FighterPart>>* parts = PlayerProfile::Instance()->fighter->Attachments;
    if (parts == nullptr || index < 0 || index >= parts->Count())
        return nullptr;
    FighterPart* part = (*parts)[index];
    return Object::IsAlive(part) ? part : nullptr;
}

void DuelScreen::SelectPart(int32_t index)
{
    selectedPart = index;
    if (index == -1)
        return;
    FighterPart* part = PartAt(index);
    if (part != nullptr && part->cooldownLength > 0 && part->cooldownLeft > 0)
    {
        selectedPart = -1;
        return;
    }
    ShowPartButtons(false);
}

pravix::Routine DuelScreen::FighterTurn()
{
    RoutineGuard guard(this);
    ShowPartButtons(true);
    partPanel->SetActive(true);
    selectedPart = -1;
    if (combo != 0)
    {
        RefreshStatusLabels();
    }
    else
    {
        fighterDefence = 0;
        if (Object::IsAlive(lingeringEffect))
            Object::Destroy(lingeringEffect);
        const int32_t heal = duelfighterdetail::Nearest(SumModifierField(DuelText::HealPerTurnField()));
        if (heal > 0)
        {
            SetFighterHpClamped(GetFighterHp() + heal);
            FloatText(true, String::Concat(DuelText::GainPrefix(), pravix::Int32::ToString(heal)));
            co_yield DuelWait(1.0f);
        }
        const int32_t loss = duelfighterdetail::Nearest(SumModifierField(DuelText::DamagePerTurnField()));
        if (loss > 0)
        {
            const int32_t left = GetFighterHp() - loss;
            SetFighterHpClamped(left > 0 ? left : 0);
            FloatText(true, pravix::Int32::ToString(loss));
            co_yield DuelWait(1.0f);
        }
        TickModifiers();
        RefreshStatusLabels();
    }
    while (selectedPart < 0)
        co_yield nullptr;
    ShowPartButtons(false);
    const pravix::Ref<FighterPart> part = PartAt(selectedPart);
    if (part->cooldownLength > 0)
    {
        part->cooldownLeft = part->cooldownLength;
        KiteSprite* button = (*partButtons)[selectedPart];
        SetDuelButtonCollider(button, false);
        (*partCooldownLabels)[selectedPart]->SetText(pravix::Int32::ToString(part->cooldownLeft));
        button->SetAlpha(0.3f);
    }
    co_yield StartCoroutine(FighterAttack(part, part->UseCount).Get());
    selectedPart = -1;
}

pravix::Routine DuelScreen::WaitFighterAnimation()
{
    fighterAnimation->SetEnabled(true);
    co_yield DuelWait(hitDelay);
}

void DuelScreen::StartAttackAnimation(FighterPart* part)
{
    PlayOpponentAnimation(chargeAnimation, true);
    String* suffix = part->animationSuffix;
    if (duelfighterdetail::IsPunch(part))
    {
        suffix = animationStep % 2 != 0 ? DuelText::PunchAnimationOdd() : DuelText::PunchAnimationEven();
        animationStep++;
    }
    else
    {
        animationStep = 0;
    }
    PlayFighterAnimation(suffix, false);
    if (part->extraStep)
        animationStep++;
    (*fighterSprites)[5]->GetGameObject()->SetActive(part->showsOverlay);
    overlaySuffix = part->overlayPart;
}

bool DuelScreen::PlayLaunchSound(FighterPart* part, GameAudio* audio)
{
    String* launch = part->launchSound;
    if (String::IsNullOrEmpty(launch))
        return false;
    // A punch's sound comes with its hit, a healing's and a block's with their gains.
    if (duelfighterdetail::IsPunch(part) || duelfighterdetail::IsHealing(part) || duelfighterdetail::IsBlock(part))
        return true;
    if (duelfighterdetail::IsKick(part))
    {
        audio->Play(launch, false, false, false, 0.35f, 1.0f, 0.0f);
    }
    else
    {
        const Vector3 at = fighterRoot->GetTransform()->GetPosition();
        audio->PlayAt(launch, at.x, at.y, at.z);
    }
    return false;
}

bool DuelScreen::HitFrameShown(String* frameText)
{
    KiteSprite* shown = fighterAnimation->GetGameObject()->GetComponent<KiteSprite>();
    String* name = shown != nullptr ? shown->GetSpriteName() : nullptr;
    if (name == nullptr || !name->EndsWith(frameText))
        return false;
    fighterAnimation->SetEnabled(false);
    return true;
}

void DuelScreen::ShowPartHit(FighterPart* part, GameAudio* audio)
{
    if (!String::IsNullOrEmpty(part->hitSound) && !duelfighterdetail::IsPunch(part))
    {
        const Vector3 at = fighterRoot->GetTransform()->GetPosition();
        audio->PlayAt(part->hitSound, at.x, at.y, at.z);
    }
    if (!Object::IsAlive(part->hitEffect))
        return;
    auto* effect = pravix::Cast<GameObject>(Object::Instantiate(part->hitEffect.Get()));
    effect->GetTransform()->SetParent(fighterRoot->GetTransform());
    effect->GetTransform()->SetLocalScale(Vector3(1, 1, 1));
    effect->GetTransform()->SetLocalPosition(Vector3(0, 0, 0));
    if (part->lingeringEffect)
    {
        lingeringEffect = effect;
        auto* animations = effect->CollectComponentsInChildren<KiteSpriteAnimation>();
        for (int32_t i = 0; i < animations->Length(); i++)
            (*animations)[i]->SetLoop(true);
    }
    else
    {
        Object::Destroy(effect, static_cast<float>(part->effectLifetime));
    }
}

void DuelScreen::ApplyPartGains(FighterPart* part, String* launch, GameAudio* audio)
{
    if (part->heal != 0)
    {
        const int32_t healed = HealFromPart(part);
        FloatText(true, String::Concat(DuelText::HealPrefix(), pravix::Int32::ToString(healed)));
        if (!String::IsNullOrEmpty(launch) && duelfighterdetail::IsHealing(part))
            audio->Play(launch, false, false, false, 0.35f, 1.0f, 0.0f);
    }
    if (part->clearsModifiers)
        fighterModifiers->Clear();
    if (part->shieldTurns > 0)
    {
        auto* shield = pravix::NewObject<DuelModifier>();
        shield->turnsLeft = part->shieldTurns * combo;
        shield->blocksNewEffects = true;
        fighterModifiers->Add(shield);
    }
    if (part->cooldownShiftFlat != 0 || part->cooldownShiftPerCombo != 0)
    {
        for (int32_t i = 0; i < Fighter::kPartCount; i++)
        {
            FighterPart* other = PartAt(i);
            if (other == nullptr || other == part)
                continue;
            const int32_t shifted = other->cooldownLeft + part->cooldownShiftPerCombo * combo;
            other->cooldownLeft = shifted > 0 ? shifted : 0;
            const int32_t flat = other->cooldownLeft + part->cooldownShiftFlat;
            other->cooldownLeft = flat > 0 ? flat : 0;
        }
    }
    fighterDefence = GetFighterDefence();
    const int32_t gain =
        duelfighterdetail::Nearest(GetClampedDamageFactor() * (static_cast<float>(GetFighterDefence()) *
                                                               (part->DefenceBonus * (bonus->extra15 + 1))));
    if (gain > 0)
    {
        fighterDefence += gain;
        FloatText(true,
                  String::Concat(String::Concat(DuelLocalized(DuelText::DefenceGainKey()), DuelText::GainPrefix()),
                                 pravix::Int32::ToString(gain)));
        if (!String::IsNullOrEmpty(launch) && duelfighterdetail::IsBlock(part))
            audio->Play(launch, false, false, false, 0.35f, 1.0f, 0.0f);
    }
}

void DuelScreen::StrikeOpponent(FighterPart* part, GameAudio* audio)
{
    if (duelfighterdetail::IsPunch(part))
    {
        part->hitSound =
            String::Concat(DuelText::PunchHitSound(), pravix::Int32::ToString(TessalyEngine::Random::Range(1, 3)));
        audio->Play(part->hitSound, false, false, false, 0.76f, 1.0f, 0.0f);
    }
    else if (duelfighterdetail::IsKick(part))
    {
        audio->Play(part->hitSound, false, false, false, 0.76f, 1.0f, 0.0f);
    }
    TweenEngine::StartAmountTween(hitPulseTarget, Vector3(0.5f, 0.5f, 0), 0.5f);

    const int32_t damage =
        DamageToOpponent(duelfighterdetail::Nearest(static_cast<float>(FighterPart::RollDamage(part))));
    const int32_t left = opponentHp - damage;
    opponentHp = left > 0 ? left : 0;
    FloatText(false, pravix::Int32::ToString(damage));
    FlashMarker(true, false);

    auto* banner = pravix::Cast<GameObject>(TessalyEngine::Resources::Load(DuelText::HitBannerPath()));
    auto* shownBanner = pravix::Cast<GameObject>(
        Object::Instantiate(banner, Vector3(0, 0, 0), TessalyEngine::Quaternion::IdentityRotation()));
    shownBanner->GetTransform()->SetParent(PanelRegistry::Instance()->root->GetTransform());
    shownBanner->GetTransform()->SetLocalScale(Vector3(1, 1, 1));
    shownBanner->GetTransform()->SetLocalPosition(Vector3(30, 0, 0));
    Object::Destroy(shownBanner, 2.0f);
    combo++;
    AchievementReporter::Instance()->ReportWhenAtLeastNine(combo);
}

void DuelScreen::StartVictory(FighterPart* part)
{
    if (part->finisher)
        AchievementReporter::Instance()->ReportAchievement18();
    if (Object::IsAlive(comboMusic) && comboMusic->GetIsPlaying())
        comboMusic->Stop();
    opponentHp = 0;
    opponentPhases--;
    StartCoroutine(Victory().Get());
}

void DuelScreen::ShowPhaseBroken(GameAudio* audio)
{
    chargedAttackIndex = -1;
    chargeAnimation = String::Empty();
    PlayOpponentAnimation(DuelText::HurtAnimation(), false);
    audio->Play(DuelText::OpponentHurtSound(), false, false, false, 0.63f, 1.0f, 0.0f);
    TweenEngine::StartMoveVariant(opponentSprite->GetGameObject(), Vector3(0.4f, 0, 0), 3.0f);
    if (turnNumber == 1)
        AchievementReporter::Instance()->ReportAchievement19();
}

pravix::Routine DuelScreen::FighterAttack(FighterPart* partArgument, int32_t hits)
{
    RoutineGuard guard(this);
    const pravix::Ref<FighterPart> part = partArgument;
    GameAudio* audio = GameAudio::Instance();
    if (combo > 0)
        co_yield StartCoroutine(WaitFighterAnimation().Get());
    else
        comboMusic = audio->PlayFadeIn(DuelText::ComboMusic(), true, false, false, 0.15f, 1.0f, 5.0f);

    StartAttackAnimation(part);
    const pravix::Ref<String> launch = part->launchSound;
    if (PlayLaunchSound(part, audio))
        co_yield nullptr;

    if (part->hitFrame < 1)
    {
        hitDelay = fighterAnimationLength;
    }
    else
    {
        const int32_t frames = fighterAnimation->GetFrameCount();
        hitDelay = frames > 0 ? fighterAnimationLength * static_cast<float>(frames - part->hitFrame) /
                                    static_cast<float>(frames)
                              : 0.0f;
        float timer = fighterAnimationLength;
        co_yield nullptr;
        String* frameText = duelfighterdetail::FrameNumber(part->hitFrame);
        while (!HitFrameShown(frameText))
        {
            timer -= TessalyEngine::Time::GetDeltaTime();
            if (timer <= 0)
            {
                TessalyEngine::Debug::WriteInfo(
                    String::Concat(DuelText::HitFrameMissing(), fighterAnimation->GetNamePrefix()));
                break;
            }
            co_yield nullptr;
        }
    }

    ShowPartHit(part, audio);
    co_yield DuelWait(part->waitAfterHit);

    ApplyPartGains(part, launch, audio);
    if (FighterPart::RollDamage(part) < 1)
    {
        co_yield StartCoroutine(EndFighterTurn(false).Get());
        co_return;
    }

    if (!IsHit(TessalyEngine::Random::Range(0.0f, 1.0f), part))
    {
        FloatText(false, DuelLocalized(DuelText::MissKey()));
        audio->Play(DuelText::MissSound(), false, false, false, 0.45f, 1.0f, 0.0f);
        if (opponent->HasCounterAttack())
        {
            co_yield DuelWait(0.3f);
            co_yield StartCoroutine(CounterAttack().Get());
        }
        else
        {
            co_yield StartCoroutine(EndFighterTurn(false).Get());
        }
        co_return;
    }
    StrikeOpponent(part, audio);

    if (opponentHp < 1)
    {
        chargeWarning->GetGameObject()->SetActive(false);
        if (opponentPhases < 2)
        {
            StartVictory(part);
            co_return;
        }
        ShowPhaseBroken(audio);
        co_yield DuelWait(2.8f);
        co_yield StartCoroutine(BreakPhase().Get());
        co_return;
    }
    PlayOpponentAnimation(DuelText::HurtAnimation(), false);
    co_yield DuelWait(0.47f);
    audio->Play(DuelText::OpponentHurtSound(), false, false, false, 0.63f, 1.0f, 0.0f);
    if (part->finisher)
    {
        co_yield StartCoroutine(EndFighterTurn(false).Get());
        co_return;
    }
    if (!String::IsNullOrEmpty(chargeAnimation))
        PlayOpponentAnimation(chargeAnimation, true);
    if (hits > 1)
    {
        co_yield StartCoroutine(FighterAttack(part, hits - 1).Get());
        co_return;
    }
    StartCoroutine(FighterTurn().Get());
}

pravix::Routine DuelScreen::CounterAttack()
{
    RoutineGuard guard(this);
    partPanel->SetActive(false);
    combo = 0;
    const Vector3 at = opponentSprite->GetTransform()->GetPosition();
    GameAudio::Instance()->PlayAt(opponent->counterAttack->sound, at.x, at.y, at.z);
    co_yield StartCoroutine(OpponentAttack(opponent->counterAttack, false).Get());
    co_yield DuelWait(0.2f);
    if (GetFighterHp() < 1)
    {
        StartCoroutine(Defeat().Get());
        co_return;
    }
    co_yield StartCoroutine(EndFighterTurn(false).Get());
}

pravix::Routine DuelScreen::BreakPhase()
{
    RoutineGuard guard(this);
    ScenePlayer::phase++;
    opponentPhases--;
    opponentHp = GetOpponentMaxHp();
    opponentHpBar->SetFillAmount(1);
    combo = 0;
    co_yield StartCoroutine(WaitFighterAnimation().Get());
    RebuildPieceRecords();
    if (bonus->pointsG > 0)
    {
        SetFighterHpClamped(GetFighterHp() + bonus->pointsG);
        FloatText(true, String::Concat(DuelText::GainPrefix(), pravix::Int32::ToString(bonus->pointsG)));
    }
    if (bonus->flagA)
    {
        for (int32_t i = 0; i < Fighter::kPartCount; i++)
        {
            if (FighterPart* part = PartAt(i))
                part->cooldownLeft = 0;
        }
    }
    if (bonus->flagB)
        fighterModifiers->Clear();
    (*fighterSprites)[5]->GetGameObject()->SetActive(false);
    PlayFighterAnimation(String::Empty(), true);
    PlayOpponentAnimation(TweenText::Move(), true);
    auto* args = pravix::NewObject<pravix::Hashtable>();
    args->SetItem(TweenText::AxisX(), pravix::BoxValue(-0.4f));
    args->SetItem(TweenText::Duration(), pravix::BoxValue(1.2f));
    args->SetItem(TweenText::EaseCode(), pravix::BoxValue(21));
    TweenEngine::StartMoveVariant(opponentSprite->GetGameObject(), args);
    co_yield DuelWait(1.2f);
    PlayOpponentAnimation(DuelText::IdleAnimation(), true);
    if (PlayerProfile::GetCurrentSlot() == 1 && opponentPhases == 1)
    {
        messagePanel->SetActive(true);
        messagePanel->GetComponentInChildren<UILabel>()->SetText(DuelLocalized(DuelText::LastPhaseHintKey()));
        TweenEngine::StartScaleFrom(messagePanel,
                                    Vector3::MulScalar(messagePanel->GetTransform()->GetLocalScale(), 0.9f), 1.0f);
        StartCoroutine(HideMessagePanelAfter(3).Get());
    }
    co_yield StartCoroutine(EndFighterTurn(true).Get());
}

pravix::Routine DuelScreen::EndFighterTurn(bool fighterAgain)
{
    RoutineGuard guard(this);
    turnNumber++;
    partPanel->SetActive(false);
    combo = 0;
    StartCoroutine(GameAudio::Instance()->FadeOut(comboMusic, 2.0f).Get());
    co_yield StartCoroutine(WaitFighterAnimation().Get());
    PlayFighterAnimation(String::Empty(), true);
    (*fighterSprites)[5]->GetGameObject()->SetActive(false);
    PlayOpponentAnimation(DuelText::IdleAnimation(), true);
    for (int32_t i = 0; i < partButtons->Count(); i++)
    {
        FighterPart* part = PartAt(i);
        if (part == nullptr)
            continue;
        part->cooldownLeft = part->cooldownLeft > 1 ? part->cooldownLeft - 1 : 0;
        (*partCooldownLabels)[i]->SetText(pravix::Int32::ToString(part->cooldownLeft));
        if (part->cooldownLeft == 0)
        {
            (*partButtons)[i]->SetAlpha(1);
            SetDuelButtonCollider((*partButtons)[i], true);
            (*partCooldownLabels)[i]->SetText(String::Empty());
        }
    }
    co_yield DuelWait(0.4f);
    if (fighterAgain)
        StartCoroutine(FighterTurn().Get());
    else
        StartCoroutine(OpponentTurn().Get());
}
} // namespace Game
