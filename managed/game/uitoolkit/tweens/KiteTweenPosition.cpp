#include "managed/game/uitoolkit/tweens/KiteTweenPosition.h"

#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/math/KiteMath.h"

GAME_CLASS(KiteTweenPosition, Game::KiteTweenBase)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Kite/Tween/Tween Position");
    using Game::KiteTweenPosition;
    Game::KiteTweenPosition::DescribeEditorActions(c);
}

namespace Game
{
using TessalyEngine::Vector3;

KiteTweenPosition* KiteTweenPosition::StartOn(TessalyEngine::GameObject* gameObject, float duration, Vector3 position,
                                              bool worldSpace)
{
    KiteTweenPosition* tween = KiteTweenBase::StartOn<KiteTweenPosition>(gameObject, duration);
    if (tween == nullptr)
        return nullptr;
    tween->worldSpace = worldSpace;
    tween->Aim(tween->GetValue(), position, duration);
    return tween;
}

void KiteTweenPosition::Awake()
{
    m_Rect = GetComponent<KiteRect>();
}

Vector3 KiteTweenPosition::GetValue()
{
    return worldSpace ? GetTransform()->GetPosition() : GetTransform()->GetLocalPosition();
}

void KiteTweenPosition::SetValue(Vector3 value)
{
    if (m_Rect != nullptr && m_Rect->IsAnchored() && !worldSpace)
    {
        const Vector3 move = Vector3::Sub(value, GetTransform()->GetLocalPosition());
        KiteMath::MoveRect(m_Rect.Get(), move.x, move.y);
    }
    else if (worldSpace)
    {
        GetTransform()->SetPosition(value);
    }
    else
    {
        GetTransform()->SetLocalPosition(value);
    }
}

void KiteTweenPosition::Apply(float factor, bool)
{
    SetValue(Vector3::Add(Vector3::MulScalar(from, 1.0f - factor), Vector3::MulScalar(to, factor)));
}
} // namespace Game
