#include "managed/game/uitoolkit/interaction/KiteActiveAnimation.h"

#include "managed/engine/AnimationState.h"
#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/tools/KiteTools.h"
#include "managed/game/uitoolkit/tools/KiteUnscaledClock.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"

GAME_CLASS(KiteActiveAnimation, TessalyEngine::PravixBehaviour)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Kite/Internal/Active Animation");
    using Game::KiteActiveAnimation;
}

namespace Game
{
namespace
{
bool NameMatches(TessalyEngine::AnimationState* state, pravix::String* name)
{
    return pravix::String::IsNullOrEmpty(name) || (state->GetName() != nullptr && *state->GetName() == *name);
}

// Whether a state the animation plays still has time to run in the direction.
bool HasTimeLeft(TessalyEngine::AnimationState* state, KitePlayDirection direction)
{
    if (direction == KitePlayDirection::Forward)
        return state->GetTime() < state->GetLength();
    if (direction == KitePlayDirection::Reverse)
        return state->GetTime() > 0.0f;
    return true;
}
} // namespace

KiteActiveAnimation::KiteActiveAnimation() : finishedCallbacks(pravix::New<EventDelegate::EntryList>()) {}

KiteActiveAnimation* KiteActiveAnimation::PlayerOn(TessalyEngine::GameObject* target, KiteActivationRule activation)
{
    if (activation != KiteActivationRule::IgnoreInactive && !KiteTools::GetActive(target))
    {
        if (activation != KiteActivationRule::ActivateThenPlay)
            return nullptr;
        KiteTools::SetActive(target, true);
        pravix::Array<pravix::Ref<KitePanel>>* panels = target->CollectComponentsInChildren<KitePanel>();
        for (int32_t i = 0; i < panels->Length(); i++)
            panels->Data()[i]->UpdateAllPanels();
    }
    KiteActiveAnimation* player = target->GetComponent<KiteActiveAnimation>();
    return player != nullptr ? player : target->AddComponent<KiteActiveAnimation>();
}

KiteActiveAnimation* KiteActiveAnimation::Play(TessalyEngine::Animation* animation, pravix::String* clipName,
                                               KitePlayDirection direction, KiteActivationRule activation,
                                               KiteDeactivationRule deactivation)
{
    if (!TessalyEngine::Object::IsAlive(animation))
        return nullptr;
    KiteActiveAnimation* player = PlayerOn(animation->GetGameObject(), activation);
    if (player == nullptr)
        return nullptr;
    player->m_Animation = animation;
    player->m_DeactivationRule = deactivation;
    player->finishedCallbacks->Clear();
    player->PlayClip(clipName, direction);
    animation->Sample();
    return player;
}

KiteActiveAnimation* KiteActiveAnimation::Play(TessalyEngine::Animator* animator, pravix::String* stateName,
                                               KitePlayDirection direction, KiteActivationRule activation,
                                               KiteDeactivationRule deactivation)
{
    if (!TessalyEngine::Object::IsAlive(animator))
        return nullptr;
    KiteActiveAnimation* player = PlayerOn(animator->GetGameObject(), activation);
    if (player == nullptr)
        return nullptr;
    player->m_Animator = animator;
    player->m_DeactivationRule = deactivation;
    player->finishedCallbacks->Clear();
    player->PlayClip(stateName, direction);
    // A legacy animation played earlier on the object still takes the pose.
    if (TessalyEngine::Animation* animation = player->m_Animation.Get(); TessalyEngine::Object::IsAlive(animation))
        animation->Sample();
    else
        animator->ManualUpdate(0.0f);
    return player;
}

KiteActiveAnimation* KiteActiveAnimation::Play(TessalyEngine::Animation* animation, pravix::String* clipName,
                                               KitePlayDirection direction)
{
    return Play(animation, clipName, direction, KiteActivationRule::SkipIfInactive, KiteDeactivationRule::Never);
}

KiteActiveAnimation* KiteActiveAnimation::Play(TessalyEngine::Animation* animation, KitePlayDirection direction)
{
    return Play(animation, nullptr, direction);
}

void KiteActiveAnimation::PlayClip(pravix::String* name, KitePlayDirection direction)
{
    if (direction == KitePlayDirection::Toggle)
        direction =
            m_LastDirection == KitePlayDirection::Forward ? KitePlayDirection::Reverse : KitePlayDirection::Forward;
    TessalyEngine::Animation* animation = m_Animation.Get();
    if (!TessalyEngine::Object::IsAlive(animation))
    {
        PlayAnimatorState(name, direction);
        return;
    }
    SetEnabled(true);
    // This component advances the states itself; the engine's own playback would run them a second time.
    animation->SetEnabled(false);
    if (pravix::String::IsNullOrEmpty(name))
    {
        if (!animation->GetIsPlaying())
            animation->Play();
    }
    else if (!animation->IsPlaying(name))
    {
        animation->Play(name);
    }
    const float sign = static_cast<float>(direction);
    for (int32_t i = 0; i < animation->GetStateCount(); i++)
    {
        TessalyEngine::AnimationState* state = animation->GetStateAtIndex(i);
        if (!NameMatches(state, name))
            continue;
        const float speed = state->GetSpeed();
        state->SetSpeed((speed < 0.0f ? -speed : speed) * sign);
        if (direction == KitePlayDirection::Reverse && state->GetTime() == 0.0f)
            state->SetTime(state->GetLength());
        else if (direction == KitePlayDirection::Forward && state->GetTime() == state->GetLength())
            state->SetTime(0.0f);
    }
    m_LastDirection = direction;
    m_EndNoticePending = true;
    animation->Sample();
}

void KiteActiveAnimation::PlayAnimatorState(pravix::String* name, KitePlayDirection direction)
{
    TessalyEngine::Animator* animator = m_Animator.Get();
    if (!TessalyEngine::Object::IsAlive(animator))
        return;
    pravix::String* state = name != nullptr ? name : pravix::String::Empty();
    // Started again while it plays the same state, the playback turns around where it is.
    if (GetEnabled() && IsPlaying() && *m_StateName == *state)
    {
        m_LastDirection = direction;
        return;
    }
    SetEnabled(true);
    m_EndNoticePending = true;
    m_LastDirection = direction;
    m_StateName = state;
    animator->Play(state, 0, direction == KitePlayDirection::Forward ? 0.0f : 1.0f);
}

float KiteActiveAnimation::NormalizedTime()
{
    const float time = m_Animator->GetCurrentAnimatorStateInfo(0).GetNormalizedTime();
    return time < 0.0f ? 0.0f : (time > 1.0f ? 1.0f : time);
}

void KiteActiveAnimation::Tick()
{
    const float delta = KiteUnscaledClock::GetDeltaTime();
    if (delta == 0.0f)
        return;
    if (TessalyEngine::Animator* animator = m_Animator.Get(); TessalyEngine::Object::IsAlive(animator))
    {
        animator->ManualUpdate(m_LastDirection == KitePlayDirection::Reverse ? -delta : delta);
        if (IsPlaying())
            return;
        animator->SetEnabled(false);
        ReportEnd();
        return;
    }
    TessalyEngine::Animation* animation = m_Animation.Get();
    if (!TessalyEngine::Object::IsAlive(animation))
    {
        SetEnabled(false);
        return;
    }
    bool playing = false;
    for (int32_t i = 0; i < animation->GetStateCount(); i++)
    {
        TessalyEngine::AnimationState* state = animation->GetStateAtIndex(i);
        if (!animation->IsPlaying(state->GetName()))
            continue;
        const float move = state->GetSpeed() * delta;
        const float time = state->GetTime() + move;
        if (move < 0.0f)
        {
            playing = playing || time > 0.0f;
            state->SetTime(time > 0.0f ? time : 0.0f);
        }
        else
        {
            playing = playing || time < state->GetLength();
            state->SetTime(time < state->GetLength() ? time : state->GetLength());
        }
    }
    animation->Sample();
    if (!playing)
        ReportEnd();
}

void KiteActiveAnimation::ReportEnd()
{
    SetEnabled(false);
    if (!m_EndNoticePending)
        return;
    m_EndNoticePending = false;
    // An end reached inside another component's report is not reported; the deactivation still applies.
    if (current.Get() == nullptr)
    {
        current = this;
        EventDelegate::RunAll(finishedCallbacks.Get());
        if (TessalyEngine::Object::IsAlive(messageReceiver.Get()) &&
            !pravix::String::IsNullOrEmpty(finishedMessage.Get()))
            messageReceiver->SendMessage(finishedMessage.Get(), TessalyEngine::kDontRequireReceiver);
        current = nullptr;
    }
    if (m_DeactivationRule != KiteDeactivationRule::Never &&
        static_cast<int32_t>(m_DeactivationRule) == static_cast<int32_t>(m_LastDirection))
        KiteTools::SetActive(GetGameObject(), false);
}

bool KiteActiveAnimation::IsPlaying()
{
    TessalyEngine::Animation* animation = m_Animation.Get();
    if (!TessalyEngine::Object::IsAlive(animation))
    {
        if (!TessalyEngine::Object::IsAlive(m_Animator.Get()))
            return false;
        return NormalizedTime() != (m_LastDirection == KitePlayDirection::Reverse ? 0.0f : 1.0f);
    }
    for (int32_t i = 0; i < animation->GetStateCount(); i++)
    {
        TessalyEngine::AnimationState* state = animation->GetStateAtIndex(i);
        if (animation->IsPlaying(state->GetName()) && HasTimeLeft(state, m_LastDirection))
            return true;
    }
    return false;
}

bool KiteActiveAnimation::PlaceStates(KitePlayDirection toLength, KitePlayDirection toStart)
{
    TessalyEngine::Animation* animation = m_Animation.Get();
    if (!TessalyEngine::Object::IsAlive(animation))
    {
        if (TessalyEngine::Object::IsAlive(m_Animator.Get()))
            m_Animator->Play(m_StateName.Get(), 0, m_LastDirection == toLength ? 1.0f : 0.0f);
        return false;
    }
    for (int32_t i = 0; i < animation->GetStateCount(); i++)
    {
        TessalyEngine::AnimationState* state = animation->GetStateAtIndex(i);
        if (m_LastDirection == toLength)
            state->SetTime(state->GetLength());
        else if (m_LastDirection == toStart)
            state->SetTime(0.0f);
    }
    return true;
}

void KiteActiveAnimation::Finish()
{
    if (PlaceStates(KitePlayDirection::Forward, KitePlayDirection::Reverse))
        m_Animation->Sample();
}

void KiteActiveAnimation::Rewind()
{
    PlaceStates(KitePlayDirection::Reverse, KitePlayDirection::Forward);
}

void KiteActiveAnimation::DropLegacyReceiver()
{
    if (TessalyEngine::Object::IsAlive(messageReceiver.Get()) && EventDelegate::IsValidList(finishedCallbacks.Get()))
    {
        messageReceiver = nullptr;
        finishedMessage = nullptr;
    }
}
} // namespace Game
