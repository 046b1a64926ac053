#pragma once
#include <cstdint>

#include "Platform/Pravix/Delegate.h"
#include "managed/engine/Color.h"
#include "managed/engine/Vector3.h"
#include "managed/game/uitoolkit/widgets/KiteRect.h"

namespace Game
{
class KitePanel;

// The widget base: its depth within its panel, its size, its colour and the optional test of a world
// point that the hit test asks before it takes the widget. Geometry lands with the panels' draw calls.
class KiteWidget : public KiteRect
{
    PRAVIX_OBJECT(KiteWidget, KiteRect)
public:
    using HitCheck = pravix::Delegate<bool(TessalyEngine::Vector3)>;
    static constexpr int32_t kMinimumSize = 2;

    KiteWidget() = default;

    int32_t GetDepth() const { return m_Depth; }
    void SetDepth(int32_t depth) { m_Depth = depth; }
    int32_t GetWidth() const { return m_Width; }
    int32_t GetHeight() const { return m_Height; }
    // Raised to the minimum size.
    void SetWidth(int32_t width) { m_Width = width < kMinimumSize ? kMinimumSize : width; }
    void SetHeight(int32_t height) { m_Height = height < kMinimumSize ? kMinimumSize : height; }
    TessalyEngine::Color GetColor() const { return m_Color; }
    void SetColor(TessalyEngine::Color color) { m_Color = color; }

    // Enabled in an active object, with a final alpha above 0.001.
    bool IsVisible();
    // The depth plus 1000 times the panel's depth; the depth alone under no panel.
    int32_t GetRaycastDepth();
    // The panel found on the widget's object or above it, kept once found.
    KitePanel* GetPanel();

    pravix::Ref<HitCheck> hitCheck;

protected:
    float GetOwnAlpha() override { return m_Color.a; }

private:
    int32_t m_Depth = 0;
    int32_t m_Width = 100;
    int32_t m_Height = 100;
    TessalyEngine::Color m_Color = TessalyEngine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    pravix::Ref<KitePanel> m_Panel;
};
} // namespace Game
