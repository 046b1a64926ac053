#pragma once
#include <cstdint>

#include "managed/engine/Camera.h"
#include "managed/engine/Canvas.h"
#include "managed/engine/CanvasRenderer.h"
#include "managed/engine/Color.h"
#include "managed/engine/Events/BoundCall.h"
#include "managed/engine/Material.h"
#include "managed/engine/Mesh.h"
#include "managed/engine/RectTransform.h"
#include "managed/engine/Serialization.h"
#include "managed/engine/Texture.h"
#include "managed/ui/UiBehaviourBase.h"
#include "managed/ui/canvas/CanvasElement.h"
#include "managed/ui/geometry/VertexHelper.h"
#include "managed/ui/tween/ColorTween.h"
#include "managed/ui/tween/CoroutineTweenRunner.h"

namespace TessalyEngine::UI
{
// The base of every drawable UI element. Changes only mark the element dirty and queue it; in the render
// stage it builds its geometry into the shared vertex helper, lets its object's mesh modifiers rewrite it
// and hands mesh, material and texture to its canvas renderer. Main thread.
class UiGraphicBase : public UiBehaviourBase, public CanvasElement
{
    PRAVIX_OBJECT(UiGraphicBase, UiBehaviourBase)
public:
    using Listener = EventAction<>;

    UiGraphicBase();

    virtual Color GetColor() { return m_ElementColor; }
    // Marks the vertices only when a channel changed, compared exactly.
    void SetColor(Color color);
    virtual bool GetAcceptsRaycasts() { return m_AcceptsRaycasts; }
    void SetAcceptsRaycasts(bool accepts) { m_AcceptsRaycasts = accepts; }
    bool GetUseLegacyMeshGeneration() const { return m_UseLegacyMeshPath; }
    void SetUseLegacyMeshGeneration(bool legacy) { m_UseLegacyMeshPath = legacy; }

    // References, so that a graphic missing either raises NullReferenceException when used.
    pravix::Ref<RectTransform> GetRectTransform();
    pravix::Ref<CanvasRenderer> GetCanvasRenderer();
    Canvas* GetCanvas();
    // -1 for an element that is not drawn.
    int32_t GetDepth();

    static Material* GetStandardMaterial();
    virtual Material* GetDefaultMaterial() { return GetStandardMaterial(); }
    virtual Material* GetMaterial();
    virtual void SetMaterial(Material* material);
    // The material after every render-material modifier of the object, in component order.
    virtual Material* GetMaterialForRendering();
    virtual Texture* GetMainTexture() { return s_BlankTexture; }

    virtual void SetAllDirty();
    virtual void SetLayoutDirty();
    virtual void SetVerticesDirty();
    virtual void SetMaterialDirty();
    void AddLayoutDirtyListener(Listener* action) { Combine(m_LayoutDirtyListeners, action, false); }
    void RemoveLayoutDirtyListener(Listener* action) { Combine(m_LayoutDirtyListeners, action, true); }
    void AddGeometryDirtyListener(Listener* action) { Combine(m_GeometryDirtyListeners, action, false); }
    void RemoveGeometryDirtyListener(Listener* action) { Combine(m_GeometryDirtyListeners, action, true); }
    void AddMaterialDirtyListener(Listener* action) { Combine(m_MaterialDirtyListeners, action, false); }
    void RemoveMaterialDirtyListener(Listener* action) { Combine(m_MaterialDirtyListeners, action, true); }

    // Only the stage before rendering does work, and nothing while the renderer is culled.
    void Rebuild(CanvasUpdateStage stage) override;
    Transform* GetTransform() override { return Component::GetTransform(); }
    void LayoutComplete() override {}
    void GraphicUpdateComplete() override {}
    bool IsDestroyed() override { return UiBehaviourBase::IsDestroyed(); }

    virtual void UpdateMaterial();
    virtual void UpdateGeometry();
    // The base draws one quad over the pixel-adjusted rectangle.
    virtual void OnPopulateMesh(VertexHelper* helper);
    [[deprecated("Use OnPopulateMesh(VertexHelper vh) instead.")]] virtual void OnPopulateMesh(Mesh* mesh);
    [[deprecated("Use OnPopulateMesh instead.")]] virtual void OnObsoleteFill() {}
    virtual void SetNativeSize() {}
    Rect GetPixelAdjustedRect();
    Vector2 PixelAdjustPoint(Vector2 point);
    // False when a raycast filter on the element or its ancestors, up to the first canvas that sorts on
    // its own, turns the point away.
    virtual bool Raycast(Vector2 screenPoint, Camera* eventCamera);

    virtual void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB);
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha)
    {
        CrossFadeColor(target, duration, ignoreTimeScale, useAlpha, true);
    }
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale)
    {
        CrossFadeColor(ColorFromAlpha(alpha), duration, ignoreTimeScale, true, false);
    }
    static Color ColorFromAlpha(float alpha) { return Color(0.0f, 0.0f, 0.0f, alpha); }

    PRAVIX_MESSAGE(void, OnEnable) override;
    PRAVIX_MESSAGE(void, OnDisable) override;
    PRAVIX_MESSAGE(void, OnRectTransformDimensionsChange) override;
    PRAVIX_MESSAGE(void, OnBeforeTransformParentChanged) override;
    PRAVIX_MESSAGE(void, OnTransformParentChanged) override;
    PRAVIX_MESSAGE(void, OnCanvasHierarchyChanged) override;
    PRAVIX_MESSAGE(void, OnDidApplyAnimationProperties) override { SetAllDirty(); }

    static Mesh* GetSharedMesh();
    static VertexHelper* GetSharedVertexHelper();

protected:
    SERIALIZED_FIELD_WAS(m_AssignedMaterial, "m_Mat", pravix::kFieldFamily, pravix::Ref<Material>);
    SERIALIZED_FIELD(m_ElementColor, pravix::kFieldFamily, Color) = Color(1.0f, 1.0f, 1.0f, 1.0f);
    SERIALIZED_FIELD(m_AcceptsRaycasts, pravix::kFieldPrivate, bool) = true;

private:
    template <class U> friend void pravix::DescribeClass(pravix::ClassBuilder<U>& c);

    void FindCanvas();
    void BuildGeometry();
    void BuildGeometryLegacy();
    static void Combine(pravix::Ref<Listener>& field, Listener* action, bool remove);

    PRAVIX_FIELD(m_CachedRectTransform, pravix::kFieldPrivate, pravix::Ref<RectTransform>);
    PRAVIX_FIELD(m_CachedRenderer, pravix::kFieldPrivate, pravix::Ref<CanvasRenderer>);
    PRAVIX_FIELD(m_CachedCanvas, pravix::kFieldPrivate, pravix::Ref<Canvas>);
    PRAVIX_FIELD(m_GeometryStale, pravix::kFieldPrivate, bool) = false;
    PRAVIX_FIELD(m_MaterialStale, pravix::kFieldPrivate, bool) = false;
    pravix::Ref<Listener> m_LayoutDirtyListeners;
    pravix::Ref<Listener> m_GeometryDirtyListeners;
    pravix::Ref<Listener> m_MaterialDirtyListeners;
    PRAVIX_FIELD(m_ColorFadeRunner, pravix::kFieldPrivate, pravix::Ref<CoroutineTweenRunner<ColorTween>>);
    PRAVIX_FIELD(m_UseLegacyMeshPath, pravix::kFieldPrivate, bool) = true;

    static inline pravix::Ref<Material> s_StandardMaterial;
    static inline pravix::Ref<Texture> s_BlankTexture;
    static inline pravix::Ref<Mesh> s_SharedMesh;
    static inline pravix::Ref<VertexHelper> s_SharedVertexHelper;
};
} // namespace TessalyEngine::UI
