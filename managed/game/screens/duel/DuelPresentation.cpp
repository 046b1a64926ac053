#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Random.h"
#include "managed/engine/Time.h"
#include "managed/game/screens/duel/DuelScreen.h"
#include "managed/game/screens/duel/DuelSupport.h"
#include "managed/game/services/Fighter.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/LeaderPerk.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/tween/TweenText.h"

namespace Game
{
using namespace duelsupport;
using pravix::String;
using TessalyEngine::Color;
using TessalyEngine::GameObject;
using TessalyEngine::Object;
using TessalyEngine::Vector3;

void DuelScreen::RefreshStatusLabels()
{
    String* fighterText = String::Empty();
    String* opponentText = String::Empty();
    auto append = [](String* text, String* description)
    { return String::Concat(text, String::Concat(DuelText::StatusSeparator(), description)); };
    for (int32_t i = 0; i < fighterModifiers->Count(); i++)
    {
        DuelModifier* modifier = (*fighterModifiers)[i];
        String* description = modifier->Describe();
        if (description->Length() < 2)
            continue;
        if (modifier->showOnOpponent)
            opponentText = append(opponentText, description);
        else
            fighterText = append(fighterText, description);
    }
    fighterStatusLabel->SetText(TrimLeadingLineBreaks(fighterText));
    for (int32_t i = 0; i < opponentModifiers->Count(); i++)
    {
        String* description = (*opponentModifiers)[i]->Describe();
        if (description->Length() >= 2)
            opponentText = append(opponentText, description);
    }
    if (opponent->HasCounterAttack())
    {
        String* name = DuelLocalized(String::Concat(DuelText::CounterNameKeyPrefix(), opponentName));
        if (String::IsNullOrEmpty(name))
            name = opponent->counterAttack->name;
        opponentText = String::Concat(opponentText, String::Concat(DuelLocalized(DuelText::CounterHeadingKey()),
                                                                   String::Concat(DuelText::CounterJoiner(), name)));
    }
    opponentStatusLabel->SetText(TrimLeadingLineBreaks(opponentText));
}

void DuelScreen::ShowPartButtons(bool show)
{
    const int32_t count = partButtons->Count();
    if (!show)
    {
        for (int32_t i = 0; i < count; i++)
        {
            KiteSprite* button = (*partButtons)[i];
            SetDuelButtonCollider(button, false);
            DuelSlideY(DuelButtonHolder(button), -30, 0.1f, 0);
        }
        return;
    }
    const bool twoParts = PlayerProfile::GetCurrentSlot() == 1 && opponentPhases > 1;
    for (int32_t i = 2; i < count; i++)
    {
        GameObject* holder = DuelButtonHolder((*partButtons)[i]);
        if (twoParts)
            holder->SetActive(false);
        else if (!holder->GetActiveSelf() && PartAt(i) != nullptr)
            holder->SetActive(true);
    }
    GameAudio::Instance()->Play(DuelText::PanelSound(), false, false, false, 0.35f, 1.0f, 0.0f);
    for (int32_t i = 0; i < count; i++)
        DuelSlideY(DuelButtonHolder((*partButtons)[i]), 0, 0.3f, static_cast<float>(i) * 0.05f);
    Invoke(pravix::Literal<"EnableButtonColliders">(), static_cast<float>(count) * 0.05f + 0.3f);
}

void DuelScreen::EnableButtonColliders()
{
    for (int32_t i = 0; i < partButtons->Count(); i++)
        SetDuelButtonCollider((*partButtons)[i], true);
}

void DuelScreen::HideMessagePanel()
{
    messagePanel->SetActive(false);
}

pravix::Routine DuelScreen::HideMessagePanelAfter(float seconds)
{
    co_yield DuelWait(seconds);
    messagePanel->SetActive(false);
}

void DuelScreen::SetFighterHpValue(float value)
{
    SetFighterHp(TessalyEngine::Mathf::RoundToInteger(value));
}

void DuelScreen::SetFighterBaseHpValue(float value)
{
    SetFighterBaseHp(TessalyEngine::Mathf::RoundToInteger(value));
}

void DuelScreen::FloatText(bool fighterSide, String* text)
{
    StartCoroutine(FloatTextRoutine(fighterSide, text).Get());
}

pravix::Routine DuelScreen::FloatTextRoutine(bool fighterSide, String* textArgument)
{
    const pravix::Ref<String> text = textArgument;
    UILabel* templateLabel = fighterSide ? fighterTextTemplate.Get() : opponentTextTemplate.Get();
    TessalyEngine::Transform* templateTransform = templateLabel->GetTransform();
    const pravix::Ref<GameObject> clone = pravix::Cast<GameObject>(Object::Instantiate(templateLabel->GetGameObject()));
    const pravix::Ref<UILabel> label = clone->GetComponent<UILabel>();
    clone->GetTransform()->SetParent(templateTransform->GetParent());
    clone->GetTransform()->SetLocalScale(Vector3(1, 1, 1));
    clone->GetTransform()->SetPosition(templateTransform->GetPosition());
    Vector3 local = clone->GetTransform()->GetLocalPosition();
    local.y = 12;
    clone->GetTransform()->SetLocalPosition(local);
    const float lifetime = 2.0f;
    label->SetText(text);
    auto* args = pravix::NewObject<pravix::Hashtable>();
    args->SetItem(TweenText::AxisY(), pravix::BoxValue(35.0f));
    args->SetItem(TweenText::Duration(), pravix::BoxValue(lifetime));
    args->SetItem(TweenText::IsLocal(), pravix::BoxValue(true));
    TweenEngine::StartMove(clone, args);
    if (text->StartsWith(DuelText::HealPrefix()))
        label->SetColor(Color(0.2f, 1.0f, 0.2f, 1));
    else if (text->StartsWith(DuelText::BlueTextPrefix()))
        label->SetColor(Color(0.3f, 0.4f, 1.0f, 1));
    else
        label->SetColor(Color(1.0f, 0.2f, 0.2f, 1));
    co_yield DuelWait(1.4f);
    float remaining = lifetime - 1.4f;
    while (true)
    {
        remaining -= TessalyEngine::Time::GetDeltaTime();
        label->SetAlpha(remaining / 0.6f);
        if (remaining <= 0)
        {
            Object::Destroy(clone);
            co_return;
        }
        co_yield nullptr;
    }
}

void DuelScreen::FlashMarker(bool good, bool repeat)
{
    StartCoroutine(FlashMarkerRoutine(good, repeat).Get());
}

pravix::Routine DuelScreen::FlashMarkerRoutine(bool good, bool repeat)
{
    goodMarker->SetActive(good);
    badMarker->SetActive(!good);
    co_yield DuelWait(1.0f);
    goodMarker->SetActive(false);
    badMarker->SetActive(false);
    if (!repeat)
        co_return;
    co_yield DuelWait(0.5f);
    FlashMarker(good, true);
}

void DuelScreen::PlaySpriteAnimation(KiteSpriteAnimation* animation, String* namePrefix, bool loop)
{
    animation->SetEnabled(true);
    animation->SetNamePrefix(namePrefix);
    animation->SetLoop(loop);
    animation->Restart(false);
}

void DuelScreen::PlayOpponentAnimation(String* suffix, bool loop)
{
    PlaySpriteAnimation(opponentAnimation, String::Concat(opponent->animationPrefix, suffix), loop);
}

void DuelScreen::PlayFighterAnimation(String* suffix, bool loop)
{
    pravix::Ref<FighterItem> crown;
    PlayerProfile::Instance()->fighter->Equipment->TryGetValue(0, crown);
    String* prefix = String::Concat(DuelText::FighterAnimationPrefix(), crown->pieceSet);
    String* pose = String::IsNullOrEmpty(suffix) ? DuelText::IdleAnimation() : suffix;
    prefix = String::Concat(String::Concat(prefix, DuelText::NameSeparator()), pose);
    PlaySpriteAnimation(fighterAnimation, prefix, loop);
    fighterAnimationLength = static_cast<float>(fighterAnimation->GetFrameCount()) /
                             static_cast<float>(fighterAnimation->GetFramesPerSecond());
}

void DuelScreen::Explode(GameObject* near, Vector3 offset)
{
    auto* explosion = pravix::Cast<GameObject>(Object::Instantiate(explosionPrefab.Get()));
    explosion->GetTransform()->SetParent(near->GetTransform()->GetParent());
    explosion->GetTransform()->SetLocalScale(Vector3(1, 1, 1));
    explosion->GetTransform()->SetPosition(Vector3::Add(near->GetTransform()->GetPosition(), offset));
    if (KiteWidget* widget = explosion->GetComponent<KiteWidget>())
        widget->SetDepth(TessalyEngine::Random::Range(0, 30));
    Object::Destroy(explosion, 1.1f);
}
} // namespace Game
