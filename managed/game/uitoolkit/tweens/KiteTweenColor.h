#pragma once
#include "managed/engine/Color.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Light.h"
#include "managed/engine/Material.h"
#include "managed/engine/SpriteRenderer.h"
#include "managed/game/uitoolkit/tweens/KiteTweenProperty.h"

namespace Game
{
class KiteWidget;

// Blends the colour of the widget on its object, else of its sprite renderer, else of its renderer's
// material, else of its light, else of the first widget below it. The target is looked for once.
class KiteTweenColor
    : public KiteTweenProperty<KiteTweenColor, TessalyEngine::Color, KiteTweenActions::kCurrentValueAndAssume>
{
    PRAVIX_OBJECT_THROUGH(KiteTweenColor, KiteTweenBase, KiteTweenProperty)
public:
    KiteTweenColor() = default;

    // Black when nothing is driven.
    TessalyEngine::Color GetValue();
    // A light is switched on exactly while its colour is not (nearly) black.
    void SetValue(TessalyEngine::Color value);
    [[deprecated("Use 'value' instead")]] TessalyEngine::Color GetColor() { return GetValue(); }
    [[deprecated("Use 'value' instead")]] void SetColor(TessalyEngine::Color value) { SetValue(value); }

    PRAVIX_FIELD(from, pravix::kFieldPublic, TessalyEngine::Color) = TessalyEngine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    PRAVIX_FIELD(to, pravix::kFieldPublic, TessalyEngine::Color) = TessalyEngine::Color(1.0f, 1.0f, 1.0f, 1.0f);

protected:
    void Apply(float factor, bool finished) override;

private:
    void FindTarget();

    bool m_Found = false;
    pravix::Ref<KiteWidget> m_Widget;
    pravix::Ref<TessalyEngine::Material> m_Material;
    pravix::Ref<TessalyEngine::Light> m_Light;
    pravix::Ref<TessalyEngine::SpriteRenderer> m_SpriteRenderer;
};
} // namespace Game
