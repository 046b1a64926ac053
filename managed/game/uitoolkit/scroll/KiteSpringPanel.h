#pragma once
#include "Platform/Pravix/Delegate.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Transform.h"
#include "managed/engine/Vector3.h"

namespace Game
{
class KitePanel;
class KiteScrollView;

// Moves a clipping panel toward a target with the toolkit's spring and shifts its clip offset the other
// way, so the content scrolls under a window that stays put; it switches itself off on arrival.
class KiteSpringPanel : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(KiteSpringPanel, TessalyEngine::PravixBehaviour)
public:
    using Finished = pravix::Delegate<void()>;

    KiteSpringPanel() = default;

    // The object's spring (added when it has none) aimed at the target, without a callback, enabled.
    static KiteSpringPanel* Begin(TessalyEngine::GameObject* gameObject, TessalyEngine::Vector3 target, float strength);

    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, Update);

    // The spring whose callback is running.
    static inline pravix::Ref<KiteSpringPanel> current;

    PRAVIX_FIELD(target, pravix::kFieldPublic, TessalyEngine::Vector3);
    PRAVIX_FIELD(strength, pravix::kFieldPublic, float) = 10.0f;
    pravix::Ref<Finished> onFinished;

protected:
    // One frame's move on the unscaled clock.
    virtual void AdvanceTowardsPosition();

private:
    void TakeParts();

    pravix::Ref<KitePanel> m_Panel;
    pravix::Ref<TessalyEngine::Transform> m_Transform;
    pravix::Ref<KiteScrollView> m_ScrollView;
};
} // namespace Game
