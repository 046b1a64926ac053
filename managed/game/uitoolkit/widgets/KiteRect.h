#pragma once
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Transform.h"

namespace Game
{
// The anchored-rect base of widgets and panels. Its cumulative alpha is what the hit test reads to skip a
// faded-out rect; anchoring lands with the widgets themselves.
class KiteRect : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(KiteRect, TessalyEngine::PravixBehaviour)
public:
    KiteRect() = default;

    // The rect's own alpha times the cumulative alpha of the nearest rect above it.
    virtual float GetCumulativeAlpha();
    TessalyEngine::GameObject* GetCachedGameObject();
    TessalyEngine::Transform* GetCachedTransform();

protected:
    virtual float GetOwnAlpha() { return 1.0f; }
    // The nearest rect on the parent or above it.
    KiteRect* FindParentRect();

private:
    pravix::Ref<TessalyEngine::GameObject> m_CachedGameObject;
    pravix::Ref<TessalyEngine::Transform> m_CachedTransform;
};
} // namespace Game
