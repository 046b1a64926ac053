#pragma once
#include "managed/engine/GameObject.h"
#include "managed/engine/Material.h"
#include "managed/engine/SpriteRenderer.h"
#include "managed/game/uitoolkit/tweens/KiteTweenBase.h"
#include "managed/game/uitoolkit/widgets/KiteRect.h"

namespace Game
{
// Fades the alpha of the widget or panel on its object, else of its sprite renderer, else of its
// renderer's material, else of the first rect below it. The target is looked for once.
class KiteTweenAlpha : public KiteTweenBase
{
    PRAVIX_OBJECT(KiteTweenAlpha, KiteTweenBase)
public:
    KiteTweenAlpha() = default;

    // Fades the object's alpha from where it stands to the value.
    static KiteTweenAlpha* StartOn(TessalyEngine::GameObject* gameObject, float duration, float alpha);

    // 1 when nothing is driven.
    float GetValue();
    void SetValue(float value);
    [[deprecated("Use 'value' instead")]] float GetAlpha() { return GetValue(); }
    [[deprecated("Use 'value' instead")]] void SetAlpha(float value) { SetValue(value); }
    void SetFromToCurrent() override { from = GetValue(); }
    void SetToToCurrent() override { to = GetValue(); }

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
