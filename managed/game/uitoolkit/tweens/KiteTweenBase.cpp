#include "managed/game/uitoolkit/tweens/KiteTweenBase.h"

#include <cmath>

#include "managed/engine/Debug.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Time.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/tools/KiteTools.h"
#include "managed/game/uitoolkit/tools/KiteUnscaledClock.h"
#include "managed/game/uitoolkit/tools/ToolkitText.h"

PRAVIX_DEFINE_ENUM(Game::KiteTweenBase::Method, "Game.dll", "Game", "KiteTweenBase/Method")
{
    using Game::KiteTweenBase;
    c.Literal("Linear", KiteTweenBase::kLinear);
    c.Literal("EaseIn", KiteTweenBase::kEaseIn);
    c.Literal("EaseOut", KiteTweenBase::kEaseOut);
    c.Literal("EaseInOut", KiteTweenBase::kEaseInOut);
    c.Literal("BounceIn", KiteTweenBase::kBounceIn);
    c.Literal("BounceOut", KiteTweenBase::kBounceOut);
}

PRAVIX_DEFINE_ENUM(Game::KiteTweenBase::Style, "Game.dll", "Game", "KiteTweenBase/Style")
{
    using Game::KiteTweenBase;
    c.Literal("Once", KiteTweenBase::kOnce);
    c.Literal("Loop", KiteTweenBase::kLoop);
    c.Literal("PingPong", KiteTweenBase::kPingPong);
}

GAME_CLASS(KiteTweenBase, TessalyEngine::PravixBehaviour) {}

namespace Game
{
namespace
{
constexpr float kPi = 3.14159265358979323846f;

float Clamp01(float value)
{
    return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}

// A ball dropped from 1 bouncing three times as it settles on 1.
float BounceOut(float f)
{
    constexpr float kScale = 7.5625f;
    if (f < 1.0f / 2.75f)
        return kScale * f * f;
    if (f < 2.0f / 2.75f)
    {
        f -= 1.5f / 2.75f;
        return kScale * f * f + 0.75f;
    }
    if (f < 2.5f / 2.75f)
    {
        f -= 2.25f / 2.75f;
        return kScale * f * f + 0.9375f;
    }
    f -= 2.625f / 2.75f;
    return kScale * f * f + 0.984375f;
}

float Ease(KiteTweenBase::Method method, float f)
{
    switch (method)
    {
    case KiteTweenBase::kEaseIn:
        return 1.0f - std::cos(0.5f * kPi * f);
    case KiteTweenBase::kEaseOut:
        return std::sin(0.5f * kPi * f);
    case KiteTweenBase::kEaseInOut:
        return f - std::sin(2.0f * kPi * f) / (2.0f * kPi);
    case KiteTweenBase::kBounceIn:
        return 1.0f - BounceOut(1.0f - f);
    case KiteTweenBase::kBounceOut:
        return BounceOut(f);
    case KiteTweenBase::kLinear:
        break;
    }
    return f;
}

TessalyEngine::AnimationCurve* LinearCurve()
{
    return TessalyEngine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
}
} // namespace

KiteTweenBase::KiteTweenBase() : animationCurve(LinearCurve()), onFinished(pravix::New<EventDelegate::EntryList>()) {}

float KiteTweenBase::GetAmountPerDelta()
{
    if (duration == 0.0f)
        return 1000.0f;
    if (m_Duration != duration)
    {
        m_Duration = duration;
        const float amount = std::fabs(1.0f / duration);
        m_AmountPerDelta = m_AmountPerDelta < 0.0f ? -amount : amount;
    }
    return m_AmountPerDelta;
}

void KiteTweenBase::Update()
{
    const float time = ignoreTimeScale ? KiteUnscaledClock::GetTime() : TessalyEngine::Time::GetTime();
    float delta = ignoreTimeScale ? KiteUnscaledClock::GetDeltaTime() : TessalyEngine::Time::GetDeltaTime();
    if (!m_Started)
    {
        m_Started = true;
        m_StartTime = time + delay;
        delta = 0.0f;
    }
    if (time < m_StartTime)
        return;
    // Only the part of the frame after the delay counts.
    if (time - delta < m_StartTime)
        delta = time - m_StartTime;

    const float amount = GetAmountPerDelta();
    if (duration == 0.0f)
        m_Factor = amount > 0.0f ? 1.0f : 0.0f;
    else
        m_Factor += amount * delta;

    if (style == kLoop && (m_Factor > 1.0f || m_Factor < 0.0f))
    {
        m_Factor -= std::floor(m_Factor);
    }
    else if (style == kPingPong && m_Factor > 1.0f)
    {
        m_Factor = 1.0f - (m_Factor - std::floor(m_Factor));
        m_AmountPerDelta = -m_AmountPerDelta;
    }
    else if (style == kPingPong && m_Factor < 0.0f)
    {
        m_Factor = -m_Factor;
        m_Factor -= std::floor(m_Factor);
        m_AmountPerDelta = -m_AmountPerDelta;
    }

    const bool reachedEnd = amount > 0.0f ? m_Factor >= 1.0f : m_Factor <= 0.0f;
    if (style == kOnce && reachedEnd)
    {
        m_Factor = Clamp01(m_Factor);
        Sample(m_Factor, true);
        SetEnabled(false);
        Finish();
        return;
    }
    Sample(m_Factor, false);
}

void KiteTweenBase::Finish()
{
    pravix::Ref<KiteTweenBase> before = current;
    current = this;
    EventDelegate::RunAll(onFinished.Get());
    if (TessalyEngine::Object::IsAlive(eventReceiver.Get()) && !pravix::String::IsNullOrEmpty(callWhenFinished.Get()))
        eventReceiver->SendMessage(callWhenFinished.Get(), this, TessalyEngine::kDontRequireReceiver);
    current = before;
}

void KiteTweenBase::Play(bool forward)
{
    const float amount = std::fabs(GetAmountPerDelta());
    m_AmountPerDelta = forward ? amount : -amount;
    SetEnabled(true);
    Update();
}

void KiteTweenBase::ResetToBeginning()
{
    m_Started = false;
    m_Factor = m_AmountPerDelta < 0.0f ? 1.0f : 0.0f;
    Sample(m_Factor, false);
}

void KiteTweenBase::Sample(float factor, bool finished)
{
    float value = Ease(method, Clamp01(factor));
    if (animationCurve != nullptr)
        value = animationCurve->Evaluate(value);
    Apply(value, finished);
}

void KiteTweenBase::EndAtOnceWhenInstant(float startDuration)
{
    if (startDuration > 0.0f)
        return;
    Sample(1.0f, true);
    SetEnabled(false);
}

void KiteTweenBase::PrepareToStart(float newDuration)
{
    m_Started = false;
    duration = newDuration;
    m_Factor = 0.0f;
    m_AmountPerDelta = std::fabs(GetAmountPerDelta());
    style = kOnce;
    animationCurve = LinearCurve();
    eventReceiver = nullptr;
    callWhenFinished = nullptr;
    SetEnabled(true);
}

void KiteTweenBase::LogAddFailed(TessalyEngine::GameObject* gameObject, pravix::Class* type)
{
    pravix::String* text =
        pravix::String::Concat(pravix::Str(ToolkitText::AddFailedLead), pravix::String::FromUTF8(type->fullName));
    text = pravix::String::Concat(text, pravix::Str(ToolkitText::AddFailedJoin));
    text = pravix::String::Concat(text, KiteTools::HierarchyPath(gameObject));
    TessalyEngine::Debug::WriteError(text, gameObject);
}
} // namespace Game
