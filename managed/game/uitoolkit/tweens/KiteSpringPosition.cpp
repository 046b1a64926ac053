#include "managed/game/uitoolkit/tweens/KiteSpringPosition.h"

#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/Time.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/math/KiteMath.h"
#include "managed/game/uitoolkit/scroll/KiteScrollView.h"
#include "managed/game/uitoolkit/tools/KiteTools.h"

GAME_CLASS(KiteSpringPosition, TessalyEngine::PravixBehaviour)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Kite/Tween/Spring Position");
    using Game::KiteSpringPosition;
}

namespace Game
{
using TessalyEngine::Vector3;

KiteSpringPosition* KiteSpringPosition::Begin(TessalyEngine::GameObject* gameObject, Vector3 target, float strength)
{
    KiteSpringPosition* spring = KiteTools::GetOrAddComponent<KiteSpringPosition>(gameObject);
    spring->target = target;
    spring->strength = strength;
    spring->onFinished = nullptr;
    if (!spring->GetEnabled())
    {
        spring->threshold = 0.0f;
        spring->SetEnabled(true);
    }
    return spring;
}

void KiteSpringPosition::Start()
{
    m_Transform = GetTransform();
    if (refreshScrollView)
        m_ScrollView = KiteTools::FindComponentUpwards<KiteScrollView>(GetGameObject());
}

void KiteSpringPosition::Update()
{
    if (m_Transform == nullptr)
        m_Transform = GetTransform();
    const float delta =
        unscaledTime ? TessalyEngine::Time::GetUnscaledDeltaTime() : TessalyEngine::Time::GetDeltaTime();
    // World distances are larger than local ones under a scaled interface, so their threshold is too.
    const float thresholdFactor = inWorldSpace ? 0.001f : 0.00001f;
    const Vector3 position = inWorldSpace ? m_Transform->GetPosition() : m_Transform->GetLocalPosition();
    if (threshold == 0.0f)
        threshold = Vector3::SquaredLength(Vector3::Sub(target, position)) * thresholdFactor;
    const Vector3 moved = KiteMath::SpringLerp(position, target, strength, delta);
    const bool arrived = threshold >= Vector3::SquaredLength(Vector3::Sub(target, moved));
    const Vector3 placed = arrived ? target : moved;
    if (inWorldSpace)
        m_Transform->SetPosition(placed);
    else
        m_Transform->SetLocalPosition(placed);
    if (arrived)
    {
        Notify();
        SetEnabled(false);
    }
    if (TessalyEngine::Object::IsAlive(m_ScrollView.Get()))
        m_ScrollView->UpdateScrollBars(true);
}

void KiteSpringPosition::Notify()
{
    pravix::Ref<KiteSpringPosition> before = current;
    current = this;
    if (onFinished != nullptr)
        onFinished->Invoke();
    if (TessalyEngine::Object::IsAlive(eventReceiver.Get()) && !pravix::String::IsNullOrEmpty(callWhenFinished.Get()))
        eventReceiver->SendMessage(callWhenFinished.Get(), this, TessalyEngine::kDontRequireReceiver);
    current = before;
}
} // namespace Game
