#pragma once
#include "Platform/Pravix/Delegate.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Transform.h"
#include "managed/engine/Vector3.h"

namespace Game
{
class KiteScrollView;

// Moves its transform toward a target with the toolkit's spring, in world or local space, and switches
// itself off once it arrives, telling its callback and its receiver.
class KiteSpringPosition : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(KiteSpringPosition, TessalyEngine::PravixBehaviour)
public:
    using Finished = pravix::Delegate<void()>;

    KiteSpringPosition() = default;

    // The object's spring (added when it has none) aimed at the target without a callback; a spring
    // that had stopped measures its arrival threshold anew.
    static KiteSpringPosition* Begin(TessalyEngine::GameObject* gameObject, TessalyEngine::Vector3 target,
                                     float strength);

    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, Update);

    // The spring that is telling of its arrival.
    static inline pravix::Ref<KiteSpringPosition> current;

    PRAVIX_FIELD(target, pravix::kFieldPublic, TessalyEngine::Vector3);
    PRAVIX_FIELD(strength, pravix::kFieldPublic, float) = 10.0f;
    PRAVIX_FIELD(inWorldSpace, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(unscaledTime, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(refreshScrollView, pravix::kFieldPublic, bool) = false;
    pravix::Ref<Finished> onFinished;
    // Sent the finished-message name with the spring as its argument; no receiver is required.
    PRAVIX_FIELD(eventReceiver, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(callWhenFinished, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    // Squared distance under which the spring counts as arrived; 0 until measured at its first move.
    float threshold = 0.0f;

private:
    void Notify();

    pravix::Ref<TessalyEngine::Transform> m_Transform;
    pravix::Ref<KiteScrollView> m_ScrollView;
};
} // namespace Game
