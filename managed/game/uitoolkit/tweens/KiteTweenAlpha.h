#pragma once
#include "managed/engine/GameObject.h"
#include "managed/engine/Material.h"
#include "managed/engine/SpriteRenderer.h"
#include "managed/game/uitoolkit/tweens/KiteTweenProperty.h"
#include "managed/game/uitoolkit/widgets/KiteRect.h"

namespace Game
{
// Fades the alpha of the widget or panel on its object, else of its sprite renderer, else of its
// renderer's material, else of the first rect below it. The target is looked for once.
class KiteTweenAlpha : public KiteTweenProperty<KiteTweenAlpha, float, KiteTweenActions::kCurrentValue>
{
    PRAVIX_OBJECT_THROUGH(KiteTweenAlpha, KiteTweenBase, KiteTweenProperty)
public:
    KiteTweenAlpha() = default;

    // 1 when nothing is driven.
    float GetValue();
    void SetValue(float value);
    [[deprecated("Use 'value' instead")]] float GetAlpha() { return GetValue(); }
    [[deprecated("Use 'value' instead")]] void SetAlpha(float value) { SetValue(value); }

    PRAVIX_FIELD(from, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(to, pravix::kFieldPublic, float) = 1.0f;

protected:
    void Apply(float factor, bool finished) override;

private:
    void FindTarget();

    bool m_Found = false;
    pravix::Ref<KiteRect> m_Rect;
    pravix::Ref<TessalyEngine::SpriteRenderer> m_SpriteRenderer;
    pravix::Ref<TessalyEngine::Material> m_Material;
};
} // namespace Game
