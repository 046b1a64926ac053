#pragma once
#include <cstdint>

#include "Platform/Pravix/String.h"
#include "managed/engine/Bounds.h"
#include "managed/engine/Serialization.h"
#include "managed/engine/Texture.h"
#include "managed/engine/Vector2.h"
#include "managed/engine/Vector3.h"
#include "managed/engine/Vector4.h"
#include "managed/game/core/GameGenericList.h"
#include "managed/game/uitoolkit/widgets/KiteRect.h"

namespace Game
{
class KiteWidget;
class UIDrawCall;

// A panel: the depth that orders its widgets against other panels' and the clip area that hides what lies
// outside it. Enabled panels are listed by depth. It groups its depth-sorted widgets into draw calls by
// material, texture and shader, refills only the draw calls whose widgets changed or moved, and places
// its draw calls every frame.
class KitePanel : public KiteRect
{
    PRAVIX_OBJECT(KitePanel, KiteRect)
public:
    enum Clipping : int32_t
    {
        kNoClipping = 0,
        kTextureMask = 1,
        kConstrainButDontClip = 2,
        kSoftClip = 3,
        kClipToParent = 4,
    };

    // How the panel's draw calls take their render queues.
    enum RenderQueueMode : int32_t
    {
        kAutomaticQueues = 0,
        kQueuesFromStart = 1,
        kOneExplicitQueue = 2,
    };

    KitePanel();

    int32_t GetDepth() const { return m_Depth; }
    // Re-sorts the list of panels.
    void SetDepth(int32_t depth);
    float GetAlpha() override { return m_Alpha; }
    // Clamped to 0..1.
    void SetAlpha(float alpha) override;
    bool HasClipping() const { return clipping == kTextureMask || clipping == kSoftClip; }
    // False when the panel is faded out or clips the world point away.
    bool IsVisible(TessalyEngine::Vector3 worldPoint);
    // The nearest panel above this one's object.
    KitePanel* GetParentPanel();

    // The panel on the transform or its nearest ancestor; null when none.
    static KitePanel* Find(TessalyEngine::Transform* transform);
    static int32_t CompareByDepth(pravix::Ref<KitePanel> a, pravix::Ref<KitePanel> b);

    // Widgets join and leave in depth order; either regroups the draw calls at the next update.
    void AddWidget(KiteWidget* widget);
    void RemoveWidget(KiteWidget* widget);
    // Releases the draw calls and groups the widgets into new ones.
    void RebuildDrawCalls();
    // Marks this panel for a rebuild and updates every panel now.
    void UpdateAllPanels();
    // Once per frame, whichever panel's late update comes first.
    static void UpdateAll();

    PRAVIX_MESSAGE(void, OnEnable);
    PRAVIX_MESSAGE(void, OnDisable);
    PRAVIX_MESSAGE(void, LateUpdate);

    // Centre x, centre y, width, height in the panel's local space, before the clip offset.
    TessalyEngine::Vector4 GetClipRegion() const { return m_ClipRegion; }
    // Changes under 0.001 on every component are ignored.
    void SetClipRegion(TessalyEngine::Vector4 region);
    TessalyEngine::Vector2 GetClipOffset() const { return m_ClipOffset; }
    void SetClipOffset(TessalyEngine::Vector2 offset) { m_ClipOffset = offset; }
    // The clip region moved by the clip offset.
    TessalyEngine::Vector4 GetFinalClipRegion() const;
    // This panel and those above it that clip with a mask or softly.
    int32_t GetClipCount();
    // Centre x, centre y, half width, half height for the draw calls' clipping; without clipping, half
    // the screen. A zero size stays a tiny positive one, so the clip inputs stay finite and clip all.
    TessalyEngine::Vector4 GetDrawCallClipRange();
    // The final clip region's corners with clipping; without it, a screen's size about the origin.
    pravix::Array<TessalyEngine::Vector3>* GetLocalCorners() override;

    // How far content of these bounds (in the panel's space) must move to lie within the visible area,
    // the clip softness excluded.
    TessalyEngine::Vector3 CalculateConstrainOffset(TessalyEngine::Vector2 min, TessalyEngine::Vector2 max);
    // Moves the target so that the bounds lie within the visible area, at once or with a position spring
    // of strength 13 on the unscaled clock; false when they already lay within.
    bool ConstrainTargetToBounds(TessalyEngine::Transform* target, TessalyEngine::Bounds& bounds, bool immediate);
    // The same for the bounds of the widgets below the target.
    bool ConstrainTarget(TessalyEngine::Transform* target, bool immediate);

    static inline pravix::Ref<GameGenericList<pravix::Ref<KitePanel>>> list;
    pravix::Ref<GameGenericList<pravix::Ref<KiteWidget>>> widgets;
    pravix::Ref<GameGenericList<pravix::Ref<UIDrawCall>>> drawCalls;

protected:
    // Anchors move the clip region's edges, so only a clipping panel follows them.
    bool CanBeAnchored() override { return clipping != kNoClipping; }
    void ApplyAnchoredEdges(float left, float bottom, float right, float top) override;

private:
    static void SortList();
    void UpdateSelf();
    // Appends the geometry of the draw call's widgets and builds its mesh; false when none had any.
    bool FillDrawCall(UIDrawCall* drawCall);
    void UpdateDrawCalls();

    bool m_RebuildNeeded = true;
    static inline int32_t s_UpdatedFrame = -1;

    SERIALIZED_FIELD_AS(m_Alpha, "alpha", pravix::kFieldPrivate, float) = 1.0f;
    SERIALIZED_FIELD_AS(m_Depth, "depth", pravix::kFieldPrivate, int32_t) = 0;

public:
    PRAVIX_FIELD(clipping, pravix::kFieldPublic, Clipping) = kNoClipping;

private:
    SERIALIZED_FIELD_AS(m_ClipRegion, "clipRegion", pravix::kFieldPrivate, TessalyEngine::Vector4);
    SERIALIZED_FIELD_AS(m_ClipOffset, "clipOffset", pravix::kFieldPrivate, TessalyEngine::Vector2);

public:
    // Width of the faded band at the clip edges; 0 is a hard edge.
    PRAVIX_FIELD(clipSoftness, pravix::kFieldPublic, TessalyEngine::Vector2);
    PRAVIX_FIELD(clipTexture, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Texture>);
    PRAVIX_FIELD(startingRenderQueue, pravix::kFieldPublic, int32_t) = 3000;
    PRAVIX_FIELD(renderQueueMode, pravix::kFieldPublic, RenderQueueMode) = kAutomaticQueues;
    PRAVIX_FIELD(sortingOrder, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(sortingLayerName, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(generateNormals, pravix::kFieldPublic, bool) = false;
    // The panel's widgets never leave the screen, so its unclipped draw calls may keep their mesh bounds
    // between reallocations. Off by default: the engine culls by those bounds, and a widget that moved or a
    // pooled draw call that drew elsewhere would vanish.
    PRAVIX_FIELD(alwaysVisible, pravix::kFieldPublic, bool) = false;

private:
};
} // namespace Game

PRAVIX_ENUM(Game::KitePanel::Clipping)
PRAVIX_ENUM(Game::KitePanel::RenderQueueMode)
