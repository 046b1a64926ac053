#pragma once
#include <cstdint>

#include "managed/engine/Serialization.h"
#include "managed/ui/effects/MeshEffectBase.h"

namespace TessalyEngine::UI
{
// Draws a copy of the geometry under it, moved by the offset and in the shadow colour.
class Shadow : public MeshEffectBase
{
    PRAVIX_OBJECT(Shadow, MeshEffectBase)
public:
    static constexpr float kMaxOffset = 600.0f;

    Shadow() = default;

    Color GetEffectColor() const { return m_ShadowColor; }
    void SetEffectColor(Color color);
    Vector2 GetEffectDistance() const { return m_ShadowOffset; }
    // Each component is kept within [-600, 600].
    void SetEffectDistance(Vector2 offset);
    bool GetUseGraphicAlpha() const { return m_ScaleByGraphicAlpha; }
    void SetUseGraphicAlpha(bool use);

    // Moves the vertices of [start, end) to the end of the list and puts shifted, shadow-coloured copies
    // in their place, so the copies draw first.
    void AppendShadowCopy(pravix::List<UIVertex>* vertices, Color32 color, int32_t start, int32_t end, float x,
                          float y);
    void ApplyShadow(pravix::List<UIVertex>* vertices, Color32 color, int32_t start, int32_t end, float x, float y)
    {
        AppendShadowCopy(vertices, color, start, end, x, y);
    }

    void ModifyMesh(VertexHelper* helper) override;
    using MeshEffectBase::ModifyMesh;

private:
    template <class U> friend void pravix::DescribeClass(pravix::ClassBuilder<U>& c);

    SERIALIZED_FIELD(m_ShadowColor, pravix::kFieldPrivate, Color) = Color(0.0f, 0.0f, 0.0f, 0.5f);
    SERIALIZED_FIELD(m_ShadowOffset, pravix::kFieldPrivate, Vector2) = Vector2(1.0f, -1.0f);
    SERIALIZED_FIELD(m_ScaleByGraphicAlpha, pravix::kFieldPrivate, bool) = true;
};

// Four shadow copies, one towards each diagonal.
class Outline : public Shadow
{
    PRAVIX_OBJECT(Outline, Shadow)
public:
    Outline() = default;
    void ModifyMesh(VertexHelper* helper) override;
    using MeshEffectBase::ModifyMesh;
};

// Each vertex's second texture coordinate becomes its position.
class PositionAsUV1 : public MeshEffectBase
{
    PRAVIX_OBJECT(PositionAsUV1, MeshEffectBase)
public:
    PositionAsUV1() = default;
    void ModifyMesh(VertexHelper* helper) override;
    using MeshEffectBase::ModifyMesh;
};
} // namespace TessalyEngine::UI
