#pragma once
#include "managed/engine/GameObject.h"
#include "managed/engine/Quaternion.h"
#include "managed/engine/Transform.h"
#include "managed/engine/Vector3.h"
#include "managed/game/uitoolkit/tweens/KiteTweenBase.h"

namespace Game
{
// Carries its object from one transform's pose (or its own pose at the first step) to another's, and
// can re-parent it under `to` on the finishing step.
class KiteTweenTransform : public KiteTweenBase
{
    PRAVIX_OBJECT(KiteTweenTransform, KiteTweenBase)
public:
    KiteTweenTransform() = default;

    static KiteTweenTransform* StartOn(TessalyEngine::GameObject* gameObject, float duration,
                                       TessalyEngine::Transform* to);
    static KiteTweenTransform* StartOn(TessalyEngine::GameObject* gameObject, float duration,
                                       TessalyEngine::Transform* from, TessalyEngine::Transform* to);

    PRAVIX_FIELD(from, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Transform>);
    PRAVIX_FIELD(to, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Transform>);
    PRAVIX_FIELD(parentWhenFinished, pravix::kFieldPublic, bool) = false;

protected:
    void Apply(float factor, bool finished) override;

private:
    pravix::Ref<TessalyEngine::Transform> m_Transform;
    TessalyEngine::Vector3 m_StartPosition;
    TessalyEngine::Quaternion m_StartRotation;
    TessalyEngine::Vector3 m_StartScale;
};
} // namespace Game
