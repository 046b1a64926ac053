#include "managed/game/uitoolkit/widgets/KiteRect.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(KiteRect, TessalyEngine::PravixBehaviour) {}

namespace Game
{
float KiteRect::GetCumulativeAlpha()
{
    KiteRect* above = FindParentRect();
    return above == nullptr ? GetOwnAlpha() : GetOwnAlpha() * above->GetCumulativeAlpha();
}

KiteRect* KiteRect::FindParentRect()
{
    for (TessalyEngine::Transform* t = GetCachedTransform()->GetParent(); t != nullptr; t = t->GetParent())
    {
        if (auto* rect = t->GetComponent<KiteRect>())
            return rect;
    }
    return nullptr;
}

TessalyEngine::GameObject* KiteRect::GetCachedGameObject()
{
    if (!m_CachedGameObject)
        m_CachedGameObject = GetGameObject();
    return m_CachedGameObject.Get();
}

TessalyEngine::Transform* KiteRect::GetCachedTransform()
{
    if (!m_CachedTransform)
        m_CachedTransform = GetTransform();
    return m_CachedTransform.Get();
}
} // namespace Game
