#include "managed/game/uitoolkit/tweens/KiteTweenTransform.h"

#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(KiteTweenTransform, Game::KiteTweenBase)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Kite/Tween/Tween Transform");
    using Game::KiteTweenTransform;
}

namespace Game
{
using TessalyEngine::Quaternion;
using TessalyEngine::Transform;
using TessalyEngine::Vector3;

namespace
{
Vector3 Blend(Vector3 a, Vector3 b, float factor)
{
    return Vector3::Add(Vector3::MulScalar(a, 1.0f - factor), Vector3::MulScalar(b, factor));
}
} // namespace

KiteTweenTransform* KiteTweenTransform::StartOn(TessalyEngine::GameObject* gameObject, float duration, Transform* to)
{
    return StartOn(gameObject, duration, nullptr, to);
}

KiteTweenTransform* KiteTweenTransform::StartOn(TessalyEngine::GameObject* gameObject, float duration, Transform* from,
                                                Transform* to)
{
    KiteTweenTransform* tween = KiteTweenBase::StartOn<KiteTweenTransform>(gameObject, duration);
    if (tween == nullptr)
        return nullptr;
    tween->from = from;
    tween->to = to;
    tween->EndAtOnceWhenInstant(duration);
    return tween;
}

void KiteTweenTransform::Apply(float factor, bool finished)
{
    if (to == nullptr)
        return;
    if (m_Transform == nullptr)
    {
        m_Transform = GetTransform();
        m_StartPosition = m_Transform->GetPosition();
        m_StartRotation = m_Transform->GetRotation();
        m_StartScale = m_Transform->GetLocalScale();
    }
    const Vector3 position = from != nullptr ? from->GetPosition() : m_StartPosition;
    const Vector3 scale = from != nullptr ? from->GetLocalScale() : m_StartScale;
    const Quaternion rotation = from != nullptr ? from->GetRotation() : m_StartRotation;
    m_Transform->SetPosition(Blend(position, to->GetPosition(), factor));
    m_Transform->SetLocalScale(Blend(scale, to->GetLocalScale(), factor));
    m_Transform->SetRotation(Quaternion::Slerp(rotation, to->GetRotation(), factor));
    if (parentWhenFinished && finished)
        m_Transform->SetParentProperty(to.Get());
}
} // namespace Game
