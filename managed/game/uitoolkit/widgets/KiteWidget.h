#pragma once
#include <cstdint>

#include "Platform/Pravix/Delegate.h"
#include "managed/engine/Color.h"
#include "managed/engine/Material.h"
#include "managed/engine/Matrix4x4.h"
#include "managed/engine/Serialization.h"
#include "managed/engine/Shader.h"
#include "managed/engine/Texture.h"
#include "managed/engine/Vector2.h"
#include "managed/engine/Vector3.h"
#include "managed/engine/Vector4.h"
#include "managed/game/uitoolkit/widgets/KiteGeometry.h"
#include "managed/game/uitoolkit/widgets/KitePivot.h"
#include "managed/game/uitoolkit/widgets/KiteRect.h"

namespace Game
{
class KitePanel;
class UIDrawCall;

// The widget base: its depth within its panel, its size about its pivot, its colour and the optional
// test of a world point that the hit test asks before it takes the widget.
class KiteWidget : public KiteRect
{
    PRAVIX_OBJECT(KiteWidget, KiteRect)
public:
    using HitCheck = pravix::Delegate<bool(TessalyEngine::Vector3)>;
    using PostFill =
        pravix::Delegate<void(KiteWidget*, int32_t, GameGenericList<TessalyEngine::Vector3>*,
                              GameGenericList<TessalyEngine::Vector2>*, GameGenericList<TessalyEngine::Color32>*)>;
    static constexpr int32_t kMinimumSize = 2;

    KiteWidget() : geometry(pravix::New<KiteGeometry>()) {}

    int32_t GetDepth() const { return m_Depth; }
    // Leaves its panel and joins it again, so the panel draws in the new order.
    void SetDepth(int32_t depth);
    int32_t GetWidth() const { return m_Width; }
    int32_t GetHeight() const { return m_Height; }
    // Raised to the minimum size; an anchored widget moves the edge its pivot lets go, so its anchors
    // follow.
    void SetWidth(int32_t width);
    void SetHeight(int32_t height);
    // Both at once, as given.
    void SetDimensions(int32_t width, int32_t height);
    // Places the widget's rectangle in its parent's space: lower left corner (x, y), the size rounded.
    void SetRect(float x, float y, float width, float height);
    virtual int32_t GetMinWidth() { return kMinimumSize; }
    virtual int32_t GetMinHeight() { return kMinimumSize; }
    TessalyEngine::Color GetColor() const { return m_Color; }
    // A different colour marks the widget changed.
    void SetColor(TessalyEngine::Color color);
    float GetAlpha() override { return m_Color.a; }
    void SetAlpha(float alpha) override;

    KitePivot GetPivot() const { return m_Pivot; }
    // Keeps the widget where it is on screen, its position snapped to whole units.
    void SetPivot(KitePivot pivot);
    // Only the pivot: the widget's rectangle moves about its position.
    void SetRawPivot(KitePivot pivot) { m_Pivot = pivot; }
    TessalyEngine::Vector2 GetPivotOffset() const;
    // The rectangle the widget draws in, (left, bottom, right, top) in its own space: its size about its
    // pivot, cut to the draw region.
    virtual TessalyEngine::Vector4 GetDrawingDimensions();
    // Fractions (x0, y0, x1, y1) of the widget that are drawn; a change marks the widget changed.
    void SetDrawRegion(TessalyEngine::Vector4 region);

    virtual void MarkChanged() { changed = true; }
    // Moves the widget to whole units of its parent's space; image widgets also take their image's size.
    virtual void MakePixelPerfect();
    pravix::Array<TessalyEngine::Vector3>* GetLocalCorners() override;

    // What the widget draws with; the base draws nothing, so it has none.
    virtual TessalyEngine::Material* GetMaterial() { return nullptr; }
    virtual TessalyEngine::Texture* GetMainTexture() { return nullptr; }
    virtual TessalyEngine::Shader* GetShader() { return nullptr; }
    // The image's border (left, bottom, right, top) in image pixels; the base draws no image.
    virtual TessalyEngine::Vector4 GetBorder() { return TessalyEngine::Vector4(0.0f, 0.0f, 0.0f, 0.0f); }
    // Ascending depth; equal depths by material, none first.
    static int32_t CompareByDepth(pravix::Ref<KiteWidget> a, pravix::Ref<KiteWidget> b);
    // Redraws a changed widget and re-transforms a moved one into the panel's space; false when neither
    // was needed.
    bool UpdateGeometry(KitePanel* panel);
    // The same with the panel's world-to-local matrix, which the panel works out once for all its widgets.
    bool UpdateGeometry(KitePanel* panel, const TessalyEngine::Matrix4x4& panelWorldToLocal);
    void RemoveFromPanel();
    // The widget's panel. A started, enabled widget in an active object that has none finds the panel
    // above it (or, without one, a UI root's for its layer, made when missing), joins it and marks itself
    // changed.
    KitePanel* CreatePanel();
    // Leaves its panel when the new place belongs to another one, and joins that.
    void ParentChanged() override;

    PRAVIX_MESSAGE(void, OnEnable);
    PRAVIX_MESSAGE(void, OnDisable);
    PRAVIX_MESSAGE(void, Start);
    // A widget that has no panel yet keeps looking for one.
    PRAVIX_MESSAGE(void, Update);

    // Enabled in an active object, with a final alpha above 0.001.
    bool IsVisible();
    // The depth plus 1000 times the panel's depth, the panel created first when missing; the depth alone
    // while there is none.
    int32_t GetRaycastDepth();
    // The panel that draws the widget: found when it is enabled or, once started, by CreatePanel; none
    // before.
    KitePanel* GetPanel();

    pravix::Ref<HitCheck> hitCheck;
    // Told after a fill: the widget, the index of the first vertex it added and the three lists.
    pravix::Ref<PostFill> postFillCallback;
    // What the widget draws, in its own space and in its panel's.
    pravix::Ref<KiteGeometry> geometry;
    // The geometry is rebuilt at the panel's next update.
    bool changed = true;
    // The draw call that holds the widget's geometry.
    pravix::Ref<UIDrawCall> drawCall;

protected:
    // Appends the widget's quads in its own space: four vertices each, lower-left, upper-left,
    // upper-right, lower-right.
    virtual void OnFill(GameGenericList<TessalyEngine::Vector3>* vertices,
                        GameGenericList<TessalyEngine::Vector2>* textureCoordinates,
                        GameGenericList<TessalyEngine::Color32>* colours);
    void ApplyAnchoredEdges(float left, float bottom, float right, float top) override;
    // Leaves its panel and joins it again, so that the panel groups it anew by material and texture.
    void RejoinPanel();

private:
    SERIALIZED_FIELD_AS(m_Color, "color", pravix::kFieldPrivate,
                        TessalyEngine::Color) = TessalyEngine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    SERIALIZED_FIELD_AS(m_Pivot, "pivot", pravix::kFieldPrivate, KitePivot) = KitePivot::kCenter;
    SERIALIZED_FIELD_AS(m_Width, "width", pravix::kFieldPrivate, int32_t) = 100;
    SERIALIZED_FIELD_AS(m_Height, "height", pravix::kFieldPrivate, int32_t) = 100;
    SERIALIZED_FIELD_AS(m_Depth, "depth", pravix::kFieldPrivate, int32_t) = 0;

public:
    // The box collider follows the widget's size.
    PRAVIX_FIELD(autoFitCollider, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(drawRegion, pravix::kFieldPublic, TessalyEngine::Vector4) = TessalyEngine::Vector4(0.0f, 0.0f, 1.0f,
                                                                                                    1.0f);

private:
    pravix::Ref<KitePanel> m_Panel;
    TessalyEngine::Matrix4x4 m_LastToPanel;
    bool m_Started = false;
};
} // namespace Game
