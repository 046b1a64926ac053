#pragma once
#include "managed/engine/GameObject.h"
#include "managed/engine/Vector3.h"
#include "managed/game/uitoolkit/tweens/KiteTweenProperty.h"
#include "managed/game/uitoolkit/widgets/KiteRect.h"

namespace Game
{
// Moves its object, in world or local space; an anchored rect on it moves with its anchors.
class KiteTweenPosition
    : public KiteTweenProperty<KiteTweenPosition, TessalyEngine::Vector3, KiteTweenActions::kCurrentValueAndAssume>
{
    PRAVIX_OBJECT_THROUGH(KiteTweenPosition, KiteTweenBase, KiteTweenProperty)
public:
    KiteTweenPosition() = default;

    using KiteTweenProperty::StartOn;
    // The world-space flag is set before `from` is read, so `from` is then the world position.
    static KiteTweenPosition* StartOn(TessalyEngine::GameObject* gameObject, float duration,
                                      TessalyEngine::Vector3 position, bool worldSpace);

    PRAVIX_MESSAGE(void, Awake);

    TessalyEngine::Vector3 GetValue();
    void SetValue(TessalyEngine::Vector3 value);
    [[deprecated("Use 'value' instead")]] TessalyEngine::Vector3 GetPosition() { return GetValue(); }
    [[deprecated("Use 'value' instead")]] void SetPosition(TessalyEngine::Vector3 value) { SetValue(value); }

    PRAVIX_FIELD(from, pravix::kFieldPublic, TessalyEngine::Vector3);
    PRAVIX_FIELD(to, pravix::kFieldPublic, TessalyEngine::Vector3);
    PRAVIX_FIELD(worldSpace, pravix::kFieldPublic, bool) = false;

protected:
    // Unclamped, so a curve that overshoots carries the object past `to`.
    void Apply(float factor, bool finished) override;

private:
    pravix::Ref<KiteRect> m_Rect;
};
} // namespace Game
