#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Input.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Random.h"
#include "managed/engine/Time.h"
#include "managed/game/screens/duel/DuelScreen.h"
#include "managed/game/screens/duel/DuelSupport.h"
#include "managed/game/services/Fighter.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/PointerPicker.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/tween/TweenText.h"

namespace Game
{
using namespace duelsupport;
using pravix::String;
using TessalyEngine::GameObject;
using TessalyEngine::Object;
using TessalyEngine::Vector3;

void DuelScreen::IdleAfterAttack()
{
    PlayOpponentAnimation(DuelText::IdleAnimation(), true);
    chargeAnimation = String::Empty();
    for (int32_t i = 0; i < opponentModifiers->Count(); i++)
    {
        if (!String::IsNullOrEmpty((*opponentModifiers)[i]->effectName))
            chargeAnimation = (*opponentModifiers)[i]->effectName;
    }
}

pravix::Routine DuelScreen::OpponentTurn()
{
    RoutineGuard guard(this);
    for (int32_t i = 0; i < attackCooldowns->Count(); i++)
    {
        if ((*attackCooldowns)[i] > 0)
            (*attackCooldowns)[i]--;
    }
    GameAudio* audio = GameAudio::Instance();
    if (chargedAttackIndex == -1)
    {
        for (int32_t i = 0; i < 3; i++)
        {
            const Vector3 at = opponentSprite->GetTransform()->GetPosition();
            audio->PlayAt(opponent->defaultAttack->sound, at.x, at.y, at.z);
            co_yield StartCoroutine(OpponentAttack(opponent->defaultAttack, true).Get());
            co_yield DuelWait(0.2f);
            if (GetFighterHp() < 1)
            {
                StartCoroutine(Defeat().Get());
                co_return;
            }
        }
        chargedAttackIndex = PickChargedAttack(TessalyEngine::Random::Range(0.0f, 1.0f));
        if (chargedAttackIndex >= 0)
        {
            String* charge = (*opponent->specialAttacks)[chargedAttackIndex]->chargeAnimation;
            if (String::IsNullOrEmpty(charge))
            {
                PlayOpponentAnimation(DuelText::IdleAnimation(), true);
                chargeAnimation = String::Empty();
            }
            else
            {
                PlayOpponentAnimation(charge, true);
                chargeAnimation = charge;
                chargeWarning->GetGameObject()->SetActive(true);
            }
        }
        else
        {
            IdleAfterAttack();
        }
    }
    else
    {
        const pravix::Ref<DuelAttack> special = (*opponent->specialAttacks)[chargedAttackIndex];
        const Vector3 at = opponentSprite->GetTransform()->GetPosition();
        audio->PlayAt(special->sound, at.x, at.y, at.z);
        co_yield StartCoroutine(OpponentAttack(special, true).Get());
        (*attackCooldowns)[chargedAttackIndex] = special->cooldown;
        IdleAfterAttack();
        chargedAttackIndex = -1;
    }
    if (GetFighterHp() <= 0)
        StartCoroutine(Defeat().Get());
    else
        StartCoroutine(FighterTurn().Get());
}

pravix::Routine DuelScreen::OpponentAttack(DuelAttack* attackArgument, bool guardGame)
{
    RoutineGuard guard(this);
    const pravix::Ref<DuelAttack> attack = attackArgument;
    GameAudio* audio = GameAudio::Instance();
    chargeWarning->GetGameObject()->SetActive(false);
    const int32_t damage =
        TessalyEngine::Mathf::RoundToInteger(static_cast<float>(attack->baseDamage) * GetOpponentDamageScale());
    PlayOpponentAnimation(attack->animationSuffix, false);
    const int32_t frames = opponentAnimation->GetFrameCount();
    const float length = static_cast<float>(frames) / static_cast<float>(opponentAnimation->GetFramesPerSecond());
    co_yield DuelWait(length * attack->hitShare);

    if (damage >= 1)
    {
        opponentAnimation->SetEnabled(false);
        if (guardGame)
            co_yield StartCoroutine(GuardGame().Get());
        else
            guardFactor = 1;
        opponentAnimation->SetEnabled(true);
        const int32_t taken = DamageTaken(damage, fighterDefence, guardFactor);
        const int32_t left = GetFighterHp() - taken;
        SetFighterHpClamped(left > 0 ? left : 0);
        if (taken > 0)
            FloatText(true, pravix::Int32::ToString(taken));
    }
    AddAttackModifiers(attack);
    if (attack->detonationDamage >= 1)
    {
        for (int32_t i = 0; i < fighterModifiers->Count(); i++)
        {
            const pravix::Ref<DuelModifier> modifier = (*fighterModifiers)[i];
            if (modifier->detonates < 1)
                continue;
            modifier->turnsLeft = 0;
            Explode(fighterRoot,
                    Vector3(TessalyEngine::Random::Range(-0.3f, 0.3f), TessalyEngine::Random::Range(-0.2f, 0.0f), 0));
            const int32_t hit =
                attack->detonationDamage - fighterDefence > 0 ? attack->detonationDamage - fighterDefence : 0;
            const int32_t left = GetFighterHp() - hit;
            SetFighterHpClamped(left > 0 ? left : 0);
            FloatText(true, pravix::Int32::ToString(hit));
            co_yield DuelWait(0.3f);
        }
    }
    if (attack->healOpponent > 0)
    {
        const int32_t healed = opponentHp + attack->healOpponent;
        opponentHp = healed < GetOpponentMaxHp() ? healed : GetOpponentMaxHp();
        FloatText(false, String::Concat(DuelText::HealPrefix(), pravix::Int32::ToString(attack->healOpponent)));
    }
    if (attack->cooldownAllParts > 0)
    {
        for (int32_t i = 0; i < Fighter::kPartCount; i++)
        {
            FighterPart* part = PartAt(i);
            if (part != nullptr && part->cooldownLength >= 1)
                part->cooldownLeft += attack->cooldownAllParts;
        }
    }
    if (attack->cooldownRandomPart > 0)
        AddRandomPartCooldown(attack->cooldownRandomPart);
    if (guardFactor <= 0.5f)
    {
        PlayFighterAnimation(DuelText::HurtAnimation(), false);
        audio->Play(DuelText::HurtSound(), false, false, false, 0.5f, 1.0f, 0.0f);
        FlashMarker(false, false);
    }
    else
    {
        audio->Play(DuelText::BlockSound(), false, false, false, 0.4f, 1.0f, 0.0f);
        PlayFighterAnimation(DuelText::BlockAnimation(), false);
        FlashMarker(true, false);
    }
    auto* impact = pravix::Cast<GameObject>(Object::Instantiate(impactPrefab.Get()));
    impact->GetTransform()->SetParent(fighterRoot->GetTransform()->GetParent());
    impact->GetTransform()->SetLocalScale(Vector3(1, 1, 1));
    impact->GetTransform()->SetLocalPosition(Vector3(-27, 0, 0));
    Object::Destroy(impact, 1.1f);
    auto* punch = pravix::NewObject<pravix::Hashtable>();
    punch->SetItem(TweenText::AxisY(), pravix::BoxValue(-0.04f));
    punch->SetItem(TweenText::Duration(), pravix::BoxValue(0.5f));
    TweenEngine::StartPunchPosition(punchTarget, punch);
    co_yield DuelWait(length * (1 - attack->hitShare));
    PlayFighterAnimation(String::Empty(), true);
}

pravix::Routine DuelScreen::GuardGame()
{
    RoutineGuard guard(this);
    GameAudio* audio = GameAudio::Instance();
    audio->Play(DuelText::GuardSound(), false, false, false, 0.3f, 1.0f, 0.0f);
    combo = 1;
    fighterAnimation->SetEnabled(false);
    guardMarker->GetGameObject()->SetActive(false);
    guardResultLabel->SetText(String::Empty());
    const Vector3 start(-48, -1, 0);
    const Vector3 end(48, -1, 0);
    guardCursor->GetTransform()->SetLocalPosition(start);
    guardPanel->SetActive(true);
    DuelSlideY(guardPanel, 0, 0.3f, 0);
    co_yield DuelWait(0.3f);
    guardMarker->GetGameObject()->SetActive(true);
    guardCursor->SetNamePrefix(DuelText::GuardCursorAnimation());
    guardCursor->Restart(false);
    co_yield DuelWait(0.8f);

    float t = 0;
    while (true)
    {
        t += TessalyEngine::Time::GetDeltaTime() * 1.0f;
        guardCursor->GetTransform()->SetLocalPosition(Vector3::Interpolate(start, end, t));
        const bool pressed = TessalyEngine::Input::GetMouseButtonDown(0) && !PointerPicker::PointerOverTarget;
        if ((t < 1 && pressed) || t >= 1)
            break;
        co_yield nullptr;
    }
    guardMarker->GetGameObject()->SetActive(false);
    audio->Play(DuelText::GuardTapSound(), false, false, false, 0.5f, 1.0f, 0.0f);
    guardFactor = GuardFactorAt(t);
    String* verdict = String::Empty();
    if (guardFactor >= 2)
        verdict = DuelText::GuardPerfectKey();
    else if (guardFactor >= 1)
        verdict = DuelText::GuardGoodKey();
    else if (guardFactor >= 0.5f)
        verdict = DuelText::GuardFairKey();
    guardResultLabel->SetText(String::IsNullOrEmpty(verdict) ? String::Empty() : DuelLocalized(verdict));
    guardCursor->SetNamePrefix(guardFactor >= 0.5f ? DuelText::GuardHitAnimation() : DuelText::GuardMissAnimation());
    guardCursor->Restart(false);
    co_yield DuelWait(0.8f);
    combo = 0;
    fighterAnimation->SetEnabled(true);
    audio->Play(DuelText::GuardSound(), false, false, false, 0.3f, 1.0f, 0.0f);
    DuelSlideY(guardPanel, -45, 0.3f, 0);
    co_yield DuelWait(0.3f);
    guardPanel->SetActive(false);
}
} // namespace Game
