#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Transform.h"
#include "managed/engine/Vector3.h"

namespace Game
{
// The anchored-rect base of widgets and panels: four edge anchors, an own alpha and the four corners.
// Its cumulative alpha is what the hit test reads to skip a faded-out rect.
class KiteRect : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(KiteRect, TessalyEngine::PravixBehaviour)
public:
    // One edge's anchor: the edge lies at the target's reference coordinate plus a whole-unit offset.
    // The reference is the target rect's sides interpolated by the relative position, or without a
    // target rect the target's position, both in the anchored rect's parent space.
    class AnchorPoint : public pravix::Object
    {
        PRAVIX_OBJECT(AnchorPoint, pravix::Object)
    public:
        AnchorPoint() = default;
        explicit AnchorPoint(float relativePosition) : relative(relativePosition) {}

        bool IsAlive() { return TessalyEngine::Object::IsAlive(target.Get()); }
        // Re-base the offset so that the edge lies at the parent-space coordinate.
        void SetHorizontal(TessalyEngine::Transform* parent, float localX);
        void SetVertical(TessalyEngine::Transform* parent, float localY);
        float GetHorizontalReference(TessalyEngine::Transform* parent);
        float GetVerticalReference(TessalyEngine::Transform* parent);

        PRAVIX_FIELD(target, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Transform>);
        PRAVIX_FIELD(rect, pravix::kFieldPublic, pravix::Ref<KiteRect>);
        PRAVIX_FIELD(relative, pravix::kFieldPublic, float) = 0.0f;
        PRAVIX_FIELD(absolute, pravix::kFieldPublic, int32_t) = 0;

    private:
        // The target's point at the relative position between its minimum and maximum corners.
        TessalyEngine::Vector3 GetReferencePoint(TessalyEngine::Transform* parent);
    };

    KiteRect();

    // The rect's own alpha times the cumulative alpha of the nearest rect above it.
    virtual float GetCumulativeAlpha();
    virtual float GetAlpha() = 0;
    virtual void SetAlpha(float alpha) = 0;
    TessalyEngine::GameObject* GetCachedGameObject();
    TessalyEngine::Transform* GetCachedTransform();
    // The nearest rect on the parent or above it, looked up once.
    KiteRect* GetParentRect();

    // Bottom-left, top-left, top-right, bottom-right: a new array each call, which the caller may keep
    // and change.
    virtual pravix::Array<TessalyEngine::Vector3>* GetLocalCorners() = 0;
    pravix::Array<TessalyEngine::Vector3>* GetWorldCorners();

    bool IsAnchored();
    // Places the anchored edges where their anchors say, once per call.
    void UpdateAnchors();
    // Called right after the rect's object moved under a new parent: the rect above it is looked up again
    // and the anchors measure from the new place.
    virtual void ParentChanged();

    PRAVIX_FIELD(leftAnchor, pravix::kFieldPublic, pravix::Ref<AnchorPoint>);
    PRAVIX_FIELD(rightAnchor, pravix::kFieldPublic, pravix::Ref<AnchorPoint>);
    PRAVIX_FIELD(bottomAnchor, pravix::kFieldPublic, pravix::Ref<AnchorPoint>);
    PRAVIX_FIELD(topAnchor, pravix::kFieldPublic, pravix::Ref<AnchorPoint>);

protected:
    // Whether this kind of rect follows its anchors at all.
    virtual bool CanBeAnchored() { return true; }
    // Moves the rect's edges to the parent-space coordinates; an edge without a live anchor keeps its
    // place.
    virtual void ApplyAnchoredEdges(float left, float bottom, float right, float top) = 0;

private:
    pravix::Ref<TessalyEngine::GameObject> m_CachedGameObject;
    pravix::Ref<TessalyEngine::Transform> m_CachedTransform;
    pravix::Ref<KiteRect> m_ParentRect;
    bool m_ParentRectFound = false;
};
} // namespace Game
