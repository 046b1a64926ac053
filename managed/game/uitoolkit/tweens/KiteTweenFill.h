#pragma once
#include "managed/engine/GameObject.h"
#include "managed/game/uitoolkit/tweens/KiteTweenProperty.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteBase.h"

namespace Game
{
// Fills the sprite-like widget on its object, looked for once.
class KiteTweenFill : public KiteTweenProperty<KiteTweenFill, float, KiteTweenActions::kCurrentValue>
{
    PRAVIX_OBJECT_THROUGH(KiteTweenFill, KiteTweenBase, KiteTweenProperty)
public:
    KiteTweenFill() = default;

    // 0 without a widget.
    float GetValue();
    void SetValue(float value);

    PRAVIX_FIELD(from, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(to, pravix::kFieldPublic, float) = 1.0f;

protected:
    void Apply(float factor, bool finished) override;

private:
    KiteSpriteBase* FindTarget();

    bool m_Found = false;
    pravix::Ref<KiteSpriteBase> m_Sprite;
};
} // namespace Game
