#pragma once
#include "managed/engine/GameObject.h"
#include "managed/game/uitoolkit/tweens/KiteTweenBase.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteBase.h"

namespace Game
{
// Fills the sprite-like widget on its object, looked for once.
class KiteTweenFill : public KiteTweenBase
{
    PRAVIX_OBJECT(KiteTweenFill, KiteTweenBase)
public:
    KiteTweenFill() = default;

    static KiteTweenFill* StartOn(TessalyEngine::GameObject* gameObject, float duration, float fillAmount);

    // 0 without a widget.
    float GetValue();
    void SetValue(float value);
    void SetFromToCurrent() override { from = GetValue(); }
    void SetToToCurrent() override { to = GetValue(); }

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
